#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "screen/display.h"
#include "screen/keyboard.h"
#include "support/run_aborted.h"
#include "support/scratch_directory.h"
#include "support/snapshot_files.h"

namespace zentab {
namespace {

class HeadlessBackendTest : public ::testing::Test {
 protected:
  HeadlessBackendTest() { display.enter_mode(DisplayMode::Mode12); }

  HeadlessBackend& start(const std::string& script_text) {
    KeyScriptParse parsed = parse_key_script(script_text);
    EXPECT_TRUE(parsed.script) << parsed.error;
    backend = std::make_unique<HeadlessBackend>(parsed.script.value_or(KeyScript{}), snapshots.path(),
                                                diagnostics);
    return *backend;
  }

  bool snapshot_exists(const std::string& name) const {
    return std::filesystem::exists(snapshots.path() / (name + ".txt"));
  }

  std::string snapshot_row(const std::string& name, int row) const {
    const std::optional<Snapshot> snapshot = read_snapshot(snapshots.path(), name);
    return snapshot ? snapshot->row(row) : "(no snapshot " + name + ")";
  }

  ScratchDirectory snapshots;
  std::ostringstream diagnostics;
  Display display{{DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2}};
  std::unique_ptr<HeadlessBackend> backend;
};

TEST_F(HeadlessBackendTest, TypedAheadKeysComeInOrderAtTimeZero) {
  HeadlessBackend& keys = start("ab{Up}");
  EXPECT_EQ(keys.take_key(), "a");
  EXPECT_EQ(keys.take_key(), "b");
  EXPECT_EQ(keys.take_key(), scan_key(scan::kUp));
  EXPECT_EQ(keys.take_key(), std::nullopt);
  EXPECT_EQ(keys.now_seconds(), 0.0);
}

TEST_F(HeadlessBackendTest, LaterKeysArriveOnlyWhenIdleMovesTheClockToThem) {
  HeadlessBackend& keys = start("a{wait 2.5}b{wait 1}c");
  EXPECT_EQ(keys.take_key(), "a");
  EXPECT_EQ(keys.take_key(), std::nullopt);
  keys.idle(display);
  EXPECT_EQ(keys.now_seconds(), 2.5);
  EXPECT_EQ(keys.take_key(), "b");
  keys.idle(display);
  EXPECT_EQ(keys.now_seconds(), 3.5);
  EXPECT_EQ(keys.take_key(), "c");
}

TEST_F(HeadlessBackendTest, PauseEndsWhenAKeyArrivesDuringItAndLeavesTheKeyQueued) {
  HeadlessBackend& keys = start("{wait 1}x");
  EXPECT_TRUE(keys.pause(display, 3));
  EXPECT_EQ(keys.now_seconds(), 1.0);
  EXPECT_EQ(keys.take_key(), "x");
}

TEST_F(HeadlessBackendTest, PauseIsNotEndedByKeysTypedBeforeIt) {
  HeadlessBackend& keys = start("x{wait 5}y");
  EXPECT_FALSE(keys.pause(display, 3));
  EXPECT_EQ(keys.now_seconds(), 3.0);
  EXPECT_EQ(keys.take_key(), "x");
  EXPECT_EQ(keys.take_key(), std::nullopt);
}

TEST_F(HeadlessBackendTest, ModifierEndsPauseButQueuesNothing) {
  HeadlessBackend& keys = start("{wait 1}{Shift}{wait 1}z");
  EXPECT_TRUE(keys.pause(display, 3));
  EXPECT_EQ(keys.now_seconds(), 1.0);
  EXPECT_EQ(keys.take_key(), std::nullopt);
  keys.idle(display);
  EXPECT_EQ(keys.now_seconds(), 2.0);
  EXPECT_EQ(keys.take_key(), "z");
}

TEST_F(HeadlessBackendTest, UnlimitedPauseLastsUntilTheNextKey) {
  HeadlessBackend& keys = start("{wait 7}q");
  EXPECT_TRUE(keys.pause(display, 0));
  EXPECT_EQ(keys.now_seconds(), 7.0);
  EXPECT_EQ(keys.take_key(), "q");
}

TEST_F(HeadlessBackendTest, ExhaustedScriptWritesEndAndAbortsWithStatus3) {
  HeadlessBackend& keys = start("a");
  EXPECT_EQ(keys.take_key(), "a");
  display.put_char(1, 1, 'E', 15);
  EXPECT_EQ(aborted_status([&] { keys.idle(display); }), 3);
  EXPECT_EQ(snapshot_row("end", 1).substr(0, 1), "E");
}

TEST_F(HeadlessBackendTest, UnlimitedPauseWithNothingLeftEndsTheRunToo) {
  HeadlessBackend& keys = start("");
  EXPECT_EQ(aborted_status([&] { keys.pause(display, 0); }), 3);
  EXPECT_TRUE(snapshot_exists("end"));
}

TEST_F(HeadlessBackendTest, SnapIsTakenAtTheFirstIdleAfterItsKeysAreConsumed) {
  HeadlessBackend& keys = start("a{snap one}{wait 1}b{wait 1}c");
  keys.idle(display);  // "a" still waits: too early
  EXPECT_FALSE(snapshot_exists("one"));
  EXPECT_EQ(keys.take_key(), "a");
  display.put_char(1, 1, '1', 15);
  keys.idle(display);
  EXPECT_EQ(snapshot_row("one", 1).substr(0, 1), "1");

  EXPECT_EQ(keys.take_key(), "b");
  display.put_char(1, 1, '2', 15);
  keys.idle(display);
  EXPECT_EQ(snapshot_row("one", 1).substr(0, 1), "1") << "taken once only";
}

TEST_F(HeadlessBackendTest, SnapIsTakenWhenAKeyIsReadEvenWithTheNextOneWaiting) {
  HeadlessBackend& keys = start("a{snap one}b{Shift}{snap two}c");
  keys.reading_key(display);
  EXPECT_FALSE(snapshot_exists("one")) << "'a' is not consumed yet";
  EXPECT_EQ(keys.take_key(), "a");
  display.put_char(1, 1, '1', 15);
  keys.reading_key(display);
  EXPECT_EQ(snapshot_row("one", 1).substr(0, 1), "1");
  EXPECT_EQ(keys.take_key(), "b");
  // The modifier after "b" has been pressed by now, so it counts as consumed.
  display.put_char(1, 1, '2', 15);
  keys.reading_key(display);
  EXPECT_EQ(snapshot_row("two", 1).substr(0, 1), "2");
  EXPECT_EQ(snapshot_row("one", 1).substr(0, 1), "1") << "taken once only";
  EXPECT_EQ(keys.take_key(), "c");
}

TEST_F(HeadlessBackendTest, ModifierCountsAsConsumedOnceTheClockHasPassedIt) {
  HeadlessBackend& keys = start("{wait 1}{Shift}{snap s}{wait 1}x");
  keys.idle(display);
  EXPECT_FALSE(snapshot_exists("s"));
  EXPECT_EQ(keys.now_seconds(), 1.0);
  EXPECT_EQ(keys.take_key(), std::nullopt);
  keys.idle(display);
  EXPECT_TRUE(snapshot_exists("s"));
  EXPECT_EQ(keys.now_seconds(), 2.0);
}

TEST_F(HeadlessBackendTest, ProgramEndWritesExit) {
  HeadlessBackend& keys = start("q");
  display.put_char(2, 1, 'X', 15);
  keys.program_ended(display, 0);
  EXPECT_EQ(snapshot_row("exit", 2).substr(0, 1), "X");
}

TEST(HeadlessBackendSnapshotFailure, IsReportedWithItsReasonAndEndsTheRunWithStatus1) {
  std::ostringstream diagnostics;
  Display display{{DisplayMode::Mode12}};
  HeadlessBackend backend(KeyScript{}, "/nonexistent/zentab-snapshots", diagnostics);
  EXPECT_EQ(aborted_status([&] { backend.program_ended(display, 0); }), 1);
  EXPECT_EQ(diagnostics.str(),
            "zentab: the snapshot file '/nonexistent/zentab-snapshots/exit.txt' cannot be written "
            "(No such file or directory).\n");
}

// A run may ask for snapshots without end; what it writes is bounded.
class HeadlessSnapshotLimits : public HeadlessBackendTest {
 protected:
  HeadlessBackend& start_limited(const std::string& script_text, SnapshotLimits limits) {
    KeyScriptParse parsed = parse_key_script(script_text);
    EXPECT_TRUE(parsed.script) << parsed.error;
    backend = std::make_unique<HeadlessBackend>(parsed.script.value_or(KeyScript{}), snapshots.path(), diagnostics,
                                                limits);
    return *backend;
  }

