#pragma once

// Runs the program without a window: keys come from a key script, time is a
// virtual clock that only moves when the program waits, and the screen is
// recorded as snapshot files. A snapshot asked for again at the same place
// in the key stream, of the same screen, is written once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/snapshot.h"
#include "platform/shared/key_script.h"
#include "screen/backend.h"

namespace zentab {

// A key script may ask for any number of snapshots; a run writes at most
// `most` of them and `most_bytes` in all, then stops.
struct SnapshotLimits {
  std::size_t most = 10000;
  std::size_t most_bytes = std::size_t{128} << 20;
};

class HeadlessBackend final : public Backend {
 public:
  // Exit status of a run whose script ran out while the program waited for a key.
  static constexpr int kScriptExhaustedStatus = 3;
  // Exit status of a run that could not write a snapshot: a failure of the
  // run, not of its command line (which is status 2).
  static constexpr int kSnapshotFailedStatus = 1;
  // Exit status of a run that asks for more snapshots than it may write.
  static constexpr int kTooManySnapshotsStatus = 2;

  // Snapshots go into `snapshot_dir`, which must exist; problems writing
  // them are reported on `diagnostics`.
  HeadlessBackend(KeyScript script, std::filesystem::path snapshot_dir, std::ostream& diagnostics,
                  SnapshotLimits limits = {});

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
  bool shows_recorded_screen(const Display& display, const std::array<Rgb, 16>& palette) const;

  KeyScript script_;
  std::filesystem::path snapshot_dir_;
  // The screen's files at the key position last recorded, and the names
  // already written from them.
  std::size_t recorded_at_key_ = 0;
  std::optional<SnapshotFiles> recorded_;
  std::vector<std::uint8_t> recorded_pixels_;
  std::array<Rgb, 16> recorded_palette_{};
  std::set<std::string> names_recorded_;
  std::size_t snapshots_written_ = 0;
  std::size_t snapshot_bytes_written_ = 0;
  std::ostream& diagnostics_;
  SnapshotLimits limits_;
  double clock_s_ = 0;
  std::size_t next_key_ = 0;   // the keys before it are consumed
  std::size_t next_snap_ = 0;  // the snapshots before it are written
};

}  // namespace zentab
