/*
 * Tests parse_number, which reads a double from text forgivingly. Blanks, tabs, carriage returns
 * and line feeds are skipped anywhere in a decimal number, reading stops at the first character
 * that cannot continue it, and text without digits reads as 0 without failing. The ParsedNumber
 * result carries the value and a failure: Overflow past the double range, or TypeMismatch when a %
 * or & mark directly after the number is not met by an integer in its range. fits_single and
 * as_single turn the value into a float, and parse_single wraps that into an optional. &H, &O and
 * bare & forms are read as whole numbers without a sign.
 */
#include "screen/number_parse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace zentab {
namespace {

// One text and the double it must read as, with no failure.
struct ParseCase {
  std::string_view text;
  double expected;
};

// The forgiving reading of typed values and data-file numbers.
constexpr ParseCase kReadCases[] = {
    {"  12.5", 12.5},
    {"1 2 3", 123},
    {"- 5", -5},
    {"-.5", -0.5},
    {"5.", 5},
    {"1.2.3", 1.2},
    {"12abc", 12},
    {"1,000", 1},
    {"1E3", 1000},
    {"1e3", 1000},
    {"1D3", 1000},
    {"1E", 1},
    {"E5", 0},
    {"abc", 0},
    {".", 0},
    {"", 0},
    {"007", 7},
};

// Further readings: blanks, signs, exponents, where the number ends.
constexpr ParseCase kMoreCases[] = {
    {"1d3", 1000},
    {"\t\n 42", 42},
    {"\r42", 42},             // a carriage return is ignored like a blank
    {"4\t2\r\n", 42},
    {"+7", 7},
    {"+ 7", 7},
    {"-", 0},
    {"+-5", 0},               // only one sign
    {"-E5", 0},
    {"-.", 0},
    {"0", 0},
    {"-0", 0},
    {"0.05", 0.05},
    {".000125", 0.000125},
    {"1.5E-3", 0.0015},
    {"1.5E+3", 1500},
    {"1.5e 3", 1500},         // blanks inside the exponent are ignored too
    {"1 E 3", 1000},
    {"2E-", 2},               // a sign without digits is exponent 0
    {"2E+x", 2},
    {"3E2.5", 300},           // the point cannot continue an exponent
    {"12 34abc 56", 1234},
    {"1-2", 1},
    {"S6ZENTAB", 0},
    {"860", 860},
    {"-80.25", -80.25},
    {"  -3.14156  ", -3.14156},
    {"1E308", 1e308},
    {"1E-400", 0},            // underflow is not a failure
    {"1E-99999999999999999999", 0},
    {"0E999999", 0},          // zero never overflows
    {"0.0000000000000000000000000000000000000000001", 1e-43},
};

// EXPECT_EQ on doubles asks for the very double the literal compiles to, so each read must be
// correctly rounded, not just close.
TEST(ParseNumber, ReadsTheForgivingForms) {
  for (const ParseCase& c : kReadCases) {
    SCOPED_TRACE("|" + std::string(c.text) + "|");
    const ParsedNumber parsed = parse_number(c.text);
    EXPECT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value, c.expected);
  }
}

TEST(ParseNumber, ReadsFurtherForms) {
  for (const ParseCase& c : kMoreCases) {
    SCOPED_TRACE("|" + std::string(c.text) + "|");
    const ParsedNumber parsed = parse_number(c.text);
    EXPECT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value, c.expected);
  }
}

// A minus before a zero result, including an underflow, still yields +0 with the sign bit clear.
TEST(ParseNumber, ZeroHasNoSign) {
  EXPECT_FALSE(std::signbit(parse_number("-0").value));
  EXPECT_FALSE(std::signbit(parse_number("-0.000").value));
  EXPECT_FALSE(std::signbit(parse_number("-1E-400").value));
}

TEST(ParseNumber, NulEndsTheText) {
  // The literal is split so that \0 is followed by a separate "34", since written together \034
  // would be one octal escape. The length is given because the view would otherwise stop at the
  // NUL.
  EXPECT_EQ(parse_number(std::string_view("12\0" "34", 5)).value, 12);
  EXPECT_EQ(parse_number(std::string_view("\0" "34", 3)).value, 0);
  // A mark after the NUL is not seen.
  EXPECT_TRUE(parse_number(std::string_view("1.5\0%", 5)).ok());
}