  int files_written() const {
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(snapshots.path())) ++files;
    return files;
  }
};

TEST_F(HeadlessSnapshotLimits, TheSameSnapOfTheSameScreenIsWrittenOnce) {
  std::string script;
  for (int i = 0; i < 5000; ++i) script += "{snap a}";
  HeadlessBackend& keys = start_limited(script + "x{snap a}", {1, std::size_t{1} << 30});
  display.put_char(1, 1, 'A', 15);
  keys.reading_key(display);
  EXPECT_EQ(files_written(), 3);
  EXPECT_EQ(snapshot_row("a", 1).substr(0, 1), "A");
  // A later place in the keys is another snapshot, over the limit of one.
  EXPECT_EQ(keys.take_key(), "x");
  EXPECT_EQ(aborted_status([&] { keys.reading_key(display); }), 2);
  EXPECT_EQ(diagnostics.str(), "zentab: the run stops at the snapshot a: a run writes at most 1 snapshots and 1024 MiB of them\n");
}

TEST_F(HeadlessSnapshotLimits, ASnapAgainAfterTheScreenChangedIsWrittenAgain) {
  HeadlessBackend& keys = start_limited("x{snap a}", {});
  EXPECT_EQ(keys.take_key(), "x");
  display.put_char(1, 1, 'A', 15);
  keys.reading_key(display);
  EXPECT_EQ(snapshot_row("a", 1).substr(0, 1), "A");
  display.put_char(1, 1, 'B', 15);
  keys.program_ended(display, 0);
  EXPECT_EQ(snapshot_row("exit", 1).substr(0, 1), "B");
}

TEST_F(HeadlessSnapshotLimits, CountAndSizeStopTheRunWithStatus2AndOneLine) {
  const std::size_t one_snapshot = snapshot_files(display).size_bytes();
  const struct {
    SnapshotLimits limits;
    int files_before_the_stop;
    const char* stop;
  } cases[] = {
      {{2, std::size_t{1} << 30}, 6, "zentab: the run stops at the snapshot c: a run writes at most 2 snapshots and 1024 MiB of them\n"},
      {{100, 2 * one_snapshot + 1}, 6, nullptr},
      {{100, one_snapshot}, 3, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files_before_the_stop);
    ScratchDirectory fresh;
    std::ostringstream lines;
    KeyScriptParse parsed = parse_key_script("{snap a}{snap b}{snap c}{snap d}");
    HeadlessBackend keys(*parsed.script, fresh.path(), lines, c.limits);
    EXPECT_EQ(aborted_status([&] { keys.reading_key(display); }), 2);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(fresh.path())) ++files;
    EXPECT_EQ(files, c.files_before_the_stop);
    const std::string said = lines.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    if (c.stop != nullptr) {
      EXPECT_EQ(said, c.stop);
    }
  }
}

}  // namespace
}  // namespace zentab
