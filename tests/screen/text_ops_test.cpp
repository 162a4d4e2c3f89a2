/*
 * Checks the string helpers blanks, char_text, take_left, take_right, take_middle and upper_case
 * against fixed cases. Two tables drive the slicing tests, with counts of zero, negative, past the
 * end, INT_MIN and INT_MAX. The tests expect such counts to give an empty or whole result, never a
 * failure, and they expect text to be handled as raw bytes.
 */
#include "screen/text_ops.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace zentab {
namespace {

TEST(TextOps, BlanksGivesThatManyBlanks) {
  EXPECT_EQ(blanks(0), "");
  EXPECT_EQ(blanks(1), " ");
  EXPECT_EQ(blanks(5), "     ");
  EXPECT_EQ(blanks(80).size(), 80u);
}

TEST(TextOps, NegativeBlanksAreEmpty) {
  EXPECT_EQ(blanks(-1), "");
  EXPECT_EQ(blanks(INT_MIN), "");
}

TEST(TextOps, CharTextGivesOneByte) {
  EXPECT_EQ(char_text(13), "\r");
  EXPECT_EQ(char_text(27), "\x1b");
  EXPECT_EQ(char_text(65), "A");
  EXPECT_EQ(char_text(0), std::string(1, '\0'));
  EXPECT_EQ(char_text(255), std::string(1, '\xff'));
}

// Only the low 8 bits are kept: 256 + 65 = 321 gives 65, which is "A", and -1 gives byte 0xff.
TEST(TextOps, CharTextOutsideByteRangeKeepsTheLowByte) {
  EXPECT_EQ(char_text(256 + 65), "A");
  EXPECT_EQ(char_text(-1), std::string(1, '\xff'));
  EXPECT_EQ(char_text(INT_MIN).size(), 1u);
}

struct TakeCase {
  const char* text;
  int count;
  const char* left;
  const char* right;
};

// A count past the length of the 12-character name (13, INT_MAX) yields the whole text from either
// side, and any count at or below zero yields an empty string.
constexpr TakeCase kTakeCases[] = {
    {"S6ZENTAB.DAT", 0, "", ""},
    {"S6ZENTAB.DAT", 1, "S", "T"},
    {"S6ZENTAB.DAT", 2, "S6", "AT"},
    {"S6ZENTAB.DAT", 3, "S6Z", "DAT"},
    {"S6ZENTAB.DAT", 12, "S6ZENTAB.DAT", "S6ZENTAB.DAT"},
    {"S6ZENTAB.DAT", 13, "S6ZENTAB.DAT", "S6ZENTAB.DAT"},
    {"S6ZENTAB.DAT", INT_MAX, "S6ZENTAB.DAT", "S6ZENTAB.DAT"},
    {"S6ZENTAB.DAT", -1, "", ""},
    {"S6ZENTAB.DAT", INT_MIN, "", ""},
    {"", 3, "", ""},
    {"A860", 3, "A86", "860"},
};

TEST(TextOps, TakeLeftAndRight) {
  for (const TakeCase& c : kTakeCases) {
    // Labels a failure with the case's text and count so the failing table row can be found.
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.count));
    EXPECT_EQ(take_left(c.text, c.count), c.left);
    EXPECT_EQ(take_right(c.text, c.count), c.right);
  }
}

struct MiddleCase {
  const char* text;
  int start;
  int length;
  const char* expected;
};

// Start is counted from 1: start 3, length 6 skips "S6" and takes "ZENTAB". The INT_MAX rows
// expect an empty result, or the rest of the text, rather than a wrong slice.
constexpr MiddleCase kMiddleCases[] = {
    {"S6ZENTAB.DAT", 1, 1, "S"},
    {"S6ZENTAB.DAT", 2, 1, "6"},
    {"S6ZENTAB.DAT", 3, 6, "ZENTAB"},
    {"S6ZENTAB.DAT", 10, 3, "DAT"},
    {"S6ZENTAB.DAT", 10, 50, "DAT"},     // the text ends first
    {"S6ZENTAB.DAT", 12, 1, "T"},
    {"S6ZENTAB.DAT", 13, 1, ""},         // start just beyond the end
    {"S6ZENTAB.DAT", 100, 5, ""},
    {"S6ZENTAB.DAT", 3, 0, ""},
    {"S6ZENTAB.DAT", 3, -4, ""},
    {"S6ZENTAB.DAT", 0, 2, "S6"},        // a start below 1 is taken as 1
    {"S6ZENTAB.DAT", INT_MIN, 2, "S6"},
    {"S6ZENTAB.DAT", INT_MAX, INT_MAX, ""},
    {"S6ZENTAB.DAT", 5, INT_MAX, "NTAB.DAT"},
    {"", 1, 1, ""},
};

TEST(TextOps, TakeMiddle) {
  for (const MiddleCase& c : kMiddleCases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.start) + " / " + std::to_string(c.length));
    EXPECT_EQ(take_middle(c.text, c.start, c.length), c.expected);
  }
}

// Slicing works on bytes, not on C strings, so an inner NUL and byte 0xe9 survive in every result.
TEST(TextOps, TakeKeepsEmbeddedNulAndHighBytes) {
  const std::string text("a\0b\xe9", 4);
  EXPECT_EQ(take_left(text, 3), std::string("a\0b", 3));
  EXPECT_EQ(take_right(text, 2), std::string("b\xe9"));
  EXPECT_EQ(take_middle(text, 2, 2), std::string("\0b", 2));
}

// Only a to z change; the neighbouring characters '@', '[', '`', '{' and the high bytes stay as
// they are.
TEST(TextOps, UpperCaseTouchesOnlyAsciiLetters) {
  EXPECT_EQ(upper_case(""), "");
  EXPECT_EQ(upper_case("c"), "C");
  EXPECT_EQ(upper_case("s6zentab.dat"), "S6ZENTAB.DAT");
  EXPECT_EQ(upper_case("Az@[`{ 09"), "AZ@[`{ 09");
  EXPECT_EQ(upper_case("\xe9\xe0\x7f"), "\xe9\xe0\x7f");
  EXPECT_EQ(upper_case(std::string("q\0r", 3)), std::string("Q\0R", 3));
}

}  // namespace
}  // namespace zentab
