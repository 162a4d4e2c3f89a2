// The built zentab program, run as a user would run it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "support/binary_run.h"
#include "support/scratch_directory.h"
#include "support/snapshot_files.h"

namespace zentab {
namespace {

class ZentabBinary : public ::testing::Test {
 protected:
  // Runs zentab in the data directory with its output captured, after
  // `launcher` (a command that sets up its environment, or nothing).
  BinaryOutcome run(const std::vector<std::string>& args, const std::string& launcher = "") {
    return run_binary(ZENTAB_BINARY, args, std::filesystem::path(ZENTAB_SOURCE_DIR) / "data", scratch.path(),
                      launcher);
  }

  std::filesystem::path shots() const { return scratch.path() / "shots"; }

  ScratchDirectory scratch;
};

TEST_F(ZentabBinary, PrintsItsVersion) {
  const BinaryOutcome outcome = run({"--version"});
  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(outcome.out, "zentab 1.0.0\n");
}

TEST_F(ZentabBinary, RefusesABadCommandLineWithStatus2) {
  const std::filesystem::path oversized = scratch.path() / "oversized-keys.txt";
  std::ofstream(oversized) << std::string(5 << 20, 'h');
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--modes", "12,7"}, {"--headless", "--keys", "{Nope}"},
        {"--headless", "--keys", "@no-such-key-file"}, {"--bogus"},
        {"--headless", "--keys", "@/dev/zero"}, {"--headless", "--keys", "@" + oversized.string()}}) {
    const BinaryOutcome outcome = run(args);
    EXPECT_EQ(outcome.exit_status, 2) << args.back();
    EXPECT_NE(outcome.err.find("zentab: "), std::string::npos) << outcome.err;
  }
}

TEST_F(ZentabBinary, HeadlessRunWritesTheEndSnapshotWhenTheScriptRunsOut) {
  const BinaryOutcome outcome = run({"--headless", "--keys", "", "--snapshots", shots().string()});
  EXPECT_EQ(outcome.exit_status, 3) << outcome.err;
  const std::optional<Snapshot> end = read_snapshot(shots(), "end");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->text.size(), 30u);
  EXPECT_EQ(end->height_px, 480);
}

// The exit snapshot goes where the others go, so a folder the program cannot
// write in is no obstacle; left in such a folder, it fails and says why.
TEST_F(ZentabBinary, ExitSnapshotGoesToTheSnapshotFolderFromAReadOnlyFolder) {
  std::filesystem::path read_only = "/proc";  // not even root may make files there
  if (::geteuid() != 0) {
    read_only = scratch.path() / "read-only";
    std::filesystem::create_directory(read_only);
    std::filesystem::permissions(read_only, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  const BinaryOutcome elsewhere =
      run_binary(ZENTAB_BINARY, {"--headless", "--keys", "Q", "--snapshots", shots().string()}, read_only,
                 scratch.path());
  EXPECT_EQ(elsewhere.exit_status, 0) << elsewhere.err;
  EXPECT_TRUE(read_snapshot(shots(), "exit"));

  const BinaryOutcome here = run_binary(ZENTAB_BINARY, {"--headless", "--keys", "Q"}, read_only, scratch.path());
  EXPECT_EQ(here.exit_status, 1);
  EXPECT_EQ(here.err.rfind("zentab: the snapshot file './exit.txt' cannot be written (", 0), 0u) << here.err;
  EXPECT_EQ(here.err.find('\n'), here.err.size() - 1) << here.err;
}

TEST_F(ZentabBinary, HelpListsEveryExitStatusAndTheSnapshotLimits) {
  const BinaryOutcome outcome = run({"--help"});
  EXPECT_EQ(outcome.exit_status, 0);
  for (const char* line : {"  0  every orderly end", "  1  no display found, a snapshot that cannot be written",
                           "  2  a bad command line or key script, or more snapshots", "  3  a headless run",
                           "at most 10000 snapshots and 128 MiB"}) {
    EXPECT_NE(outcome.out.find(line), std::string::npos) << line;
  }
}

TEST_F(ZentabBinary, OfferedModesDecideTheModeTheProgramEnds) {
  const BinaryOutcome outcome =
      run({"--headless", "--keys", "", "--snapshots", shots().string(), "--modes", "9,2"});
  EXPECT_EQ(outcome.exit_status, 3) << outcome.err;
  const std::optional<Snapshot> end = read_snapshot(shots(), "end");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->text.size(), 25u);
  EXPECT_EQ(end->height_px, 350);
}

// Without a display the program says so and stops, rather than waiting for
// keys in a window nobody can see; the timeout turns a hang into status 124.
TEST_F(ZentabBinary, WithoutADisplayTheWindowProgramExitsWith1AndSaysWhy) {
  // A sanitizer build would report what D-Bus keeps to the end of the process.
  const std::string third_party_leaks = "LSAN_OPTIONS=print_suppressions=0:suppressions=" +
                                        std::string(ZENTAB_SOURCE_DIR) + "/tests/support/lsan_third_party.supp ";
  for (const std::string& display : {std::string("-u DISPLAY "), std::string("DISPLAY=:4711 ")}) {
    const BinaryOutcome outcome =
        run({}, "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + display + third_party_leaks);
    EXPECT_EQ(outcome.exit_status, 1) << display << outcome.err;
    EXPECT_EQ(outcome.err,
              "zentab: no display found (is DISPLAY set?); use --headless to run without a window\n")
        << display;
  }
}

TEST_F(ZentabBinary, AnOffscreenVideoDriverIsTakenWhenTheUserAsksForIt) {
  const BinaryOutcome outcome = run({}, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy timeout 1 ");
  EXPECT_EQ(outcome.exit_status, 124) << "still waiting for keys when the timeout ended it: " << outcome.err;
}

// The window system's libraries come with the window module, which only a
// run with a window loads.
TEST_F(ZentabBinary, HeadlessRunLoadsNoWindowLibraries) {
  const BinaryOutcome outcome =
      run({"--headless", "--keys", "Q", "--snapshots", shots().string()}, "env LD_DEBUG=files ");
  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_NE(outcome.err.find("libc.so"), std::string::npos) << "the loader reported no libraries";
  for (const char* library : {"zentab-window", "libSDL2", "libX11", "libGL", "libwayland"}) {
    EXPECT_EQ(outcome.err.find(library), std::string::npos) << library;
  }
}

}  // namespace
}  // namespace zentab
