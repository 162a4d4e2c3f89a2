// The one reader of batch values: what it takes and refuses, and that its
// quick way with short plain decimals gives exactly the general reader's
// correctly rounded value.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <bit>
#include <random>
#include <vector>
#include <string>

#include "platform/batch/shortest_number.h"
#include "platform/batch/site_values.h"

namespace zentab {
namespace {

TEST(BatchNumber, TakesOnePlainNumberWithBlanksAround) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"100", 100},   {" 100", 100},   {"\t-8 ", -8},  {"+1e3", 1000}, {".5", 0.5},      {"5.", 5},
      {"-0", -0.0},   {"+-5", {}},     {"-+5", {}},    {"--5", {}},    {"++5", {}},      {"1 000", {}},
      {"", {}},       {"  ", {}},      {".", {}},      {"1e", {}},     {"0x10", {}},     {"inf", {}},
      {"7deg", {}},   {"1.2.3", {}},   {"- 5", {}},    {"1e400", HUGE_VAL},
  };
  for (const auto& c : cases) {
    const std::optional<double> read = read_batch_number(c.text);
    ASSERT_EQ(read.has_value(), c.value.has_value()) << "'" << c.text << "'";
    if (read) {
      EXPECT_EQ(*read, *c.value) << c.text;
      EXPECT_EQ(std::signbit(*read), std::signbit(*c.value)) << c.text;
    }
  }
}

TEST(BatchNumber, ShortDecimalsReadAsTheCorrectlyRoundedValue) {
  std::mt19937_64 random(21);
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 17);
    std::string text = (random() & 1) != 0 ? "-" : "";
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    const std::optional<double> read = read_batch_number(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read, std::strtod(text.c_str(), nullptr)) << text;
  }
}

TEST(SiteValues, MetricValuesAreHeldToTheSameLimits) {
  EXPECT_EQ(read_site_value(SiteValue::Haat, "6096", Units::Metric).value, 6096.0f);
  EXPECT_EQ(read_site_value(SiteValue::Haat, "6097", Units::Metric).error, "the HAAT is at most 6096 m");
  EXPECT_EQ(read_site_value(SiteValue::Distance, "-1", Units::Metric).error, "a distance is more than 0");
  EXPECT_EQ(read_site_value(SiteValue::Tilt, " -15 ").value, -15.0f);
}

TEST(ShortestTextCache, WritesWhatTheShortestFormWrites) {
  // Whole numbers take a way of their own up to 100000; the cache keeps the
  // rest. Every text must be the shortest form's, cached or not.
  ShortestTextCache cache;
  std::mt19937 random(21);
  std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 9999.0f, 10000.0f, -10000.0f, 99999.0f, 100000.0f,
                               1e6f, 0.1f, -8.5f, 44.72136f, 3.4e38f, 1e-45f, 16777216.0f};
  for (int i = 0; i < 20000; ++i) {
    values.push_back(static_cast<float>(static_cast<int>(random() % 300000) - 150000));
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (const float value : values) {
      if (std::isnan(value)) continue;
      std::string text;
      cache.append(text, value);
      EXPECT_EQ(text, shortest_text(value)) << value;
    }
  }
}

}  // namespace
}  // namespace zentab
