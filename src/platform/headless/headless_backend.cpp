#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "platform/headless/snapshot.h"
#include "platform/shared/message_text.h"

namespace zentab {
namespace {

std::string size_text(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

HeadlessBackend::HeadlessBackend(KeyScript script, std::filesystem::path snapshot_dir,
                                 std::ostream& diagnostics, SnapshotLimits limits)
    : script_(std::move(script)), snapshot_dir_(std::move(snapshot_dir)), diagnostics_(diagnostics), limits_(limits) {}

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

bool HeadlessBackend::shows_recorded_screen(const Display& display, const std::array<Rgb, 16>& palette) const {
  return recorded_ && recorded_at_key_ == next_key_ && recorded_palette_ == palette &&
         recorded_pixels_ == display.pixels() && recorded_->text == joined_lines(snapshot_text(display)) &&
         recorded_->colours == joined_lines(snapshot_colours(display));
}

void HeadlessBackend::snapshot(const Display& display, const std::string& name) {
  std::array<Rgb, 16> palette;
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = display.rgb(static_cast<std::uint8_t>(i));
  if (shows_recorded_screen(display, palette)) {
    if (!names_recorded_.insert(name).second) return;
  } else {
    // Only a new screen is encoded again.
    recorded_at_key_ = next_key_;
    recorded_ = snapshot_files(display);
    recorded_pixels_ = display.pixels();
    recorded_palette_ = palette;
    names_recorded_ = {name};
  }
  const SnapshotFiles& files = *recorded_;
  if (snapshots_written_ == limits_.most || snapshot_bytes_written_ + files.size_bytes() > limits_.most_bytes) {
    diagnostics_ << "zentab: the run stops at the snapshot " << name << ": a run writes at most " << limits_.most
                 << " snapshots and " << size_text(limits_.most_bytes) << " of them\n";
    throw RunAborted{kTooManySnapshotsStatus};
  }
  if (const std::optional<SnapshotFailure> failed = write_snapshot(files, snapshot_dir_, name)) {
    diagnostics_ << "zentab: the snapshot file " << quoted_value(failed->path.string()) << " cannot be written ("
                 << failed->reason << ").\n";
    throw RunAborted{kSnapshotFailedStatus};
  }
  ++snapshots_written_;
  snapshot_bytes_written_ += files.size_bytes();
}

}  // namespace zentab
