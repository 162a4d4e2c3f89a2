#include "platform/web/page_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "screen/keyboard.h"

namespace zentab {
namespace {

struct PageKeyCase {
  const char* name;
  const char* key;  // KeyboardEvent.key, UTF-8
  bool ctrl;
  bool alt;
  std::optional<std::string> text;
};

class PageKeyText : public ::testing::TestWithParam<PageKeyCase> {};

TEST_P(PageKeyText, IsThePollKeyFormTheWindowGives) {
  const PageKeyCase& c = GetParam();
  EXPECT_EQ(page_key_text(c.key, c.ctrl, c.alt), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PageKeyText,
    ::testing::Values(
        PageKeyCase{"Letter", "a", false, false, "a"},
        PageKeyCase{"ShiftedLetter", "A", false, false, "A"},
        PageKeyCase{"Space", " ", false, false, " "},
        PageKeyCase{"Punctuation", "~", false, false, "~"},
        PageKeyCase{"F13HasNoCode", "F13", false, false, std::nullopt},
        PageKeyCase{"ShiftAlone", "Shift", false, false, std::nullopt},
        PageKeyCase{"ControlAlone", "Control", true, false, std::nullopt},
        PageKeyCase{"DeadKey", "Dead", false, false, std::nullopt},
        PageKeyCase{"NonAscii", "\xc3\xa9", false, false, std::nullopt},
        PageKeyCase{"CtrlLetterIsAControlCode", "c", true, false, "\x03"},
        PageKeyCase{"CtrlShiftLetter", "Z", true, false, "\x1a"},
        PageKeyCase{"CtrlDigitHasNoCode", "1", true, false, std::nullopt},
        PageKeyCase{"CtrlEnterIsEnter", "Enter", true, false, "\r"},
        PageKeyCase{"AltGrCharacter", "@", true, true, "@"},
        PageKeyCase{"AltLetter", "x", false, true, "x"}),
    [](const ::testing::TestParamInfo<PageKeyCase>& info) { return std::string(info.param.name); });

// The page's names of the keys without a character, beside their names in a
// key script: both must give the same key as the headless and window runs.
TEST(PageKeyText, NamedKeysGiveWhatTheKeyScriptGives) {
  const std::vector<std::pair<std::string, std::string>> names{
      {"Enter", "Enter"}, {"Escape", "Esc"}, {"Backspace", "Backspace"}, {"Tab", "Tab"},
      {"ArrowUp", "Up"},  {"ArrowDown", "Down"}, {"ArrowLeft", "Left"}, {"ArrowRight", "Right"},
      {"Home", "Home"},   {"End", "End"},   {"Insert", "Ins"},  {"Delete", "Del"},
      {"PageUp", "PgUp"}, {"PageDown", "PgDn"}, {"F1", "F1"},   {"F2", "F2"},
      {"F3", "F3"},       {"F4", "F4"},     {"F5", "F5"},       {"F6", "F6"},
      {"F7", "F7"},       {"F8", "F8"},     {"F9", "F9"},       {"F10", "F10"},
      {"F11", "F11"},     {"F12", "F12"}};
  for (const auto& [page_name, script_name] : names) {
    const KeyScriptParse parsed = parse_key_script("{" + script_name + "}");
    ASSERT_TRUE(parsed.script) << script_name;
    EXPECT_EQ(page_key_text(page_name, false, false), parsed.script->keys.at(0).key) << page_name;
  }
}

KeyScript script_of(std::vector<ScriptKey> keys) { return KeyScript{std::move(keys), {}}; }

std::vector<std::string> take_all(PageInput& input, double now_s) {
  std::vector<std::string> keys;
  while (std::optional<std::string> key = input.take(now_s)) keys.push_back(*key);
  return keys;
}

TEST(PageInput, QueuesPageKeysInOrderAndCountsModifiersOnlyAsPresses) {
  PageInput input(KeyScript{}, 0);
  input.press("a", false, false, 1);
  input.press("Shift", false, false, 1);
  input.press("ArrowUp", false, false, 1);
  EXPECT_EQ(input.presses(1), 3u);
  EXPECT_EQ(take_all(input, 1), (std::vector<std::string>{"a", scan_key(72)}));
  EXPECT_EQ(input.take(2), std::nullopt);
}

TEST(PageInput, ScriptKeysArriveAfterTheStartOnTheClock) {
  PageInput input(script_of({{"c", 0}, {"", 1}, {"\r", 2.5}}), 10);
  EXPECT_EQ(input.presses(9.9), 0u);
  EXPECT_EQ(input.next_script_arrival_s(), 10);
  EXPECT_EQ(take_all(input, 11), (std::vector<std::string>{"c"}));
  EXPECT_EQ(input.presses(11), 2u);  // the modifier counts, but queues nothing
  EXPECT_EQ(input.next_script_arrival_s(), 12.5);
  EXPECT_EQ(take_all(input, 12.5), (std::vector<std::string>{"\r"}));
  EXPECT_EQ(input.next_script_arrival_s(), std::nullopt);
}

TEST(PageInput, ScriptKeysDueBeforeAPageKeyComeFirst) {
  PageInput input(script_of({{"x", 1}, {"y", 5}}), 0);
  input.press("a", false, false, 2);
  EXPECT_EQ(take_all(input, 6), (std::vector<std::string>{"x", "a", "y"}));
}

}  // namespace
}  // namespace zentab
