#pragma once

// Runs the program without a window: keys come from a key script, time is a
// virtual clock that only moves when the program waits, and the screen is
// recorded as snapshot files.

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/shared/key_script.h"
#include "screen/backend.h"

namespace zentab {

class HeadlessBackend final : public Backend {
 public:
  // Exit status of a run whose script ran out while the program waited for a key.
  static constexpr int kScriptExhaustedStatus = 3;
  // Exit status of a run that could not write a snapshot: a failure of the
  // run, not of its command line (which is status 2).
  static constexpr int kSnapshotFailedStatus = 1;

  // Snapshots go into `snapshot_dir`, which must exist; problems writing
  // them are reported on `diagnostics`.
  HeadlessBackend(KeyScript script, std::filesystem::path snapshot_dir, std::ostream& diagnostics);

  void present(const Display&) override {}
  // Takes the snapshots whose keys before them have all been consumed.
  void reading_key(const Display& display) override;
  std::optional<std::string> take_key() override;
  // Takes the snapshots that are due, then moves the clock to the next key;
  // with none left, writes the snapshot "end" and ends the run with status 3.
  void idle(const Display& display) override;
  bool pause(const Display& display, double seconds) override;
  double now_seconds() override { return clock_s_; }
  // Writes the snapshot "exit".
  void program_ended(const Display& display, int exit_status) override;

 private:
  void pass_modifiers();
  void take_due_snapshots(const Display& display);
  [[noreturn]] void end_of_script(const Display& display);
  void snapshot(const Display& display, const std::string& name);

  KeyScript script_;
  std::filesystem::path snapshot_dir_;
  std::ostream& diagnostics_;
  double clock_s_ = 0;
  std::size_t next_key_ = 0;   // the keys before it are consumed
  std::size_t next_snap_ = 0;  // the snapshots before it are written
};

}  // namespace zentab
