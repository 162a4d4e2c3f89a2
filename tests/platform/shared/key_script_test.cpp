#include "platform/shared/key_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "screen/keyboard.h"
#include "support/scratch_directory.h"

namespace zentab {
namespace {


struct ParseCase {
  const char* name;
  std::string script;
  std::vector<ScriptKey> keys;
  std::vector<ScriptSnap> snaps;
};

class KeyScriptParses : public ::testing::TestWithParam<ParseCase> {};

TEST_P(KeyScriptParses, IntoKeysArrivalsAndSnapshots) {
  const ParseCase& c = GetParam();
  const KeyScriptParse parsed = parse_key_script(c.script);
  ASSERT_TRUE(parsed.script) << parsed.error;
  EXPECT_EQ(parsed.script->keys, c.keys);
  EXPECT_EQ(parsed.script->snaps, c.snaps);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, KeyScriptParses,
    ::testing::Values(
        ParseCase{"Empty", "", {}, {}},
        ParseCase{"CharactersAreTypedAheadAtTimeZero", "Ab 1,",
                  {{"A", 0}, {"b", 0}, {" ", 0}, {"1", 0}, {",", 0}}, {}},
        ParseCase{"NewlinesAreIgnored", "a\nb\r\nc", {{"a", 0}, {"b", 0}, {"c", 0}}, {}},
        ParseCase{"CharacterKeys", "{Enter}{Esc}{Backspace}{Tab}",
                  {{"\r", 0}, {"\x1b", 0}, {"\b", 0}, {"\t", 0}}, {}},
        ParseCase{"CursorKeysGiveScanCodes", "{Up}{Down}{Left}{Right}{Home}{End}{Ins}{Del}{PgUp}{PgDn}",
                  {{scan_key(72), 0}, {scan_key(80), 0}, {scan_key(75), 0}, {scan_key(77), 0}, {scan_key(71), 0},
                   {scan_key(79), 0}, {scan_key(82), 0}, {scan_key(83), 0}, {scan_key(73), 0}, {scan_key(81), 0}},
                  {}},
        ParseCase{"FunctionKeys", "{F1}{F10}{F11}{F12}",
                  {{scan_key(59), 0}, {scan_key(68), 0}, {scan_key(133), 0}, {scan_key(134), 0}}, {}},
        ParseCase{"NamesIgnoreCase", "{enter}{pgdn}", {{"\r", 0}, {scan_key(81), 0}}, {}},
        ParseCase{"ModifierIsAnEmptyKey", "{Shift}x", {{"", 0}, {"x", 0}}, {}},
        ParseCase{"DoubleBraceIsALiteralBrace", "{{a}", {{"{", 0}, {"a", 0}, {"}", 0}}, {}},
        ParseCase{"WaitDelaysTheKeysAfterIt", "a{wait 1.5}b{wait 2}c",
                  {{"a", 0}, {"b", 1.5}, {"c", 3.5}}, {}},
        ParseCase{"WaitsAddUp", "{wait 0.25}{wait 0.25}x", {{"x", 0.5}}, {}},
        ParseCase{"WaitForms", "{wait .5}a{wait 1.}b{wait 2.5e-1}c",
                  {{"a", 0.5}, {"b", 1.5}, {"c", 1.75}}, {}},
        ParseCase{"WaitWithBlanksAroundItsNumber", "{wait   2 }x", {{"x", 2}}, {}},
        ParseCase{"SnapCountsTheKeysBeforeIt", "{snap start}ab{snap after-ab}{Shift}{snap s.1}",
                  {{"a", 0}, {"b", 0}, {"", 0}},
                  {{"start", 0}, {"after-ab", 2}, {"s.1", 3}}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

struct MalformedCase {
  const char* name;
  std::string script;
  std::string message_part;
};

class KeyScriptRefuses : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(KeyScriptRefuses, WithAMessageNamingTheProblem) {
  const MalformedCase& c = GetParam();
  const KeyScriptParse parsed = parse_key_script(c.script);
  EXPECT_FALSE(parsed.script);
  EXPECT_NE(parsed.error.find(c.message_part), std::string::npos) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, KeyScriptRefuses,
    ::testing::Values(
        MalformedCase{"UnknownName", "ab{Foo}", "unknown key name {Foo}"},
        MalformedCase{"EmptyBraces", "{}", "unknown key name {}"},
        MalformedCase{"Unclosed", "abc{Enter", "'{' without a closing '}'"},
        MalformedCase{"BraceInsideAToken", "{snap {x}", "'{' without a closing '}'"},
        MalformedCase{"PositionOnALaterLine", "ab\ncd{F13}", "line 2, column 3"},
        MalformedCase{"WaitWithoutNumber", "{wait}", "number of seconds"},
        MalformedCase{"WaitNegative", "{wait -1}", "number of seconds"},
        MalformedCase{"WaitNotANumber", "{wait soon}", "number of seconds"},
        MalformedCase{"WaitTrailingText", "{wait 1s}", "number of seconds"},
        MalformedCase{"WaitInfinite", "{wait inf}", "number of seconds"},
        MalformedCase{"WaitOverflowing", "{wait 1e999}", "number of seconds"},
        MalformedCase{"WaitHexadecimal", "{wait 0x10}", "number of seconds"},
        MalformedCase{"WaitSigned", "{wait +1}", "number of seconds"},
        MalformedCase{"WaitBareExponent", "{wait 1e}", "number of seconds"},
        MalformedCase{"SnapWithoutName", "{snap}", "snapshot name"},
        MalformedCase{"SnapWithPath", "{snap ../x}", "snapshot name"},
        MalformedCase{"SnapHidden", "{snap .x}", "snapshot name"},
        MalformedCase{"KeyWithArgument", "{Enter 2}", "takes no argument"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(KeyScriptText, IsTheArgumentItselfWithoutAnAt) {
  EXPECT_EQ(key_script_text("ab{Enter}").text, "ab{Enter}");
  EXPECT_EQ(key_script_text("").text, "");
}

TEST(KeyScriptText, ReadsTheFileNamedAfterAnAt) {
  const ScratchDirectory dir;
  std::ofstream(dir.path() / "keys.txt") << "h\n{Esc}\n";
  EXPECT_EQ(key_script_text("@" + (dir.path() / "keys.txt").string()).text, "h\n{Esc}\n");
}

// Nothing here may block or read without end: a pipe with no writer, an
// endless device, a folder, a file just past the limit.
TEST(KeyScriptText, RefusesWhatIsNotASmallRegularFile) {
  const ScratchDirectory dir;
  ASSERT_EQ(mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.path() / "zeros");
  std::ofstream(dir.path() / "large.txt") << std::string(kLargestKeyScript + 1, 'x');
  std::ofstream(dir.path() / "largest.txt") << std::string(kLargestKeyScript, 'x');
  const struct {
    std::string argument;
    std::string error;
  } cases[] = {
      {"@/nonexistent/zentab/keys.txt", "the key script file '/nonexistent/zentab/keys.txt' cannot be opened (No such file or directory)"},
      {"@" + dir.path().string(), "is not a regular file"},
      {"@/dev/zero", "'/dev/zero' is not a regular file"},
      {"@" + (dir.path() / "zeros").string(), "is not a regular file"},
      {"@" + (dir.path() / "pipe").string(), "is not a regular file"},
      {"@" + (dir.path() / "large.txt").string(), "large.txt' is larger than 4 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    const KeyScriptText text = key_script_text(c.argument);
    EXPECT_FALSE(text.text);
    EXPECT_NE(text.error.find(c.error), std::string::npos) << text.error;
  }
  EXPECT_EQ(key_script_text("@" + (dir.path() / "largest.txt").string()).text->size(), kLargestKeyScript);
}

}  // namespace
}  // namespace zentab
