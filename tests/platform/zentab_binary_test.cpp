// The built zentab program, run as a user would run it.

#include <gtest/gtest.h>

#include <fstream>

#include "support/binary_run.h"
#include "support/scratch_directory.h"
#include "support/snapshot_files.h"

namespace zentab {
namespace {

class ZentabBinary : public ::testing::Test {
 protected:
  // Runs zentab in the data directory with its output captured.
  BinaryOutcome run(const std::vector<std::string>& args) {
    return run_binary(ZENTAB_BINARY, args, std::filesystem::path(ZENTAB_SOURCE_DIR) / "data", scratch.path());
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

TEST_F(ZentabBinary, OfferedModesDecideTheModeTheProgramEnds) {
  const BinaryOutcome outcome =
      run({"--headless", "--keys", "", "--snapshots", shots().string(), "--modes", "9,2"});
  EXPECT_EQ(outcome.exit_status, 3) << outcome.err;
  const std::optional<Snapshot> end = read_snapshot(shots(), "end");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->text.size(), 25u);
  EXPECT_EQ(end->height_px, 350);
}

}  // namespace
}  // namespace zentab
