#pragma once

// Runs the program headless in-process from a key script and reads back every
// snapshot it wrote, for scenario tests:
//
//   HeadlessRun run = run_headless("h");
//   EXPECT_EQ(run.exit_status, 3);
//   EXPECT_TRUE(run.at("end").shows("HELP"));

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/display_mode.h"
#include "support/snapshot_files.h"

namespace zentab {

struct HeadlessRun {
  int exit_status = 0;
  std::map<std::string, Snapshot> snapshots;
  std::string diagnostics;  // what the backend reported, e.g. a snapshot it could not write

  // The snapshot of that name; throws std::out_of_range naming the ones there are.
  const Snapshot& at(const std::string& name) const;
};

inline const std::vector<DisplayMode> kAllGraphicsModes{DisplayMode::Mode12, DisplayMode::Mode9,
                                                        DisplayMode::Mode2};

inline const std::filesystem::path kDataDir = std::filesystem::path(ZENTAB_SOURCE_DIR) / "data";

// Runs run_program. The current directory is `working_dir` during the run
// and restored after it; snapshots go to a fresh temporary directory that is
// removed once they are read. A malformed script fails the current test and
// gives exit status 2 without running anything.
HeadlessRun run_headless(const std::string& key_script,
                         const std::vector<DisplayMode>& modes = kAllGraphicsModes,
                         const std::filesystem::path& working_dir = kDataDir);

// The same with another program in place of run_program (a stand-in for tests
// of the runner itself).
using ProgramEntry = std::function<int(Backend&, const std::vector<DisplayMode>&)>;
HeadlessRun run_headless_program(const ProgramEntry& program, const std::string& key_script,
                                 const std::vector<DisplayMode>& modes = kAllGraphicsModes,
                                 const std::filesystem::path& working_dir = kDataDir);

}  // namespace zentab
