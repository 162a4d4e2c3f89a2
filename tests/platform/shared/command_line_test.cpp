#include "platform/shared/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/scratch_directory.h"

namespace zentab {
namespace {

struct Parsed {
  CommandLine command_line;
  std::string out;
  std::string err;
};

Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "zentab");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out;
  std::ostringstream err;
  CommandLine command_line =
      parse_command_line(static_cast<int>(argv.size()), argv.data(), "1.0.0", out, err);
  return {std::move(command_line), out.str(), err.str()};
}

struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  std::string message_part;
};

class CommandLineRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CommandLineRefuses, WithStatus2AndAMessageNamingTheProblem) {
  const Parsed parsed = parse(GetParam().args);
  EXPECT_FALSE(parsed.command_line.run);
  EXPECT_EQ(parsed.command_line.exit_status, 2);
  EXPECT_NE(parsed.err.find(GetParam().message_part), std::string::npos) << parsed.err;
  EXPECT_EQ(parsed.out, "");
}

TEST(CommandLine, AHugeValueIsShownCutOnOneLine) {
  const Parsed parsed = parse({"calc", "--haat", "1", "--beamwidth", "7", "--tilt", "-8", "--format",
                               std::string(100000, 'x') + "\n"});
  EXPECT_EQ(parsed.command_line.exit_status, 2);
  EXPECT_LT(parsed.err.size(), 400u) << parsed.err;
  EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1);
  EXPECT_NE(parsed.err.find("not in {text,csv,json,jsonl}"), std::string::npos) << parsed.err;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineRefuses,
    ::testing::Values(
        RefusedCase{"UnknownMode", {"--modes", "12,13"}, "'13' is not a graphics mode"},
        RefusedCase{"ModeNotANumber", {"--modes", "twelve"}, "'twelve' is not a graphics mode"},
        RefusedCase{"EmptyItemInModes", {"--modes", "12,,9"}, "'' is not a graphics mode"},
        RefusedCase{"TextModeIsNoGraphicsMode", {"--modes", "0"}, "'0' is not a graphics mode"},
        RefusedCase{"HeadlessWithoutKeys", {"--headless"}, "--keys"},
        RefusedCase{"KeysWithoutHeadless", {"--keys", "abc"}, "--headless"},
        RefusedCase{"SnapshotsWithoutHeadless", {"--snapshots", "."}, "--headless"},
        RefusedCase{"UnknownOption", {"--fullscreen"}, "--fullscreen"},
        RefusedCase{"StrayArgument", {"S6ZENTAB.DAT"}, "S6ZENTAB.DAT"},
        RefusedCase{"MalformedScript", {"--headless", "--keys", "ab{Entr}"}, "unknown key name {Entr}"},
        RefusedCase{"UnreadableScriptFile",
                    {"--headless", "--keys", "@/nonexistent/zentab/keys"},
                    "the key script file '/nonexistent/zentab/keys' cannot be opened (No such file or directory)"},
        RefusedCase{"EndlessScriptFile", {"--headless", "--keys", "@/dev/zero"}, "'/dev/zero' is not a regular file"},
        RefusedCase{"SnapshotDirectoryUnderAFile",
                    {"--headless", "--keys", "", "--snapshots", "/dev/null/shots"},
                    "'/dev/null/shots' as the snapshot directory (Not a directory)"},
        // A value left out is named, not the word after it.
        RefusedCase{"ValueMissingBeforeAnOption", {"calc", "--haat", "--beamwidth", "7"}, "zentab calc: --haat needs a value\n"},
        RefusedCase{"ValueMissingAtTheEnd", {"plot", "S6.860", "--output"}, "zentab plot: --output needs a value\n"},
        RefusedCase{"ProgramOptionValueMissing", {"--headless", "--snapshots", "--keys", "x"}, "zentab: --snapshots needs a value\n"},
        // Values reach the terminal escaped, and cut.
        RefusedCase{"ControlCharactersEscaped", {"--modes", "1\x1b[2J\n2"}, "'1\\e[2J\\n2' is not a graphics mode"},
        RefusedCase{"ParserMessagesEscaped", {"calc", "--haat", "1", "\x1b]0;title\x07"}, "expected: \\e]0;title\\x07\n"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, WithoutOptionsRunsInAWindowOfferingAllModes) {
  const Parsed parsed = parse({});
  ASSERT_TRUE(parsed.command_line.run);
  EXPECT_FALSE(parsed.command_line.run->headless);
  EXPECT_EQ(parsed.command_line.run->offered_modes,
            (std::vector<DisplayMode>{DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2}));
}

TEST(CommandLine, ModesListIsTakenInItsOwnOrder) {
  EXPECT_EQ(parse({"--modes", "9, 2"}).command_line.run->offered_modes,
            (std::vector<DisplayMode>{DisplayMode::Mode9, DisplayMode::Mode2}));
  EXPECT_EQ(parse({"--modes=2"}).command_line.run->offered_modes,
            (std::vector<DisplayMode>{DisplayMode::Mode2}));
}

TEST(CommandLine, EmptyModesListOffersNoGraphicsMode) {
  const Parsed parsed = parse({"--modes", ""});
  ASSERT_TRUE(parsed.command_line.run) << parsed.err;
  EXPECT_TRUE(parsed.command_line.run->offered_modes.empty());
}

TEST(CommandLine, HeadlessRunReadsTheScriptFileAndCreatesTheSnapshotDirectory) {
  ScratchDirectory scratch;
  std::ofstream(scratch.path() / "keys.txt") << "h\n{wait 2}{Esc}";
  const std::filesystem::path shots = scratch.path() / "shots" / "run1";

  const std::string script_file = std::string("@").append((scratch.path() / "keys.txt").string());
  const Parsed parsed = parse({"--headless", "--keys", script_file, "--snapshots", shots.string()});
  ASSERT_TRUE(parsed.command_line.run) << parsed.err;
  const RunOptions& run = *parsed.command_line.run;
  EXPECT_TRUE(run.headless);
  EXPECT_EQ(run.script.keys, (std::vector<ScriptKey>{{"h", 0}, {"\x1b", 2}}));
  EXPECT_EQ(run.snapshot_dir, shots);
  EXPECT_TRUE(std::filesystem::is_directory(shots));
}

TEST(CommandLine, VersionAndHelpExitAtOnceWithStatus0) {
  const Parsed version = parse({"--version"});
  EXPECT_FALSE(version.command_line.run);
  EXPECT_EQ(version.command_line.exit_status, 0);
  EXPECT_EQ(version.out, "zentab 1.0.0\n");

  const Parsed help = parse({"--help"});
  EXPECT_FALSE(help.command_line.run);
  EXPECT_EQ(help.command_line.exit_status, 0);
  for (const char* documented : {"--headless", "--keys", "--snapshots", "--modes", "{wait S}",
                                 "{snap NAME}", "{Shift}", "NAME.colors"}) {
    EXPECT_NE(help.out.find(documented), std::string::npos) << documented;
  }
}

}  // namespace
}  // namespace zentab
