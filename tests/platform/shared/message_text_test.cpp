#include "platform/shared/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zentab {
namespace {

TEST(QuotedValue, EscapesWhatATerminalWouldObey) {
  const struct {
    std::string value;
    std::string shown;
  } cases[] = {
      {"abc", "'abc'"},
      {"", "''"},
      {"\x1b[31mred\x1b[0m", "'\\e[31mred\\e[0m'"},
      {"two\nlines\r\tand a tab", "'two\\nlines\\r\\tand a tab'"},
      {std::string("nul\0bell\a del\x7f", 14), "'nul\\x00bell\\x07 del\\x7f'"},
      {"it's a \\", "'it\\'s a \\\\'"},
      {"Büro – 5°", "'Büro – 5°'"},                       // well-formed UTF-8 stays
      {"\xc2\x9b" "31m", "'\\xc2\\x9b31m'"},                   // a C1 control does not
      {"\xff\xfe bad \xe2\x82", "'\\xff\\xfe bad \\xe2\\x82'"},  // nor broken UTF-8
      {"\xc0\xaf overlong", "'\\xc0\\xaf overlong'"},
  };
  for (const auto& c : cases) EXPECT_EQ(quoted_value(c.value), c.shown) << c.shown;
}

TEST(QuotedValue, ALongValueIsCut) {
  EXPECT_EQ(quoted_value(std::string(kLongestShownValue, 'x')), "'" + std::string(kLongestShownValue, 'x') + "'");
  EXPECT_EQ(quoted_value(std::string(128 * 1024, 'x')), "'" + std::string(kLongestShownValue, 'x') + "...'");
}

TEST(PrintableMessage, KeepsItsEndAndLeavesBackslashesAlone) {
  EXPECT_EQ(printable_message("--haat: '\\e' is not a number", 100), "--haat: '\\e' is not a number");
  EXPECT_EQ(printable_message("line\nbreak", 100), "line\\nbreak");
  const std::string message = "--format: " + std::string(100000, 'x') + " not in {text,csv,json}";
  const std::string shown = printable_message(message, 90);
  EXPECT_EQ(shown.substr(0, 12), "--format: xx");
  EXPECT_EQ(shown.substr(shown.size() - 23), " not in {text,csv,json}");
  EXPECT_NE(shown.find("..."), std::string::npos);
  EXPECT_EQ(shown.size(), 93u);
}

}  // namespace
}  // namespace zentab
