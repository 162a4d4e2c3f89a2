#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "platform/headless/snapshot.h"

namespace zentab {

HeadlessBackend::HeadlessBackend(KeyScript script, std::filesystem::path snapshot_dir,
                                 std::ostream& diagnostics)
    : script_(std::move(script)), snapshot_dir_(std::move(snapshot_dir)), diagnostics_(diagnostics) {}

std::optional<std::string> HeadlessBackend::take_key() {
  while (next_key_ < script_.keys.size() && script_.keys[next_key_].arrival_s <= clock_s_) {
    const ScriptKey& key = script_.keys[next_key_++];
    if (!key.is_modifier()) return key.key;
  }
  return std::nullopt;
}

void HeadlessBackend::reading_key(const Display& display) {
  pass_modifiers();
  take_due_snapshots(display);
}

void HeadlessBackend::idle(const Display& display) {
  pass_modifiers();
  take_due_snapshots(display);
  if (next_key_ == script_.keys.size()) end_of_script(display);
  clock_s_ = std::max(clock_s_, script_.keys[next_key_].arrival_s);
}

bool HeadlessBackend::pause(const Display& display, double seconds) {
  // Keys that had arrived before the pause began do not end it.
  const auto first_later = std::find_if(
      script_.keys.begin() + static_cast<std::ptrdiff_t>(next_key_), script_.keys.end(),
      [this](const ScriptKey& key) { return key.arrival_s > clock_s_; });
  const bool unlimited = seconds <= 0;
  if (first_later != script_.keys.end() &&
      (unlimited || first_later->arrival_s <= clock_s_ + seconds)) {
    clock_s_ = first_later->arrival_s;
    return true;
  }
  if (unlimited) end_of_script(display);
  clock_s_ += seconds;
  return false;
}

void HeadlessBackend::program_ended(const Display& display, int /*exit_status*/) {
  snapshot(display, "exit");
}

// A modifier queues nothing, so it counts as consumed as soon as it has been pressed.
void HeadlessBackend::pass_modifiers() {
  while (next_key_ < script_.keys.size() && script_.keys[next_key_].is_modifier() &&
         script_.keys[next_key_].arrival_s <= clock_s_) {
    ++next_key_;
  }
}

void HeadlessBackend::take_due_snapshots(const Display& display) {
  while (next_snap_ < script_.snaps.size() && script_.snaps[next_snap_].keys_before <= next_key_) {
    snapshot(display, script_.snaps[next_snap_].name);
    ++next_snap_;
  }
}

void HeadlessBackend::end_of_script(const Display& display) {
  take_due_snapshots(display);
  snapshot(display, "end");
  throw RunAborted{kScriptExhaustedStatus};
}

void HeadlessBackend::snapshot(const Display& display, const std::string& name) {
  if (const auto failed = write_snapshot(display, snapshot_dir_, name)) {
    diagnostics_ << "zentab: cannot write the snapshot file " << failed->string() << '\n';
    throw RunAborted{kSnapshotFailedStatus};
  }
}

}  // namespace zentab