TEST(ParseNumber, UsesEighteenSignificantDigits) {
  // Digits before the point beyond the 18th only scale the value.
  EXPECT_EQ(parse_number("12345678901234567891").value, 123456789012345678e2);
  // Nineteen digits before the point keep 18 and scale by 10; the ".9" after them is dropped, not
  // rounded in.
  EXPECT_EQ(parse_number("1234567890123456789.9").value, 123456789012345678e1);
  // Digits after the point beyond the 18th are dropped.
  EXPECT_EQ(parse_number("1.23456789012345678999").value, 1.23456789012345678);
  // Leading zeros are not significant.
  EXPECT_EQ(parse_number("0000000000000000000000001.5").value, 1.5);
  EXPECT_EQ(parse_number("0.0000000000000000000000001234567890123456789").value, 1.23456789012345678e-25);
}

// 1.797693134862315708E308 reaches DBL_MAX with its 18 digits, and the last row reaches the
// smallest subnormal.
TEST(ParseNumber, ResultIsCorrectlyRounded) {
  EXPECT_EQ(parse_number("0.1").value, 0.1);
  EXPECT_EQ(parse_number("3.14156").value, 3.14156);
  EXPECT_EQ(parse_number("1.797693134862315708E308").value, DBL_MAX);
  EXPECT_EQ(parse_number("4.9406564584124654E-324").value, std::numeric_limits<double>::denorm_min());
}

struct MarkCase {
  std::string_view text;
  ParseFailure failure;
  double value;  // the value read, also on TypeMismatch
};

// % limits the value to −32768..32767 and & to −2147483648..2147483647, and both refuse a point or
// an exponent letter; in these rows ! and # refuse nothing. The value read is returned even when
// the mark refuses it.
constexpr MarkCase kMarkCases[] = {
    {"12!", ParseFailure::None, 12},
    {"12#", ParseFailure::None, 12},
    {"1.5!", ParseFailure::None, 1.5},
    {"1.5E3#", ParseFailure::None, 1500},
    {"12%", ParseFailure::None, 12},
    {"-32768%", ParseFailure::None, -32768},
    {"32767%", ParseFailure::None, 32767},
    {"32768%", ParseFailure::TypeMismatch, 32768},
    {"-32769%", ParseFailure::TypeMismatch, -32769},
    {"1.5%", ParseFailure::TypeMismatch, 1.5},
    {"5.%", ParseFailure::TypeMismatch, 5},        // a point, even with no decimals
    {"1E2%", ParseFailure::TypeMismatch, 100},
    {"1E%", ParseFailure::TypeMismatch, 1},        // an exponent letter counts
    {"12&", ParseFailure::None, 12},
    {"2147483647&", ParseFailure::None, 2147483647.0},
    {"-2147483648&", ParseFailure::None, -2147483648.0},
    {"2147483648&", ParseFailure::TypeMismatch, 2147483648.0},
    {"-2147483649&", ParseFailure::TypeMismatch, -2147483649.0},
    {"40000&", ParseFailure::None, 40000},
    {"1.0&", ParseFailure::TypeMismatch, 1},
    {"1D1&", ParseFailure::TypeMismatch, 10},
    {"1 2%", ParseFailure::None, 12},              // inner blanks do not separate
    {"12 %", ParseFailure::None, 12},              // the mark must follow directly
    {"1.5 %", ParseFailure::None, 1.5},
    {"1.5\t&", ParseFailure::None, 1.5},
    {"1.5E %", ParseFailure::None, 1.5},
    {"1.2.%", ParseFailure::None, 1.2},            // the second point ended the number
    {"1.5%abc", ParseFailure::TypeMismatch, 1.5},
    {"12%!", ParseFailure::None, 12},              // only one mark is taken
    {"%", ParseFailure::None, 0},                  // no digits: 0 whatever follows
    {"-.%", ParseFailure::None, 0},
    {"E%", ParseFailure::None, 0},
};

