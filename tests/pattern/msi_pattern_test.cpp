// The shared plain-text pattern format: hand-written files of each kind a
// maker may write, what they measure (worked out by hand in the comments),
// and the refusal of files that are not whole.

#include "pattern/msi_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pattern/pattern_loader.h"
#include "pattern/fixture_files.h"
#include "pattern/formats/refused_case.h"

namespace zentab {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(ZENTAB_SOURCE_DIR) / "tests/pattern/msi";

struct MeasureCase {
  const char* file;
  const char* model_text;
  float gain_dbd;
  float tilt_deg;
  float beamwidth_deg;
  float front_to_back_db;
};

// The vertical block of most fixtures peaks at 6 degrees down between
// losses of 0.75 dB at 5 and 7 (the parabola's vertex is 6). Its -3 dB
// points: from 5 (0.75) towards 3 (4): 5 - 2 x 2.25/3.25 = 3.6154; from 7
// (0.75) towards 9 (5): 7 + 2 x 2.25/4.25 = 8.0588; width 4.4434.
const MeasureCase kMeasures[] = {
    {"downtilt_sidelobe.msi", "ZENTAB SAMPLES KRN-900 TEST PANEL", 15.0f, -6.0f, 4.4434f, 25.0f},
    {"gain_dbi.pln", "KRN-900 DBI", 15.0f, -6.0f, 4.4434f, 25.0f},
    {"negative_losses.msi", "KRN-900 NEGATIVE", 15.0f, -6.0f, 4.4434f, 25.0f},
    {"lf_tabs.msi", "KRN-900 UNIX", 15.0f, -6.0f, 4.4434f, 25.0f},
    // TILT ELECTRICAL 4 is stated, but the samples peak at 6 down: the beam wins.
    {"tilt_electrical.msi", "KRN-900 TILT", 15.0f, -6.0f, 4.4434f, 25.0f},
    // Parabola through (1, 0.25), (2, 0), (4, 2): vertex at 1.8. The -3 dB
    // points: 4 + 6 x (3 - 2)/(6 - 2) = 5.5, and 0 - 60 x (3 - 1)/(25 - 1) = -5
    // (the block wraps from 0 to 300); width 10.5. Front to back: the loss
    // at 180, 15 x 60/120 + 15 x 60/120 = 15, less 0.
    {"name_alone.msi", "KRN-700 NAME ALONE", 10.0f, -1.8f, 10.5f, 15.0f},
};

class MsiMeasures : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MsiMeasures, TiltAndBeamwidthAsWorkedOutByHand) {
  const MeasureCase& c = GetParam();
  const MsiRead read = read_msi_file(kFixtures / c.file);
  ASSERT_TRUE(read.pattern) << "line " << read.line << ": " << read.error;
  const PatternData data = msi_pattern_data(*read.pattern, PatternPlane::Vertical);
  EXPECT_EQ(data.model_text, c.model_text);
  EXPECT_NEAR(data.gain_dbd, c.gain_dbd, 1e-4);
  const zentab::MsiMeasures measures = measure_msi_pattern(*read.pattern);
  EXPECT_NEAR(measures.tilt_deg, c.tilt_deg, 0.05);
  ASSERT_TRUE(measures.beamwidth_deg);
  EXPECT_NEAR(*measures.beamwidth_deg, c.beamwidth_deg, 0.05);
  ASSERT_TRUE(measures.front_to_back_db);
  EXPECT_NEAR(*measures.front_to_back_db, c.front_to_back_db, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MsiMeasures, ::testing::ValuesIn(kMeasures), [](const auto& info) {
  std::string name = info.param.file;
  return name.substr(0, name.find('.'));
});

TEST(MsiPatternData, BlocksBecomeClosedTracesInThePlotsOrientation) {
  const MsiRead read = read_msi_file(kFixtures / "downtilt_sidelobe.msi");
  ASSERT_TRUE(read.pattern);
  EXPECT_EQ(read.pattern->polarization, "VERTICAL");
  EXPECT_EQ(read.pattern->v_width_deg, 4.5f);
  const PatternData v = msi_pattern_data(*read.pattern, PatternPlane::Vertical);
  EXPECT_EQ(v.plane, "V");
  EXPECT_EQ(v.description_text, "Hand-written: main beam 6 degrees down, a sidelobe at 20");
  EXPECT_EQ(v.frequency_mhz, 900);
  ASSERT_EQ(v.last_index, 13);
  EXPECT_EQ(v.sample(3), (PatternSample{6, 0}));
  EXPECT_EQ(v.sample(13), (PatternSample{360, 12}));  // closed with the first level
  const PatternData h = msi_pattern_data(*read.pattern, PatternPlane::Horizontal);
  EXPECT_EQ(h.plane, "H");
  ASSERT_EQ(h.last_index, 4);
  EXPECT_EQ(h.sample(2), (PatternSample{180, 25}));
}

TEST(MsiPatternData, LossesBeyondFortyAreClipped) {
  const MsiRead read = read_msi_text("NAME X\nHORIZONTAL 1\n0 0\nVERTICAL 2\n0 0\n90 55\n");
  ASSERT_TRUE(read.pattern) << read.error;
  EXPECT_EQ(msi_pattern_data(*read.pattern, PatternPlane::Vertical).levels[1], 40);
  EXPECT_EQ(read.pattern->other_keywords.size(), 0u);
}

TEST(MsiPatternData, UnknownKeywordsAreKeptAndIgnored) {
  const MsiRead read = read_msi_text("Name X\nMOUNTING Pole\nELECTRICAL_TILT 3\nHORIZONTAL 1\n0 0\nVERTICAL 1\n0 0");
  ASSERT_TRUE(read.pattern) << read.error;
  ASSERT_EQ(read.pattern->other_keywords.size(), 1u);
  EXPECT_EQ(read.pattern->other_keywords[0].first, "MOUNTING");
  EXPECT_EQ(read.pattern->other_keywords[0].second, "Pole");
  EXPECT_EQ(read.pattern->tilt_deg, 3.0f);
}

const std::string kHeader = "NAME X\r\nGAIN 10\r\n";
const std::string kHorizontal = "HORIZONTAL 2\r\n0 0\r\n180 20\r\n";

const testing::RefusedCase kBadFiles[] = {
    {"MissingVertical", kHeader + kHorizontal, 0, "has no VERTICAL block"},
    {"MissingHorizontal", kHeader + "VERTICAL 1\r\n0 0\r\n", 0, "has no HORIZONTAL block"},
    {"ShortBlock", kHeader + kHorizontal + "VERTICAL 3\r\n0 0\r\n90 10\r\n", 6, "the VERTICAL block has 2 of its 3 lines"},
    {"BlockCutByKeyword", kHeader + "HORIZONTAL 3\r\n0 0\r\nVERTICAL 1\r\n0 0\r\n", 5,
     "the HORIZONTAL block has 1 of its 3 lines"},
    {"NonNumericLoss", kHeader + kHorizontal + "VERTICAL 2\r\n0 0\r\n90 ten\r\n", 8, "'90 ten' is not an angle and a loss"},
    {"NonNumericAngle", kHeader + "HORIZONTAL 1\r\nzero 0\r\n", 4, "'zero 0' is not an angle and a loss"},
    {"ClosingSampleWithAnotherLoss", kHeader + kHorizontal + "VERTICAL 2\r\n0 0\r\n360 10\r\n", 8,
     "angle 360 is the direction of angle 0 on line 7 with another loss"},
    {"AngleBelowMinus180", kHeader + kHorizontal + "VERTICAL 1\r\n-200 0\r\n", 7, "angle -200 is outside -180 to 360"},
    {"HeaderWithoutCountOrLines", kHeader + "HORIZONTAL many\r\n", 3, "the HORIZONTAL block has no lines"},
    {"CountBelowOne", kHeader + "HORIZONTAL 0\r\n", 3, "HORIZONTAL needs the number of its lines, 1 to 3000"},
    {"TooManySamples", kHeader + "HORIZONTAL 3001\r\n", 3, "HORIZONTAL needs the number of its lines, 1 to 3000"},
    {"BadGain", "NAME X\r\nGAIN high\r\n", 2, "GAIN needs a number, not 'high'"},
    {"SecondBlock", kHeader + kHorizontal + kHorizontal, 6, "a second HORIZONTAL block (the first is on line 3)"},
    {"Empty", "", 0, "has no HORIZONTAL block"},
};

// Shapes this reader once refused and common readers take: now read, to
// these samples.
TEST(MsiFormerlyRefused, UnsortedWrappedAndNamelessFilesAreRead) {
  const struct {
    const char* name;
    std::string text;
    std::vector<MsiSample> vertical;
  } cases[] = {
      {"AnglesOutOfOrder", kHeader + kHorizontal + "VERTICAL 3\r\n0 0\r\n90 10\r\n45 3\r\n", {{0, 0}, {45, 3}, {90, 10}}},
      {"AngleOf360RepeatingZero", kHeader + kHorizontal + "VERTICAL 2\r\n0 0\r\n360 0\r\n", {{0, 0}}},
      {"NegativeAngle", kHeader + kHorizontal + "VERTICAL 2\r\n-5 0\r\n5 3\r\n", {{5, 3}, {355, 0}}},
      {"NameAloneThenBlocks", "X\r\n" + kHorizontal + "VERTICAL 1\r\n0 0\r\n", {{0, 0}}},
  };
  for (const auto& c : cases) {
    const MsiRead read = read_msi_text(c.text);
    ASSERT_TRUE(read.pattern) << c.name << ": line " << read.line << ": " << read.error;
    EXPECT_EQ(read.pattern->vertical, c.vertical) << c.name;
  }
}

using MsiBadFiles = testing::RefusedBy<read_msi_text>;

TEST_P(MsiBadFiles, AreRefusedWithLineAndReason) { expect_refusal(); }

INSTANTIATE_TEST_SUITE_P(Cases, MsiBadFiles, ::testing::ValuesIn(kBadFiles), testing::refused_case_name);

TEST(MsiFiles, HugeAndBinaryFilesAreRefusedBeforeParsing) {
  testing::FixtureDir dir;
  const std::filesystem::path huge = dir.path() / "huge.msi";
  std::ofstream(huge) << "NAME X\n" << std::string(kLargestMsiFile, ' ');
  EXPECT_EQ(read_msi_file(huge).error, "is larger than 1 MiB");
  const std::filesystem::path binary = dir.path() / "binary.pln";
  std::ofstream(binary, std::ios::binary) << std::string("NAME X\n\x01\x02\x00\xff", 11);
  EXPECT_EQ(read_msi_file(binary).error, "is not a text file (a control byte on line 2)");
  EXPECT_EQ(read_msi_file(dir.path() / "missing.msi").error, "cannot be opened (No such file or directory)");
  std::filesystem::create_directory(dir.path() / "folder.msi");
  EXPECT_EQ(read_msi_file(dir.path() / "folder.msi").error, "is not a regular file");
}

TEST(MsiFiles, NamesEndingMsiOrPlnInAnyCase) {
  EXPECT_TRUE(is_msi_file_name("a/b/ANT.MSI"));
  EXPECT_TRUE(is_msi_file_name("ant.Pln"));
  EXPECT_FALSE(is_msi_file_name("S6-512V.860"));
  EXPECT_FALSE(is_msi_file_name("msi"));
}

// The generator writes each sample antenna in both formats: the shared
// format's vertical block holds the same levels at whole degrees.
TEST(MsiSampleFiles, AgreeWithTheProgramsOwnFiles) {
  const std::filesystem::path data = std::filesystem::path(ZENTAB_SOURCE_DIR) / "data";
  for (int tilt = 3; tilt <= 8; ++tilt) {
    const std::string t = std::to_string(tilt);
    const MsiRead read = read_msi_file(data / ("S" + t + "-512.msi"));
    ASSERT_TRUE(read.pattern) << read.error;
    EXPECT_EQ(read.pattern->tilt_deg, static_cast<float>(tilt));
    EXPECT_EQ(read.pattern->vertical.size(), 360u);
    EXPECT_EQ(read.pattern->horizontal.size(), 360u);
    auto own = std::make_unique<PatternData>();
    ASSERT_EQ(load_pattern_file(data / ("S" + t + "-512V.860"), *own), LoadOutcome::Usable);
    for (const MsiSample& sample : read.pattern->vertical) {
      const int slot = static_cast<int>(sample.angle_deg * 2);  // the own file has half-degree steps
      EXPECT_EQ(own->angles[static_cast<std::size_t>(slot)], sample.angle_deg);
      EXPECT_NEAR(own->levels[static_cast<std::size_t>(slot)], std::min(sample.loss_db, 40.0f), 0.006) << sample.angle_deg;
    }
    // The dipoles' own pattern lifts the array's beam a little above the
    // tilt the file states (as the generator prints): less than 0.1 degree.
    const zentab::MsiMeasures measures = measure_msi_pattern(*read.pattern);
    EXPECT_EQ(measures.stated_tilt_deg, -static_cast<float>(tilt));
    EXPECT_NEAR(measures.tilt_deg, -static_cast<float>(tilt), 0.1);
    EXPECT_FALSE(tilts_disagree(measures));
    ASSERT_TRUE(measures.beamwidth_deg);
    EXPECT_NEAR(*measures.beamwidth_deg, *read.pattern->v_width_deg, 0.3);
  }
}

}  // namespace
}  // namespace zentab
