/*
 * Tests two float formatters. format_plain writes a sign position (blank or minus), then up to
 * seven significant digits, then a trailing blank. Fixed form drops the leading 0 before the
 * point, and exponent form is used once fixed form would need more digits. number_text gives the
 * same text without that blank. format_using fills a picture of # digit positions and an optional
 * point, rounding halves away from zero on the float's exact binary value and prefixing % when the
 * value does not fit. Table tests compare exact texts, while the width and sweep tests bound the
 * length of every result.
 */
#include "screen/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace zentab {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct PlainCase {
  float value;
  std::string_view text;
};

constexpr PlainCase kPlainCases[] = {
    {0.0f, " 0 "},
    {1.5f, " 1.5 "},
    {-1.5f, "-1.5 "},
    {-0.25f, "-.25 "},
    {0.5f, " .5 "},
    {0.1f, " .1 "},
    {860.0f, " 860 "},
    {3.14156f, " 3.14156 "},
    {9999999.0f, " 9999999 "},
    {12345678.0f, " 1.234568E+07 "},
    {10000000.0f, " 1E+07 "},
    {0.00000012f, " 1.2E-07 "},
    {1e20f, " 1E+20 "},
};

// Where fixed and exponent forms meet, rounding carries, the extremes.
constexpr PlainCase kMorePlainCases[] = {
    {-0.0f, " 0 "},
    {1500.0f, " 1500 "},
    {0.05f, " .05 "},
    {0.0000001f, " .0000001 "},      // p = -7: still fixed
    {0.00000001f, " 1E-08 "},
    {0.0000012f, " .0000012 "},
    {0.00000123f, " 1.23E-06 "},     // seven decimals would not hold it
    {1234567.0f, " 1234567 "},
    {123456.7f, " 123456.7 "},
    {9999999.5f, " 1E+07 "},         // 9999999.5 rounds up to 10000000
    {99999992.0f, " 9.999999E+07 "},
    {99999999.0f, " 1E+08 "},         // the nearest single is 100000000
    {16777216.0f, " 1.677722E+07 "},
    {-12345678.0f, "-1.234568E+07 "},
    {2.675f, " 2.675 "},
    {0.125f, " .125 "},
    {1.0f / 3.0f, " .3333333 "},
    {2.0f / 3.0f, " .6666667 "},
    {-100.0f, "-100 "},
    {FLT_MAX, " 3.402823E+38 "},
    {-FLT_MAX, "-3.402823E+38 "},
    {FLT_MIN, " 1.175494E-38 "},
    {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
    {kInfinity, " INF "},
    {-kInfinity, "-INF "},
};

TEST(FormatPlain, Examples) {
  for (const PlainCase& c : kPlainCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(format_plain(c.value), c.text);
  }
}

TEST(FormatPlain, MoreExamples) {
  for (const PlainCase& c : kMorePlainCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(format_plain(c.value), c.text);
  }
}

// -kNaN only flips the sign bit, and NaN is shown with a blank sign either way.
TEST(FormatPlain, NotANumber) {
  EXPECT_EQ(format_plain(kNaN), " NAN ");
  EXPECT_EQ(format_plain(-kNaN), " NAN ");
  EXPECT_EQ(number_text(kNaN), " NAN");
}

TEST(NumberText, IsThePlainTextWithoutTheBlank) {
  EXPECT_EQ(number_text(1.5f), " 1.5");
  EXPECT_EQ(number_text(-1.5f), "-1.5");
  EXPECT_EQ(number_text(-kInfinity), "-INF");
  for (const PlainCase& c : kPlainCases) {
    EXPECT_EQ(number_text(c.value) + " ", format_plain(c.value));
  }
}

// One value and its expected text through each of four pictures, named by the field comments.
struct UsingCase {
  float value;
  std::string_view four_two;  // "####.##"
  std::string_view four;      // "####"
  std::string_view three_two; // "###.##"
  std::string_view two;       // "##"
};

constexpr UsingCase kUsingCases[] = {
    {0.0f, "   0.00", "   0", "  0.00", " 0"},
    {0.125f, "   0.13", "   0", "  0.13", " 0"},
    {0.5f, "   0.50", "   1", "  0.50", " 1"},
    {2.5f, "   2.50", "   3", "  2.50", " 3"},
    {2.675f, "   2.67", "   3", "  2.67", " 3"},
    {12.345f, "  12.35", "  12", " 12.35", "12"},
    {-0.001f, "  -0.00", "  -0", " -0.00", "-0"},
    {-2.5f, "  -2.50", "  -3", " -2.50", "-3"},
    {-12.5f, " -12.50", " -13", "-12.50", "%-13"},
    {100.0f, " 100.00", " 100", "100.00", "%100"},
    {-123.4f, "-123.40", "-123", "%-123.40", "%-123"},
    {1500.0f, "1500.00", "1500", "%1500.00", "%1500"},
    {9999.996f, "%10000.00", "%10000", "%10000.00", "%10000"},
    {12345678.0f, "%12345678.00", "%12345678", "% 12.35E+06", "% 1E+07"},
    {123456789.0f, "% 123.46E+06", "% 123E+06", "% 12.35E+07", "% 1E+08"},
};

// Signed zero, the edges of each form and the widest fields.
constexpr UsingCase kMoreUsingCases[] = {
    {-0.0f, "   0.00", "   0", "  0.00", " 0"},
    {0.004f, "   0.00", "   0", "  0.00", " 0"},
    {0.005f, "   0.00", "   0", "  0.00", " 0"},   // 0.005f is 0.00499999988...
    {0.015f, "   0.01", "   0", "  0.01", " 0"},   // 0.015f is 0.0149999996...
    {0.375f, "   0.38", "   0", "  0.38", " 0"},   // exactly half
    {0.49f, "   0.49", "   0", "  0.49", " 0"},
    {-0.5f, "  -0.50", "  -1", " -0.50", "-1"},
    {-0.4f, "  -0.40", "  -0", " -0.40", "-0"},
    {1.005f, "   1.00", "   1", "  1.00", " 1"},   // 1.00499999523...
    {99.995f, " 100.00", " 100", "100.00", "%100"}, // 99.9950027...
    {99.5f, "  99.50", " 100", " 99.50", "%100"},
    {-9.5f, "  -9.50", " -10", " -9.50", "%-10"},
    {999.995f, " 999.99", "1000", "999.99", "%1000"},  // 999.994995...
    {999.996f, "1000.00", "1000", "%1000.00", "%1000"},
    {-999.996f, "%-1000.00", "%-1000", "%-1000.00", "%-1000"},
    {99999.0f, "%99999.00", "%99999", "%99999.00", "%99999"},
    {999999.0f, "%999999.00", "%999999", "%999999.00", "%999999"},
    {-99999.0f, "%-99999.00", "%-99999", "%-99999.00", "%-99999"},
    {-999999.0f, "%-999999.00", "%-999999", "%-999999.00", "%-1E+06"},
    {9999999.0f, "%9999999.00", "%9999999", "%9999999.00", "% 1E+07"},
    {1234567.0f, "%1234567.00", "%1234567", "%1234567.00", "% 1E+06"},
    {-9999999.0f, "%-9999999.00", "%-9999999", "%-10.00E+06", "%-1E+07"},
    {99999999.0f, "% 100.00E+06", "% 100E+06", "% 10.00E+07", "% 1E+08"},
    {-1234567.0f, "%-1234567.00", "%-1234567", "%-12.35E+05", "%-1E+06"},
    {-12345678.0f, "%-123.46E+05", "%-123E+05", "%-12.35E+06", "%-1E+07"},
    {1e10f, "% 100.00E+08", "% 100E+08", "% 10.00E+09", "% 1E+10"},
    {FLT_MAX, "% 340.28E+36", "% 340E+36", "% 34.03E+37", "% 3E+38"},
    {-FLT_MAX, "%-340.28E+36", "%-340E+36", "%-34.03E+37", "%-3E+38"},
    {std::numeric_limits<float>::denorm_min(), "   0.00", "   0", "  0.00", " 0"},
    {-std::numeric_limits<float>::denorm_min(), "  -0.00", "  -0", " -0.00", "-0"},
};

// Runs one row through all four pictures; the trace names the value of a failing row.
void expect_using_row(const UsingCase& c) {
  SCOPED_TRACE(c.value);
  EXPECT_EQ(format_using("####.##", c.value), c.four_two);
  EXPECT_EQ(format_using("####", c.value), c.four);
  EXPECT_EQ(format_using("###.##", c.value), c.three_two);
  EXPECT_EQ(format_using("##", c.value), c.two);
}

TEST(FormatUsing, Examples) {
  for (const UsingCase& c : kUsingCases) expect_using_row(c);
}

TEST(FormatUsing, MoreExamples) {
  for (const UsingCase& c : kMoreUsingCases) expect_using_row(c);
}

// Non-finite values always overflow: % and the sign position come before INF or NAN, and blanks
// pad the text, % included, to the picture's width, never below five characters.
TEST(FormatUsing, NotFinite) {
  const UsingCase rows[] = {
      {kInfinity, "% INF  ", "% INF", "% INF ", "% INF"},
      {-kInfinity, "%-INF  ", "%-INF", "%-INF ", "%-INF"},
      {kNaN, "% NAN  ", "% NAN", "% NAN ", "% NAN"},
      {-kNaN, "% NAN  ", "% NAN", "% NAN ", "% NAN"},
  };
  for (const UsingCase& c : rows) expect_using_row(c);
  EXPECT_EQ(format_using("#######.####", kInfinity), "% INF       ");
}

// The exact decimal expansion shows through a long enough picture.
TEST(FormatUsing, ShowsTheExactValue) {
  EXPECT_EQ(format_using("#.###########################", 0.1f), "0.100000001490116119384765625");
  EXPECT_EQ(format_using("#.######################", 2.675f), "2.6749999523162841796875");
  EXPECT_EQ(format_using("#.###", 0.125f), "0.125");
  EXPECT_EQ(format_using("#######################################", FLT_MAX),
            "340282346638528859811704183484516925440");
  // 2^-149 has 105 significant digits after 44 zeros.
  const std::string smallest = format_using("#." + std::string(149, '#'), std::numeric_limits<float>::denorm_min());
  // "0." plus 44 zeros plus nine digits is 55 characters. 2^−149 needs exactly 149 decimals, so
  // the text is 151 long and, like every negative power of two, ends in 5.
  EXPECT_EQ(smallest.substr(0, 55), "0." + std::string(44, '0') + "140129846");
  EXPECT_EQ(smallest.back(), '5');
  EXPECT_EQ(smallest.size(), 151u);
  // More decimals than the value has are zeros.
  EXPECT_EQ(format_using("#.##########", 0.5f), "0.5000000000");
}

// Halves are rounded away from zero on the exact value, unlike printf.
TEST(FormatUsing, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(format_using("#.##", 0.125f), "0.13");
  EXPECT_EQ(format_using("#.##", -0.125f), "-.13");  // the sign takes the only position
  EXPECT_EQ(format_using("##.##", -0.125f), "-0.13");
  EXPECT_EQ(format_using("#.#", 0.25f), "0.3");
  EXPECT_EQ(format_using("#.#", 0.75f), "0.8");
  EXPECT_EQ(format_using("##", 1.5f), " 2");
  EXPECT_EQ(format_using("##", 3.5f), " 4");
  // "-5" takes two of the three positions, so one blank leads.
  EXPECT_EQ(format_using("###", -4.5f), " -5");
  // 0.125 is exact as a double too, so the different 0.12 comes from the C library's rounding rule
  // alone, not from the stored value.
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.2f", 0.125);
  EXPECT_STREQ(printed, "0.12");  // what the C library would have shown
}

// A value without room gets %, as when "#" cannot hold both the sign and the digit of −1. Without
// integer positions, 0.5 drops its leading 0 but 1.5 overflows. An empty picture shows zero as
// empty text, while 5 overflows to %5 and 123456 to exponent form.
TEST(FormatUsing, OtherPictures) {
  EXPECT_EQ(format_using("#", 7.0f), "7");
  EXPECT_EQ(format_using("#", 0.4f), "0");
  EXPECT_EQ(format_using("#", -1.0f), "%-1");
  EXPECT_EQ(format_using("#.##", 3.14159f), "3.14");
  EXPECT_EQ(format_using("######", 42.0f), "    42");
  EXPECT_EQ(format_using(".##", 0.5f), ".50");       // no room for the "0"
  EXPECT_EQ(format_using(".##", 1.5f), "%1.50");
  EXPECT_EQ(format_using(".##", -0.5f), "%-.50");
  EXPECT_EQ(format_using("##.", 5.0f), " 5.");       // a point with no decimals
  EXPECT_EQ(format_using("Total ##.#", 5.25f), " 5.3");   // other characters ignored
  EXPECT_EQ(format_using("", 0.0f), "");
  EXPECT_EQ(format_using("", 5.0f), "%5");
  EXPECT_EQ(format_using("", 123456.0f), "% 1E+05");
  EXPECT_EQ(format_using("#", 123456.0f), "% 1E+05");
  EXPECT_EQ(format_using("#.##", 123456.0f), "% .12E+06");
  EXPECT_EQ(format_using("#.", 123456.0f), "% 1.E+05");
  EXPECT_EQ(format_using("##.#.#", 1.25f), " 1.25");  // a second point is ignored, its "#" still count
}

// No field is wider than the longest form of its picture.
TEST(FormatUsing, WidestFields) {
  struct Widest {
    std::string_view pattern;
    std::size_t width;
  };
  // Each limit is the picture's width plus five, for the % and four more characters: 7 + 5 = 12
  // for "####.##".
  constexpr Widest kWidest[] = {{"####.##", 12}, {"####", 9}, {"###.##", 11}, {"##", 7}};
  const float probes[] = {0.0f, -0.001f, 9999.996f, -9999.996f, -999999.9f, -9999999.0f, 99999999.0f,
                          -99999999.0f, 999999.99f, FLT_MAX, -FLT_MAX, kInfinity, -kInfinity, kNaN};
  for (const Widest& w : kWidest) {
    for (float value : probes) {
      SCOPED_TRACE(std::string(w.pattern) + " " + std::to_string(value));
      EXPECT_LE(format_using(w.pattern, value).size(), w.width);
    }
  }
  // These two probes reach the limit exactly, as "%-9999999.00" and "%-99999".
  EXPECT_EQ(format_using("####.##", -9999999.0f).size(), 12u);
  EXPECT_EQ(format_using("##", -99999.0f).size(), 7u);
}

// Every single in a sweep of bit patterns formats soundly.
TEST(FormatPlain, SweepStaysWithinFourteenCharacters) {
  // Steps of 0x7FFF cover 131075 patterns spread over normals, subnormals and NaNs of both signs.
  // The counter is 64-bit because a 32-bit one would always satisfy bits <= 0xFFFFFFFF, and the
  // loop would never end.
  for (std::uint64_t bits = 0; bits <= 0xFFFF'FFFFu; bits += 0x0000'7FFFu) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const std::string text = format_plain(value);
    // The longest plain text is 14 characters, as in "-3.402823E+38 ": the sign, eight mantissa
    // characters, four exponent characters and the blank. ASSERT stops at the first bad pattern
    // instead of reporting thousands.
    ASSERT_LE(text.size(), 14u) << text;
    ASSERT_EQ(text.back(), ' ');
    ASSERT_LE(format_using("####.##", value).size(), 12u);
  }
}

}  // namespace
}  // namespace zentab
