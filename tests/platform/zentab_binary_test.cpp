// The built zentab program, run as a user would run it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/scratch_directory.h"
#include "support/snapshot_files.h"

namespace zentab {
namespace {

std::string shell_quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string file_contents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Outcome {
  int exit_status = -1;
  std::string out;
  std::string err;
};

class ZentabBinary : public ::testing::Test {
 protected:
  // Runs zentab in the data directory with its output captured. A run that
  // hangs is stopped and shows as status 124.
  Outcome run(const std::vector<std::string>& args) {
    std::string command = "cd " + shell_quoted(std::string(ZENTAB_SOURCE_DIR) + "/data") + " && timeout 60 " +
                          shell_quoted(ZENTAB_BINARY);
    for (const std::string& arg : args) command.append(" ").append(shell_quoted(arg));
    const std::filesystem::path out = scratch.path() / "stdout";
    const std::filesystem::path err = scratch.path() / "stderr";
    command += " >" + shell_quoted(out.string()) + " 2>" + shell_quoted(err.string()) + " </dev/null";
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = file_contents(out);
    outcome.err = file_contents(err);
    return outcome;
  }

  std::filesystem::path shots() const { return scratch.path() / "shots"; }

  ScratchDirectory scratch;
};

TEST_F(ZentabBinary, PrintsItsVersion) {
  const Outcome outcome = run({"--version"});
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
    const Outcome outcome = run(args);
    EXPECT_EQ(outcome.exit_status, 2) << args.back();
    EXPECT_NE(outcome.err.find("zentab: "), std::string::npos) << outcome.err;
  }
}

TEST_F(ZentabBinary, HeadlessRunWritesTheEndSnapshotWhenTheScriptRunsOut) {
  const Outcome outcome = run({"--headless", "--keys", "", "--snapshots", shots().string()});
  EXPECT_EQ(outcome.exit_status, 3) << outcome.err;
  const std::optional<Snapshot> end = read_snapshot(shots(), "end");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->text.size(), 30u);
  EXPECT_EQ(end->height_px, 480);
}

TEST_F(ZentabBinary, OfferedModesDecideTheModeTheProgramEnds) {
  const Outcome outcome =
      run({"--headless", "--keys", "", "--snapshots", shots().string(), "--modes", "9,2"});
  EXPECT_EQ(outcome.exit_status, 3) << outcome.err;
  const std::optional<Snapshot> end = read_snapshot(shots(), "end");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->text.size(), 25u);
  EXPECT_EQ(end->height_px, 350);
}

}  // namespace
}  // namespace zentab
