// Where the batch commands' output goes: files replaced whole, devices and
// standard output written through, and every failure with its reason.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/binary_run.h"
#include "support/headless_run.h"
#include "support/scratch_directory.h"

namespace zentab {
namespace {

class BatchOutput : public ::testing::Test {
 protected:
  BinaryOutcome run(const std::vector<std::string>& args) {
    return run_binary(ZENTAB_BINARY, args, scratch.path(), scratch.path());
  }
  const std::string msi = (kDataDir / "S6-512.msi").string();
  const std::string own = (kDataDir / "S6-512V.860").string();
  ScratchDirectory scratch;
};

TEST_F(BatchOutput, ADashWritesToStandardOutputWhatAFileWouldHold) {
  ASSERT_EQ(run({"convert", msi, "--plane", "V", "--output", "s6.860"}).exit_status, 0);
  ASSERT_EQ(run({"plot", own, "--output", "s6.svg"}).exit_status, 0);
  const struct {
    std::vector<std::string> args;
    std::string same_as;
  } cases[] = {
      {{"convert", msi, "--plane", "V", "--output", "-"}, "s6.860"},
      {{"plot", own, "--output", "-", "--format", "svg"}, "s6.svg"},
      {{"plot", own, "--output", "/dev/stdout", "--format", "svg"}, "s6.svg"},
  };
  for (const auto& c : cases) {
    const BinaryOutcome outcome = run(c.args);
    EXPECT_EQ(outcome.exit_status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, file_contents(scratch.path() / c.same_as));
  }
  EXPECT_EQ(run({"plot", own, "--output", "-", "--format", "png"}).out.substr(0, 4), "\x89PNG");
}

TEST_F(BatchOutput, FailuresExitOneWithTheReason) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"plot", own, "--format", "png", "--output", "/dev/full"}, 1,
       "zentab plot: '/dev/full' cannot be written (No space left on device).\n"},
      {{"convert", msi, "--plane", "V", "--output", "no-folder/s6.860"}, 1,
       "zentab convert: 'no-folder/s6.860' cannot be written (No such file or directory).\n"},
      {{"convert", msi, "--plane", "V", "--output", "."}, 1, "zentab convert: '.' cannot be written (Is a directory).\n"},
      {{"convert", msi, "--plane", "V", "--output", ""}, 2,
       "zentab convert: --output: the file name is empty (- writes to standard output)\n"},
      {{"plot", own, "--output", ""}, 2, "zentab plot: --output: the file name is empty (- writes to standard output)\n"},
  };
  for (const auto& c : cases) {
    const BinaryOutcome outcome = run(c.args);
    EXPECT_EQ(outcome.exit_status, c.status) << c.message;
    EXPECT_EQ(outcome.err, c.message);
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(BatchOutput, AStandardOutputThatCannotBeWrittenIsReported) {
  const std::string err = (scratch.path() / "err").string();
  const struct {
    const char* arguments;
    const char* redirect;
    const char* message;
  } cases[] = {
      {"calc --haat 1000 --beamwidth 7 --tilt -8", ">/dev/full",
       "zentab calc: standard output cannot be written (No space left on device).\n"},
      {"calc --haat 1000 --beamwidth 7 --tilt -8", ">&-",
       "zentab calc: standard output cannot be written (Bad file descriptor).\n"},
      {"--help", ">/dev/full", "zentab: standard output cannot be written (No space left on device).\n"},
  };
  for (const auto& c : cases) {
    const std::string command = std::string(ZENTAB_BINARY) + " " + c.arguments + " " + c.redirect + " 2>" + err;
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << command;
    EXPECT_EQ(file_contents(err), c.message);
  }
}

}  // namespace
}  // namespace zentab
