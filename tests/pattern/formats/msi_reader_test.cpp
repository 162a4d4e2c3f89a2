// The shared plain-text format as files really come: each case a few
// hand-written lines in a shape that makers or planning tools publish, and
// what the reader makes of it: the values read, or the refusal with its line.

#include "pattern/formats/msi_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pattern/formats/refused_case.h"

namespace zentab {
namespace {

// A beam 6 degrees down between equal losses at 5 and 7: the samples
// measure a tilt of -6 however the block is written.
const std::string kHorizontal = "HORIZONTAL 4\n0 0\n90 10\n180 25\n270 10\n";
const std::string kVertical = "VERTICAL 5\n0 3\n5 0.75\n6 0\n7 0.75\n90 20\n";
const std::string kHeader = "NAME ANT\nFREQUENCY 900\nGAIN 10\n";

std::string with_line_ends(std::string text, const std::string& end) {
  std::string result;
  for (const char c : text) result += c == '\n' ? end : std::string(1, c);
  return result;
}

struct Read {
  std::string name = "ANT";
  std::optional<float> frequency_mhz = 900.0f;
  std::optional<float> frequency_max_mhz;
  std::optional<float> gain_dbd = 10.0f;
  std::optional<float> tilt_deg;  // as stated, positive down
  int horizontal_samples = 4;
  int vertical_samples = 5;
  int vertical_lines = 5;
};

struct AcceptedCase {
  const char* name;
  std::string text;
  Read read;
};

Read with_frequency(float low, std::optional<float> high) {
  Read read;
  read.frequency_mhz = low;
  read.frequency_max_mhz = high;
  return read;
}

Read with_gain(float gain_dbd) {
  Read read;
  read.gain_dbd = gain_dbd;
  return read;
}

Read with_tilt(float tilt_deg) {
  Read read;
  read.tilt_deg = tilt_deg;
  return read;
}

Read named_alone() {
  Read read;
  read.frequency_mhz.reset();
  read.gain_dbd.reset();
  return read;
}

Read with_vertical(int samples, int lines) {
  Read read;
  read.vertical_samples = samples;
  read.vertical_lines = lines;
  return read;
}

const AcceptedCase kAccepted[] = {
    {"Clean", kHeader + kHorizontal + kVertical, {}},
    {"ByteOrderMarkBeforeName", "\xEF\xBB\xBF" + kHeader + kHorizontal + kVertical, {}},
    {"ByteOrderMarkBeforeFrequency", "\xEF\xBB\xBF" "FREQUENCY 900\nNAME ANT\nGAIN 10\n" + kHorizontal + kVertical, {}},
    {"CrLf", with_line_ends(kHeader + kHorizontal + kVertical, "\r\n"), {}},
    {"CrOnly", with_line_ends(kHeader + kHorizontal + kVertical, "\r"), {}},
    {"LowerCaseKeywords", "name ANT\nFrequency 900\ngain 10\nhorizontal 4\n0 0\n90 10\n180 25\n270 10\n" + kVertical, {}},
    {"BlankLines", "\n\n" + kHeader + "\n" + kHorizontal + "\n\nVERTICAL 5\n0 3\n5 0.75\n\n6 0\n7 0.75\n90 20\n\n", {}},
    {"NotesAfterValues", kHeader + kHorizontal + "VERTICAL 5\n0 3 dB\n5 0.75 dB\n6 0 peak\n7 0.75\n90 20\n", {}},
    {"FrequencyInGigahertz", "NAME ANT\nFREQUENCY 0.9 GHz\nGAIN 10\n" + kHorizontal + kVertical, {}},
    {"FrequencyRange", "NAME ANT\nFREQUENCY 806-896\nGAIN 10\n" + kHorizontal + kVertical, with_frequency(806, 896)},
    {"FrequencyRangeWithDash", "NAME ANT\nFREQUENCY 5.15\xE2\x80\x93" "5.87 GHz\nGAIN 10\n" + kHorizontal + kVertical,
     with_frequency(5150, 5870)},
    {"GainInDbiWithNote", "NAME ANT\nFREQUENCY 900\nGAIN 12.15 dBi (typ)\n" + kHorizontal + kVertical, with_gain(10)},
    {"GainWithFrequencyNote", "NAME ANT\nFREQUENCY 900\nGAIN 10 @ 850 MHz\n" + kHorizontal + kVertical, with_gain(10)},
    {"ElectricalTiltKeyword", kHeader + "ELECTRICAL_TILT 6\n" + kHorizontal + kVertical, with_tilt(6)},
    {"ETiltKeyword", kHeader + "E_TILT T6\n" + kHorizontal + kVertical, with_tilt(6)},
    {"TiltWordsAfterNumber", kHeader + "TILT 6-Deg Electrical\n" + kHorizontal + kVertical, with_tilt(6)},
    {"TiltMechanicalStatesNone", kHeader + "TILT MECHANICAL\n" + kHorizontal + kVertical, {}},
    {"ExtraTokensAfterCounts", kHeader + "HORIZONTAL 4 0\n0 0\n90 10\n180 25\n270 10\nVERTICAL 5 DEG\n0 3\n5 0.75\n6 0\n7 0.75\n90 20\n", {}},
    {"HeadersWithoutCounts", kHeader + "HORIZONTAL\n0 0\n90 10\n180 25\n270 10\nVERTICAL\n0 3\n5 0.75\n6 0\n7 0.75\n90 20\nCOMMENT after\n", {}},
    // -180 becomes 180 and -90 270; 180 repeats -180 and is dropped.
    {"AnglesFromMinus180To180", kHeader + kHorizontal + "VERTICAL 7\n-180 20\n-90 20\n0 3\n5 0.75\n6 0\n7 0.75\n180 20\n",
     with_vertical(6, 7)},
    {"AnglesFrom0To360", kHeader + kHorizontal + "VERTICAL 6\n0 3\n5 0.75\n6 0\n7 0.75\n90 20\n360 3\n", with_vertical(5, 6)},
    {"UnsortedAngles", kHeader + kHorizontal + "VERTICAL 5\n90 20\n6 0\n0 3\n7 0.75\n5 0.75\n", {}},
    {"NegativeLosses", kHeader + kHorizontal + "VERTICAL 5\n0 -3\n5 -0.75\n6 0\n7 -0.75\n90 -20\n", {}},
    {"KeywordsWithoutValues", kHeader + "TILT\nV_WIDTH\nGAIN\n" + kHorizontal + kVertical, {}},
    {"NameAloneThenBlocks", "ANT\n" + kHorizontal + kVertical, named_alone()},
};

class MsiAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(MsiAccepted, ReadsTheValuesTheFileGives) {
  const AcceptedCase& c = GetParam();
  const MakerRead read = read_msi_text(c.text);
  ASSERT_TRUE(read.pattern) << "line " << read.line << ": " << read.error;
  const MakerPattern& p = *read.pattern;
  EXPECT_EQ(p.name, c.read.name);
  EXPECT_EQ(p.frequency_mhz, c.read.frequency_mhz);
  EXPECT_EQ(p.frequency_max_mhz, c.read.frequency_max_mhz);
  ASSERT_EQ(p.gain_dbd.has_value(), c.read.gain_dbd.has_value());
  if (p.gain_dbd) {
    EXPECT_FLOAT_EQ(*p.gain_dbd, *c.read.gain_dbd);
  }
  EXPECT_EQ(p.tilt_deg, c.read.tilt_deg);
  EXPECT_EQ(p.horizontal.size(), static_cast<std::size_t>(c.read.horizontal_samples));
  EXPECT_EQ(p.vertical.size(), static_cast<std::size_t>(c.read.vertical_samples));
  EXPECT_EQ(p.vertical_lines, c.read.vertical_lines);
  EXPECT_EQ(p.horizontal_lines, 4);
  // Whatever the order and range of the angles, the samples run from 0 up.
  for (std::size_t i = 1; i < p.vertical.size(); ++i) EXPECT_LT(p.vertical[i - 1].angle_deg, p.vertical[i].angle_deg);
  EXPECT_EQ(p.vertical.front(), (MakerSample{0, 3}));
  EXPECT_EQ(p.horizontal[2], (MakerSample{180, 25}));
  EXPECT_EQ(measure_maker_pattern(p).tilt_deg, -6.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MsiAccepted, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

const testing::RefusedCase kRefused[] = {
    {"StatedTiltBeyondNinety", kHeader + "TILT ELECTRICAL 110\n" + kHorizontal + kVertical, 4,
     "TILT 'ELECTRICAL 110' lies outside -90 to 90 degrees"},
    {"TwoTiltsThatDiffer", kHeader + "TILT 2\nELECTRICAL_TILT 6\n" + kHorizontal + kVertical, 5,
     "ELECTRICAL_TILT states another tilt than line 4"},
    {"PeakBehindTheAntenna", "NAME ANT\n" + kHorizontal + "VERTICAL 4\n0 20\n90 20\n160 0\n270 20\n", 7,
     "the VERTICAL block's strongest direction lies behind the antenna"},
    // The count is smaller than the block: the rest is not taken for keywords.
    {"MoreLinesThanTheCount", "NAME ANT\nHORIZONTAL 2\n0 0\n90 10\n180 25\n270 10\n" + kVertical, 5,
     "the HORIZONTAL block has more lines than its 2"},
    {"FewerLinesThanTheCount", "NAME ANT\nHORIZONTAL 5\n0 0\n90 10\n180 25\n270 10\n" + kVertical, 7,
     "the HORIZONTAL block has 4 of its 5 lines"},
    {"SameAngleTwiceWithTwoLosses", "NAME ANT\n" + kHorizontal + "VERTICAL 3\n0 3\n6 0\n6 1\n", 10,
     "angle 6 is the direction of angle 6 on line 9 with another loss"},
    {"ClosingSampleWithAnotherLoss", "NAME ANT\n" + kHorizontal + "VERTICAL 3\n0 3\n6 0\n360 4\n", 10,
     "angle 360 is the direction of angle 0 on line 8 with another loss"},
    {"AngleBeyond360", "NAME ANT\n" + kHorizontal + "VERTICAL 2\n0 3\n400 0\n", 9, "angle 400 is outside -180 to 360"},
    {"LossNotANumber", "NAME ANT\n" + kHorizontal + "VERTICAL 2\n0 3\n6 high\n", 9, "'6 high' is not an angle and a loss"},
    {"FrequencyNotANumber", "NAME ANT\nFREQUENCY UHF\n" + kHorizontal + kVertical, 2,
     "FREQUENCY needs a frequency, not 'UHF'"},
    {"WidthInHexadecimal", "NAME ANT\nV_WIDTH 0x10\n" + kHorizontal + kVertical, 2, "V_WIDTH needs a number, not '0x10'"},
    // A block without a count once ended quietly at a sample it could not
    // read, and the samples after it were kept as keywords.
    {"UnreadableSampleInABlockWithoutACount", "NAME ANT\nHORIZONTAL\n0 0\n90 10\nnan 3\n180 25\n" + kVertical, 5,
     "'nan 3' is not an angle and a loss"},
    {"HexadecimalAngleInABlockWithoutACount", "NAME ANT\nHORIZONTAL\n0 0\n0x5A 10\n180 25\n" + kVertical, 4,
     "'0x5A 10' is not an angle and a loss"},
    {"SamplesAfterAWordInABlockWithoutACount", "NAME ANT\nHORIZONTAL\n0 0\nninety 10\n180 25\n" + kVertical, 5,
     "'180 25' stands outside the HORIZONTAL and VERTICAL blocks"},
    {"SampleAfterAKeywordAfterTheBlocks", kHeader + kHorizontal + kVertical + "COMMENT late\n-90 20\n", 16,
     "'-90 20' stands outside the HORIZONTAL and VERTICAL blocks"},
    {"NoVerticalBlock", kHeader + kHorizontal, 0, "has no VERTICAL block"},
};

using MsiRefused = testing::RefusedBy<read_msi_text>;

TEST_P(MsiRefused, NamesTheLineAndTheCause) { expect_refusal(); }

INSTANTIATE_TEST_SUITE_P(Cases, MsiRefused, ::testing::ValuesIn(kRefused), testing::refused_case_name);

// A count of 180 before 360 lines was read as 180 samples and the rest as
// unknown keywords: the plot and the front-to-back ratio were then wrong.
TEST(MsiBlockCount, ACountShorterThanTheBlockIsNeverTakenAsAWholeBlock) {
  std::string text = "NAME ANT\nHORIZONTAL 180\n";
  for (int angle = 0; angle < 360; ++angle) text += std::to_string(angle) + " " + (angle == 180 ? "25" : "1") + "\n";
  text += kVertical;
  const MakerRead read = read_msi_text(text);
  EXPECT_FALSE(read.pattern);
  EXPECT_EQ(read.line, 183);
}

}  // namespace
}  // namespace zentab
