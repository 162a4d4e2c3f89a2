// The scenario runner of tests/support, exercised with a small stand-in
// program so that these tests do not depend on the application's screens.

#include "support/headless_run.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>

#include "screen/display.h"
#include "support/scratch_directory.h"

namespace zentab {
namespace {

// Shows the first character of "marker.txt" from the current directory, then
// echoes typed keys along row 1 in yellow; "q" ends it with status 7.
int echo_program(Backend& backend, const std::vector<DisplayMode>& modes) {
  Display display(modes);
  if (!modes.empty()) display.enter_mode(modes.front());
  std::ifstream marker("marker.txt");
  display.put_char(2, 1, static_cast<std::uint8_t>(marker ? marker.get() : '-'), 15);
  int column = 1;
  for (;;) {
    if (const std::optional<std::string> key = backend.take_key()) {
      if (*key == "q") {
        backend.program_ended(display, 7);
        return 7;
      }
      display.put_char(1, column++, static_cast<std::uint8_t>((*key)[0]), 14);
    } else {
      backend.idle(display);
    }
  }
}

TEST(HeadlessRun, CollectsEverySnapshotAndTheExitStatus) {
  const HeadlessRun run = run_headless_program(echo_program, "ab{snap ab}{wait 1}cq");
  EXPECT_EQ(run.exit_status, 7);
  ASSERT_EQ(run.snapshots.size(), 2u);
  EXPECT_EQ(run.at("ab").row(1).substr(0, 3), "ab ");
  EXPECT_EQ(run.at("ab").colour_at(1, 2), 'e');
  EXPECT_EQ(run.at("exit").row(1).substr(0, 3), "abc");
  EXPECT_EQ(run.at("exit").width_px, 640);
  EXPECT_EQ(run.at("exit").height_px, 480);
}

TEST(HeadlessRun, TakesNoSnapshotWhileKeysAreStillQueued) {
  // The program never waits between "b" and "q", so "ab" is never due.
  const HeadlessRun run = run_headless_program(echo_program, "ab{snap ab}q");
  EXPECT_EQ(run.exit_status, 7);
  EXPECT_EQ(run.snapshots.count("ab"), 0u);
  EXPECT_THROW(run.at("ab"), std::out_of_range);
}

TEST(HeadlessRun, ScriptRunningOutGivesStatus3AndTheEndSnapshot) {
  const HeadlessRun run = run_headless_program(echo_program, "xy", {DisplayMode::Mode9});
  EXPECT_EQ(run.exit_status, 3);
  const Snapshot& end = run.at("end");
  EXPECT_TRUE(end.shows("xy"));
  EXPECT_EQ(end.text.size(), 25u);
  EXPECT_EQ(end.height_px, 350);
  EXPECT_EQ(end.colour_number_at(end.width_px - 1, end.height_px - 1), 0);
}

TEST(HeadlessRun, RunsInTheWorkingDirectoryAndRestoresTheCurrentOne) {
  ScratchDirectory working_dir;
  std::ofstream(working_dir.path() / "marker.txt") << "M";
  const std::filesystem::path before = std::filesystem::current_path();

  const HeadlessRun run = run_headless_program(echo_program, "", kAllGraphicsModes, working_dir.path());
  EXPECT_EQ(run.at("end").row(2).substr(0, 1), "M");
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(HeadlessRun, MalformedScriptFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        const HeadlessRun run = run_headless_program(echo_program, "{Bogus}");
        EXPECT_EQ(run.exit_status, 2);
      },
      "unknown key name {Bogus}");
}

TEST(HeadlessRunSnapshot, AccessorsRefuseCellsOutsideTheGrid) {
  const HeadlessRun run = run_headless_program(echo_program, "");
  const Snapshot& end = run.at("end");
  EXPECT_THROW(end.row(31), std::out_of_range);
  EXPECT_THROW(end.colour_at(1, 81), std::out_of_range);
  EXPECT_THROW(end.pixel(640, 0), std::out_of_range);
}

}  // namespace
}  // namespace zentab
