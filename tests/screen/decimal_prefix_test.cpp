/*
 * Table-driven tests for read_decimal_prefix, which returns the number at the start of a text and
 * how many characters it took, or nothing. An optional minus sign, digits, a point and an exponent
 * are read, but an exponent only when digits follow it. Values too large for a double give
 * infinity. A plus sign, a leading blank, a lone point and the word "inf" give nothing.
 */
#include "screen/decimal_prefix.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace zentab {
namespace {

struct PrefixCase {
  const char* name;
  const char* text;
  // Number of leading characters consumed, for example 6 for "-1.5e3" in "-1.5e3dB".
  std::optional<double> value;  // nothing: no number starts the text
  std::size_t length;
};

class DecimalPrefixReads : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(DecimalPrefixReads, TheNumberAtTheStart) {
  const PrefixCase& c = GetParam();
  const std::optional<DecimalPrefix> read = read_decimal_prefix(c.text);
  ASSERT_EQ(read.has_value(), c.value.has_value());
  if (!read) return;
  // Exact equality: "0.1" must give the same double as the literal 0.1.
  EXPECT_EQ(read->value, *c.value);
  EXPECT_EQ(read->length, c.length);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalPrefixReads,
    ::testing::Values(PrefixCase{"Integer", "12", 12, 2},
                      PrefixCase{"EverythingAndAUnit", "-1.5e3dB", -1500, 6},
                      PrefixCase{"LeadingPoint", ".25", 0.25, 3},
                      PrefixCase{"TrailingPoint", "5.", 5, 2},
                      PrefixCase{"ExponentWithoutDigitsIsNotRead", "1e+", 1, 1},
                      PrefixCase{"HexadecimalStopsAtItsX", "0x10", 0, 1},
                      PrefixCase{"CorrectlyRounded", "0.1", 0.1, 3},
                      PrefixCase{"BeyondTheDoubleRange", "1e999", kInfinity, 5},
                      PrefixCase{"PointAlone", ".", std::nullopt, 0},
                      PrefixCase{"MinusAlone", "-x", std::nullopt, 0},
                      PrefixCase{"PlusSign", "+1", std::nullopt, 0},
                      PrefixCase{"LeadingBlank", " 1", std::nullopt, 0},
                      PrefixCase{"Infinity", "inf", std::nullopt, 0},
                      PrefixCase{"Empty", "", std::nullopt, 0}),
    [](const ::testing::TestParamInfo<PrefixCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentab
