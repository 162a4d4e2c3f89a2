// The page's shortest digits (printf and strtof) against std::to_chars,
// which the batch commands use: both must write every value alike.

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/batch/shortest_number.h"

namespace zentab {
namespace {

std::string by_to_chars(float value) {
  char buffer[32];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end.ptr);
}

float from_bits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(ShortestTextByPrintf, SpecialAndEdgeValuesMatchToChars) {
  const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 9999.0f, 0.93083f, 44.72136f, 1.89375f, 123456792.0f,
                          1e20f, 1.5e-7f, 0.001f, 100000.0f, 1234567.0f, 12345678.0f, FLT_MAX, -FLT_MAX,
                          FLT_MIN, FLT_TRUE_MIN, 3.14156f, 0.1f, 1e-5f, 2e-5f, 5e22f, 16777216.0f};
  for (const float value : values) EXPECT_EQ(shortest_text_by_printf(value), by_to_chars(value)) << value;
  EXPECT_EQ(shortest_text_by_printf(INFINITY), "inf");
  EXPECT_EQ(shortest_text_by_printf(-INFINITY), "-inf");
}

// Every 12289th bit pattern covers all exponents and many mantissas of both signs.
TEST(ShortestTextByPrintf, SpreadOfAllFloatsMatchesToChars) {
  int compared = 0;
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 12289) {
    const float value = from_bits(static_cast<std::uint32_t>(bits));
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(shortest_text_by_printf(value), by_to_chars(value)) << "bits " << bits;
    ++compared;
  }
  EXPECT_GT(compared, 300000);
}

}  // namespace
}  // namespace zentab