TEST(ParseNumber, TypeMarks) {
  for (const MarkCase& c : kMarkCases) {
    SCOPED_TRACE("|" + std::string(c.text) + "|");
    const ParsedNumber parsed = parse_number(c.text);
    EXPECT_EQ(parsed.failure, c.failure);
    EXPECT_EQ(parsed.ok(), c.failure == ParseFailure::None);
    EXPECT_EQ(parsed.value, c.value);
  }
}

// 1.797693134862316E308 rounds up beyond DBL_MAX, so it overflows like the others; the value
// becomes infinity of the matching sign.
TEST(ParseNumber, OverflowBeyondTheDoubleRange) {
  for (std::string_view text : {"1E309", "1.8E308", "1D400", "9E99999999999999999999", "1.797693134862316E308"}) {
    SCOPED_TRACE(std::string(text));
    const ParsedNumber parsed = parse_number(text);
    EXPECT_EQ(parsed.failure, ParseFailure::Overflow);
    EXPECT_FALSE(parsed.ok());
    EXPECT_FALSE(parsed.fits_single());
    EXPECT_EQ(parsed.value, std::numeric_limits<double>::infinity());
  }
  const ParsedNumber negative = parse_number("-1E309");
  EXPECT_EQ(negative.failure, ParseFailure::Overflow);
  EXPECT_EQ(negative.value, -std::numeric_limits<double>::infinity());
  // Digits alone can overflow: 400 of them, no exponent.
  EXPECT_EQ(parse_number(std::string(400, '9')).failure, ParseFailure::Overflow);
  // Overflow is reported before a mark is looked at.
  EXPECT_EQ(parse_number("1E400%").failure, ParseFailure::Overflow);
}

TEST(ParseNumber, FailureTexts) {
  EXPECT_EQ(failure_text(ParseFailure::Overflow), "Overflow");
  EXPECT_EQ(failure_text(ParseFailure::TypeMismatch), "Type mismatch");
  EXPECT_EQ(failure_text(ParseFailure::None), "");
}

// A read beyond the float range is still ok, but fits_single turns false and as_single gives
// infinity of its sign. 3.40282347E38 is above FLT_MAX yet within half a float step of it, and
// fits_single still refuses it, so the check is made on the double value, not after rounding.
TEST(ParseNumber, ValuesBeyondTheSingleRangeAreReported) {
  const ParsedNumber large = parse_number("1E39");
  EXPECT_TRUE(large.ok());
  EXPECT_EQ(large.value, 1e39);
  EXPECT_FALSE(large.fits_single());
  EXPECT_EQ(large.as_single(), std::numeric_limits<float>::infinity());

  const ParsedNumber negative = parse_number("-3.5E38");
  EXPECT_TRUE(negative.ok());
  EXPECT_FALSE(negative.fits_single());
  EXPECT_EQ(negative.as_single(), -std::numeric_limits<float>::infinity());

  const ParsedNumber largest = parse_number("3.4028234663852886E38");
  EXPECT_TRUE(largest.fits_single());
  EXPECT_EQ(largest.as_single(), FLT_MAX);

  const ParsedNumber just_above = parse_number("3.40282347E38");
  EXPECT_TRUE(just_above.ok());
  EXPECT_FALSE(just_above.fits_single());
}

// 16777217 is 2^24 + 1, halfway between 16777216 and 16777218, and the tie goes to the even
// significand; 16777219 likewise goes up to 16777220. An underflow to 0 still fits.
TEST(ParseNumber, AsSingleRoundsToNearest) {
  EXPECT_EQ(parse_number("0.1").as_single(), 0.1f);
  EXPECT_EQ(parse_number("3.14156").as_single(), 3.14156f);
  EXPECT_EQ(parse_number("-2.675").as_single(), -2.675f);
  // 16777217 lies halfway between two singles; nearest-even gives 16777216.
  EXPECT_EQ(parse_number("16777217").as_single(), 16777216.0f);
  EXPECT_EQ(parse_number("16777219").as_single(), 16777220.0f);
  EXPECT_EQ(parse_number("1E-50").as_single(), 0.0f);
  EXPECT_TRUE(parse_number("1E-50").fits_single());
}

// A failed read does not fit whatever its value; empty text reads as 0 and does.
TEST(ParseNumber, FailedReadsDoNotFitASingle) {
  EXPECT_FALSE(parse_number("1.5%").fits_single());
  EXPECT_FALSE(parse_number("1E309").fits_single());
  EXPECT_TRUE(parse_number("1.5").fits_single());
  EXPECT_TRUE(parse_number("").fits_single());
}

// &H reads hexadecimal, and &O or a bare & reads octal, with letters in either case. A digit
// outside the base or a blank ends the number, and no digit gives 0. Marks apply the same ranges
// as for decimals, so &HFFFF% is out of range.
constexpr MarkCase kBasedCases[] = {
    {"&H10", ParseFailure::None, 16},
    {"&hff", ParseFailure::None, 255},
    {"&HFFFF", ParseFailure::None, 65535},        // read plainly, not as -1
    {"  &H1A", ParseFailure::None, 26},
    {"&HFFFFFFFF", ParseFailure::None, 4294967295.0},
    {"&H", ParseFailure::None, 0},
    {"&HG", ParseFailure::None, 0},
    {"&H1 0", ParseFailure::None, 1},              // no blanks inside
    {"&H 10", ParseFailure::None, 0},
    {"&O17", ParseFailure::None, 15},
    {"&o17", ParseFailure::None, 15},
    {"&17", ParseFailure::None, 15},
    {"&18", ParseFailure::None, 1},                // 8 is no octal digit
    {"&9", ParseFailure::None, 0},
    {"&", ParseFailure::None, 0},
    {"&X1", ParseFailure::None, 0},
    {"&-1", ParseFailure::None, 0},
    {"-&H10", ParseFailure::None, 0},              // a sign cannot precede the form
    {"&H10%", ParseFailure::None, 16},
    {"&HFFFF%", ParseFailure::TypeMismatch, 65535},
    {"&HFFFF&", ParseFailure::None, 65535},
    {"&H80000000&", ParseFailure::TypeMismatch, 2147483648.0},
    {"&H10!", ParseFailure::None, 16},
};

TEST(ParseNumber, HexadecimalAndOctalFormsReadPlainly) {
  for (const MarkCase& c : kBasedCases) {
    SCOPED_TRACE("|" + std::string(c.text) + "|");
    const ParsedNumber parsed = parse_number(c.text);
    EXPECT_EQ(parsed.failure, c.failure);
    EXPECT_EQ(parsed.value, c.value);
  }
  // Enough digits overflow here too.
  EXPECT_EQ(parse_number("&H" + std::string(300, 'F')).failure, ParseFailure::Overflow);
}

// A 1 followed by 350 zeros would overflow on its own, yet with E-350 it reads as 1, so the
// dropped digits and the exponent are combined before scaling. 40000 zeros after the point
// underflow to 0 without failing.
TEST(ParseNumber, LongTextsStaySound) {
  const std::string zeros_then_one = "0." + std::string(40000, '0') + "1";
  EXPECT_EQ(parse_number(zeros_then_one).value, 0);
  const std::string blanks_then_number = std::string(32000, ' ') + "7";
  EXPECT_EQ(parse_number(blanks_then_number).value, 7);
  const std::string long_integer = "1" + std::string(300, '0');
  EXPECT_EQ(parse_number(long_integer).value, 1e300);
  const std::string big_mantissa_small_exponent = "1" + std::string(350, '0') + "E-350";
  EXPECT_EQ(parse_number(big_mantissa_small_exponent).value, 1);
}

}  // namespace
}  // namespace zentab

namespace zentab {
namespace {

// parse_single gives the float a screen stores, or nothing for an overflow, a refused mark or a
// value beyond the float range; text without digits still gives 0.
TEST(ParseSingle, GivesTheStoredValueOrNothingForAValueAScreenRefuses) {
  const struct {
    const char* text;
    std::optional<float> expected;
  } cases[] = {
      {"1000", 1000.0f},     {"  -7.5 ", -7.5f}, {"abc", 0.0f},       {"", 0.0f},
      {"0.1", 0.1f},         {"1E38", 1e38f},    {"1E39", std::nullopt}, {"-1E39", std::nullopt},
      {"1E309", std::nullopt}, {"1.5%", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_single(c.text), c.expected) << "|" << c.text << "|";
}

}  // namespace
}  // namespace zentab
