// The pattern files that come with the program in data/: every file the
// catalog lists loads, and each looks like the antenna it describes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pattern/catalog_reader.h"
#include "pattern/pattern_loader.h"

namespace zentab {
namespace {

const std::filesystem::path kDataDir = std::filesystem::path(ZENTAB_SOURCE_DIR) / "data";

CatalogList sample_catalog() {
  CatalogList catalog;
  read_catalog_file(kDataDir / kCatalogFileName, catalog);
  return catalog;
}

PatternData load_sample(const std::string& name) {
  PatternData pattern;
  EXPECT_EQ(load_pattern_file(kDataDir / name, pattern), LoadOutcome::Usable) << name;
  return pattern;
}

// The angles at which the pattern is within `db` of its maximum, as the
// first and last such sample of the beam around `centre_deg`.
std::pair<float, float> beam_edges(const PatternData& p, float centre_deg, float db) {
  float low = centre_deg, high = centre_deg;
  for (int i = 0; i <= p.last_index; ++i) {
    if (std::abs(p.angles[i] - centre_deg) < 20 && p.levels[i] <= db) {
      low = std::min(low, p.angles[i]);
      high = std::max(high, p.angles[i]);
    }
  }
  return {low, high};
}

TEST(SampleData, CatalogListsTheTwelvePatternFiles) {
  const CatalogList catalog = sample_catalog();
  ASSERT_EQ(catalog.count(), 12);
  for (int slot = 1; slot <= catalog.count(); ++slot) {
    EXPECT_TRUE(std::filesystem::exists(kDataDir / catalog.entries[slot])) << catalog.entries[slot];
  }
}

TEST(SampleData, LinesEndWithCarriageReturnAndLineFeed) {
  for (const auto& entry : std::filesystem::directory_iterator(kDataDir)) {
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const auto line_feeds = std::count(bytes.begin(), bytes.end(), '\n');
    const auto pairs = [&] {
      std::ptrdiff_t n = 0;
      for (std::size_t i = 1; i < bytes.size(); ++i) n += bytes[i] == '\n' && bytes[i - 1] == '\r';
      return n;
    }();
    EXPECT_GT(line_feeds, 0) << entry.path();
    EXPECT_EQ(pairs, line_feeds) << entry.path();
  }
}

TEST(SampleData, VerticalPatternsPeakAtTheirTiltWithASevenDegreeBeam) {
  const CatalogList catalog = sample_catalog();
  for (int slot = 1; slot <= catalog.count(); ++slot) {
    const std::string& name = catalog.entries[slot];
    if (name[6] != 'V') continue;
    SCOPED_TRACE(name);
    const PatternData p = load_sample(name);
    const float tilt = static_cast<float>(name[1] - '0');
    EXPECT_EQ(p.plane, "V");
    EXPECT_EQ(p.frequency_mhz, 860);
    EXPECT_EQ(p.gain_dbd, 8.5f);
    EXPECT_EQ(p.angles[p.last_index], 360);
    // Sampled at least every degree from 0 to 360.
    for (int i = 1; i <= p.last_index; ++i) EXPECT_LE(p.angles[i] - p.angles[i - 1], 1.0f);
    // The beam points at the tilt below the horizon on both sides of the mast.
    for (const float centre : {tilt, 180 - tilt}) {
      const auto [low, high] = beam_edges(p, centre, 0.01f);
      EXPECT_NEAR((low + high) / 2, centre, 0.5f);
      const auto [low3, high3] = beam_edges(p, centre, 3);
      EXPECT_NEAR(high3 - low3, 7, 1);
    }
    // Well down towards the sky and straight down the mast.
    EXPECT_GT(p.levels[180 * 2 + 90 * 2], 30);  // 270 degrees: straight up
    EXPECT_GT(p.levels[90 * 2], 30);            // 90 degrees: straight down
  }
}

TEST(SampleData, HorizontalPatternsAreRoundWithASmallRipple) {
  const CatalogList catalog = sample_catalog();
  int horizontal = 0;
  for (int slot = 1; slot <= catalog.count(); ++slot) {
    const std::string& name = catalog.entries[slot];
    if (name[6] != 'H') continue;
    ++horizontal;
    SCOPED_TRACE(name);
    const PatternData p = load_sample(name);
    EXPECT_EQ(p.plane, "H");
    EXPECT_EQ(p.last_index, 360);
    const auto [lowest, highest] = std::minmax_element(p.levels.begin(), p.levels.begin() + p.last_index + 1);
    EXPECT_EQ(*lowest, 0);
    EXPECT_GT(*highest, 0.3f);
    EXPECT_LT(*highest, 2);
  }
  EXPECT_EQ(horizontal, 6);
}

TEST(SampleData, DefaultPatternIsTheSixDegreeVerticalPattern) {
  const PatternData default_pattern = load_sample("S6ZENTAB.DAT");
  const PatternData listed = load_sample("S6-512V.860");
  EXPECT_EQ(default_pattern.angles, listed.angles);
  EXPECT_EQ(default_pattern.levels, listed.levels);
  EXPECT_EQ(default_pattern.description_text, "Vertical plane, 6 degrees electrical downtilt");
}

}  // namespace
}  // namespace zentab
