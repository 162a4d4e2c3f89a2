// Every way a batch command can be refused: the exit status, one line on
// stderr naming what was wrong, and nothing on stdout.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/batch/batch_run.h"
#include "support/binary_run.h"
#include "support/scratch_directory.h"

namespace zentab {
namespace {

struct ValueErrorCase {
  const char* name;
  BatchRequest request;
  const char* message;  // the whole line on stderr
};

const ValueErrorCase kValueErrors[] = {
    {"NotANumber", coverage_request(BatchCommand::Calc, "abc", "7", "-8", "text"),
     "zentab calc: --haat: 'abc' is not a number"},
    {"TrailingText", coverage_request(BatchCommand::Calc, "1000", "7deg", "-8", "json"),
     "zentab calc: --beamwidth: '7deg' is not a number"},
    {"Empty", coverage_request(BatchCommand::Tilts, "", "7", nullptr, "csv"),
     "zentab tilts: --haat: '' is not a number"},
    {"DoubleSign", coverage_request(BatchCommand::Calc, "1000", "7", "+-5", "text"),
     "zentab calc: --tilt: '+-5' is not a number"},
    {"TwoPlusSigns", coverage_request(BatchCommand::Calc, "++1000", "7", "-5", "text"),
     "zentab calc: --haat: '++1000' is not a number"},
    {"BlankInside", coverage_request(BatchCommand::Calc, "1 000", "7", "-5", "text"),
     "zentab calc: --haat: '1 000' is not a number"},
    {"NotFinite", coverage_request(BatchCommand::Calc, "1000", "nan", "-8", "text"),
     "zentab calc: --beamwidth: 'nan' is not a number"},
    {"BeyondSingle", coverage_request(BatchCommand::Calc, "1e39", "7", "-8", "text"),
     "zentab calc: --haat: 1e39 is beyond the single-precision range"},
    {"BeyondDouble", coverage_request(BatchCommand::Heights, nullptr, "7", "-1e400", "text"),
     "zentab heights: --tilt: -1e400 is beyond the single-precision range"},
    {"ZeroHaat", coverage_request(BatchCommand::Calc, "0", "7", "-8", "text"),
     "zentab calc: --haat: a HAAT of 0 has no coverage"},
    {"HaatTooHigh", coverage_request(BatchCommand::Calc, "20001", "7", "-8", "text"),
     "zentab calc: --haat: the HAAT is at most 20000 ft"},
    {"ZeroBeamwidth", coverage_request(BatchCommand::Heights, nullptr, "0", "-8", "text"),
     "zentab heights: --beamwidth: a beamwidth of 0 has no half-power rays"},
    {"TiltTooLow", coverage_request(BatchCommand::Calc, "1000", "7", "-15.5", "text"),
     "zentab calc: --tilt: the beamtilt lies from -15 to 1 degrees"},
};

class BatchValueErrors : public ::testing::TestWithParam<ValueErrorCase> {};

TEST_P(BatchValueErrors, ExitTwoWithOneLineAndNoData) {
  const ValueErrorCase& c = GetParam();
  const BatchOutcome outcome = run_batch_command(c.request);
  EXPECT_EQ(outcome.exit_status, 2);
  EXPECT_EQ(outcome.err, std::string(c.message) + "\n");
  EXPECT_EQ(outcome.out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchValueErrors, ::testing::ValuesIn(kValueErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BatchValues, LimitsOfTheEntryPanelAreAccepted) {
  // Blanks and tabs around a value are dropped, as a shell's quoting may leave them.
  const char* const sites[][3] = {{"20000", "7", "-15"}, {"-500", "7", "1"}, {"+1e3", "7.5", "-0"},
                                  {" 100", "\t7 ", " -8"}};
  for (const auto& [haat, beamwidth, tilt] : sites) {
    const BatchOutcome outcome = run_batch_command(coverage_request(BatchCommand::Calc, haat, beamwidth, tilt, "csv"));
    EXPECT_EQ(outcome.exit_status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
  }
}

// Errors the command line itself finds, through the built program.
class BatchCommandLine : public ::testing::Test {
 protected:
  BinaryOutcome run(const std::vector<std::string>& args) {
    return run_binary(ZENTAB_BINARY, args, scratch.path(), scratch.path());
  }
  ScratchDirectory scratch;
};

TEST_F(BatchCommandLine, OptionErrorsExitTwoWithOneLineNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  const Case cases[] = {
      {{"calc", "--beamwidth", "7", "--tilt", "-8"}, "--haat"},
      {{"calc", "--haat", "1000", "--beamwidth", "7", "--tilt"}, "--tilt"},
      {{"heights", "--beamwidth", "7", "--tilt", "-8", "--format", "xml"}, "--format"},
      {{"tilts", "--haat", "1000", "--beamwidth", "7", "--tilt", "-8"}, "--tilt"},
      {{"calc", "--haat", "x", "--beamwidth", "7", "--tilt", "-8"}, "--haat"},
  };
  for (const Case& c : cases) {
    const BinaryOutcome outcome = run(c.args);
    EXPECT_EQ(outcome.exit_status, 2) << c.named;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_NE(outcome.err.find(c.named), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(BatchCommandLine, HelpOfACommandShowsItsOptionsWithUnits) {
  const BinaryOutcome outcome = run({"calc", "--help"});
  EXPECT_EQ(outcome.exit_status, 0);
  for (const char* expected :
       {"--haat HEIGHT", "--beamwidth DEG", "--tilt DEG", "--format", "--units", "--rx-height HEIGHT", "1200 m"}) {
    EXPECT_NE(outcome.out.find(expected), std::string::npos) << expected << '\n' << outcome.out;
  }
}

TEST_F(BatchCommandLine, ChoicesAreTakenInAnyCase) {
  const BinaryOutcome csv = run({"calc", "--haat", " 1000", "--beamwidth", "7", "--tilt", "-8", "--format", "CSV"});
  EXPECT_EQ(csv.exit_status, 0) << csv.err;
  EXPECT_TRUE(csv.out.starts_with("haat_ft,beamwidth_deg,")) << csv.out;
  const std::string pattern = std::string(ZENTAB_SOURCE_DIR) + "/data/S6-512.msi";
  const BinaryOutcome plane = run({"info", pattern, "--plane", "h", "--format", "Json"});
  EXPECT_EQ(plane.exit_status, 0) << plane.err;
  EXPECT_NE(plane.out.find("\"plane\": \"H\""), std::string::npos) << plane.out;
  const BinaryOutcome units = run({"tilts", "--haat", "300", "--beamwidth", "7", "--units", "Metric", "--format", "csv"});
  EXPECT_TRUE(units.out.starts_with("haat_m,")) << units.err;
  const BinaryOutcome jsonl = run({"calc", "--haat", "1000", "--beamwidth", "7", "--tilt", "-8", "--format", "jsonl"});
  EXPECT_EQ(jsonl.exit_status, 2);
  EXPECT_EQ(jsonl.err, "zentab calc: --format: jsonl goes with --sites\n");
}

TEST_F(BatchCommandLine, ResultsGoToStdout) {
  const BinaryOutcome outcome = run({"calc", "--haat", "1000", "--beamwidth", "7", "--tilt", "-8", "--format", "csv"});
  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out.substr(outcome.out.find('\n') + 1),
            "1000,7,-8,44.72136,0.9308333,1.3608656,12703.689,2.4060018,-7.4397736,false\n");
}

}  // namespace
}  // namespace zentab
