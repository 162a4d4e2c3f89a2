// The NSMA/TIA antenna data format, from hand-written files: elevations grow
// above the horizon, so a beam 6 degrees below it lies at -6 and measures a
// tilt of -6; each case either reads the values the file gives or names the
// line and cause of its refusal.

#include "pattern/formats/nsma_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "pattern/formats/refused_case.h"

namespace zentab {
namespace {

const std::string kHeader =
    "REVNUM:,NSMA WG16.99.050,\n"  // 1
    "ANTMAN:,HAND MADE,\n"         // 2
    "MODNUM:,HM-6,\n"              // 3
    "DESCR1:,Beam 6 degrees down,\n"
    "LOWFRQ:,806,\n"  // 5
    "HGHFRQ:,896,\n"
    "GUNITS:,DBD/DBR,\n"  // 7
    "MDGAIN:,12,\n"
    "ELTILT:,6,\n";  // 9

// Lines 10 to 19.
const std::string kAzimuth =
    "PATCUT:,AZ,\n"
    "POLARI:,V/V,\n"
    "NUPOIN:,6,\n"
    "FSTLST:,-180,180,\n"
    "-180,-25,\n"
    "-90,-10,\n"
    "0,0,\n"
    "45,-3,\n"
    "90,-10,\n"
    "180,-25,\n";

// Lines 20 to 32: the peak at -6 between equal values at -7 and -5.
const std::string kElevation =
    "PATCUT:,EL,\n"
    "POLARI:,V/V,\n"
    "NUPOIN:,9,\n"
    "FSTLST:,-90,180,\n"
    "-90,-25,\n"
    "-20,-20,\n"
    "-7,-0.75,\n"
    "-6,0,\n"
    "-5,-0.75,\n"
    "0,-3,\n"
    "10,-12,\n"
    "90,-25,\n"
    "180,-30,\n";

const std::string kEnd = "ENDFIL:,EOF,\n";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The cut with every value raised by `db`, as a file in dBi would hold it.
std::string raised(const std::string& cut, float db) {
  std::string result;
  std::size_t start = 0;
  while (start < cut.size()) {
    const std::size_t end = cut.find('\n', start);
    const std::string line = cut.substr(start, end - start);
    start = end + 1;
    if (line.find(':') != std::string::npos) {
      result += line + "\n";
      continue;
    }
    const std::size_t comma = line.find(',');
    const float value = std::stof(line.substr(comma + 1));
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value + db));
    result += line.substr(0, comma + 1) + text + ",\n";
  }
  return result;
}

std::string with_line_ends(const std::string& text, const std::string& end) {
  std::string result;
  for (const char c : text) result += c == '\n' ? end : std::string(1, c);
  return result;
}

TEST(NsmaReader, AHandMadeFileWithItsBeamSixDegreesDownMeasuresMinusSix) {
  const MakerRead read = read_nsma_text(kHeader + kAzimuth + kElevation + kEnd);
  ASSERT_TRUE(read.pattern) << "line " << read.line << ": " << read.error;
  const MakerPattern& p = *read.pattern;
  EXPECT_EQ(p.make, "HAND MADE");
  EXPECT_EQ(p.name, "HM-6");
  EXPECT_EQ(p.comment, "Beam 6 degrees down");
  EXPECT_EQ(p.frequency_mhz, 806.0f);
  EXPECT_EQ(p.frequency_max_mhz, 896.0f);
  EXPECT_EQ(p.gain_dbd, 12.0f);
  EXPECT_EQ(p.tilt_deg, 6.0f);
  EXPECT_EQ(p.polarization, "V/V");
  const MakerMeasures measures = measure_maker_pattern(p);
  EXPECT_EQ(measures.tilt_deg, -6.0f);
  EXPECT_EQ(measures.stated_tilt_deg, -6.0f);
  EXPECT_FALSE(tilts_disagree(measures));
  // Elevation e is the program's angle -e below the horizon: -6 is 6 down,
  // +10 lies at 350, -90 straight down at 90; 180 looks back along the horizon.
  ASSERT_EQ(p.vertical.size(), 9u);
  EXPECT_EQ(p.vertical_lines, 9);
  EXPECT_EQ(p.vertical[0], (MakerSample{0, 3}));
  EXPECT_EQ(p.vertical[2], (MakerSample{6, 0}));
  EXPECT_EQ(p.vertical[5], (MakerSample{90, 25}));
  EXPECT_EQ(p.vertical[6], (MakerSample{180, 30}));
  EXPECT_EQ(p.vertical[8], (MakerSample{350, 12}));
  // Azimuths go clockwise; 180 repeats -180 and is dropped.
  ASSERT_EQ(p.horizontal.size(), 5u);
  EXPECT_EQ(p.horizontal_lines, 6);
  EXPECT_EQ(p.horizontal[1], (MakerSample{45, 3}));
  EXPECT_EQ(p.horizontal[3], (MakerSample{180, 25}));
  EXPECT_EQ(measures.front_to_back_db, 25.0f);
}

struct AcceptedCase {
  const char* name;
  std::string text;
  std::optional<float> gain_dbd;
};

const AcceptedCase kAccepted[] = {
    {"CrLf", with_line_ends(kHeader + kAzimuth + kElevation + kEnd, "\r\n"), 12.0f},
    {"CrOnly", with_line_ends(kHeader + kAzimuth + kElevation + kEnd, "\r"), 12.0f},
    {"ByteOrderMark", "\xEF\xBB\xBF" + kHeader + kAzimuth + kElevation + kEnd, 12.0f},
    {"LowerCaseRecordsWithoutFinalCommas",
     replaced(replaced(kHeader, "GUNITS:,DBD/DBR,", "gunits:,dbd/dbr"), "MDGAIN:,12,", "mdgain: , 12") + kAzimuth +
         kElevation + kEnd,
     12.0f},
    {"GainInDbi", replaced(replaced(kHeader, "DBD/DBR", "DBI/DBR"), "MDGAIN:,12,", "MDGAIN:,14.15,") + kAzimuth +
                      kElevation + kEnd,
     12.0f},
    // Values in dBi are made relative to the strongest of their cut.
    {"ValuesInDbi", replaced(kHeader, "DBD/DBR", "DBI/DBI") + raised(kAzimuth, 14) + raised(kElevation, 14.15f) + kEnd,
     12.0f - 2.15f},
    {"OneUnitForBoth", replaced(kHeader, "DBD/DBR", "DBD") + kAzimuth + kElevation + kEnd, 12.0f},
    {"NupointsSpelledOut", replaced(kHeader + kAzimuth, "NUPOIN:,6,", "NUPOINTS:,6,") + kElevation + kEnd, 12.0f},
    {"HAndVCuts", replaced(kHeader + kAzimuth, "PATCUT:,AZ,", "PATCUT:,H,") + replaced(kElevation, "PATCUT:,EL,", "PATCUT:,V,") + kEnd,
     12.0f},
    {"CrossPolarCutPassedOver",
     kHeader + replaced(replaced(kElevation, "POLARI:,V/V,", "POLARI:,V/H,"), "-6,0,", "-6,-10,") + kAzimuth +
         kElevation + kEnd,
     12.0f},
    {"NoEndRecord", kHeader + kAzimuth + kElevation, 12.0f},
    {"AnythingAfterTheEndRecord", kHeader + kAzimuth + kElevation + kEnd + "not a record\n", 12.0f},
    {"EmptyRecords", replaced(kHeader, "HGHFRQ:,896,", "HGHFRQ:,\nELWIDT:,\nNUMCUT:,") + kAzimuth + kElevation + kEnd,
     12.0f},
    {"NoGain", replaced(kHeader, "MDGAIN:,12,\n", "") + kAzimuth + kElevation + kEnd, std::nullopt},
};

class NsmaAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(NsmaAccepted, ReadsTheSameBeam) {
  const AcceptedCase& c = GetParam();
  const MakerRead read = read_nsma_text(c.text);
  ASSERT_TRUE(read.pattern) << "line " << read.line << ": " << read.error;
  ASSERT_EQ(read.pattern->gain_dbd.has_value(), c.gain_dbd.has_value());
  if (c.gain_dbd) {
    EXPECT_FLOAT_EQ(*read.pattern->gain_dbd, *c.gain_dbd);
  }
  EXPECT_EQ(read.pattern->frequency_mhz, 806.0f);
  ASSERT_EQ(read.pattern->vertical.size(), 9u);
  EXPECT_EQ(read.pattern->vertical[2], (MakerSample{6, 0}));
  EXPECT_EQ(read.pattern->vertical[6], (MakerSample{180, 30}));
  EXPECT_EQ(read.pattern->horizontal[1], (MakerSample{45, 3}));
  EXPECT_EQ(measure_maker_pattern(*read.pattern).tilt_deg, -6.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, NsmaAccepted, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

const testing::RefusedCase kRefused[] = {
    {"FewerLinesThanNupoin", kHeader + replaced(kAzimuth, "NUPOIN:,6,", "NUPOIN:,7,") + kElevation + kEnd, 20,
     "the cut of line 10 has 6 of its 7 lines"},
    {"MoreLinesThanNupoin", kHeader + replaced(kAzimuth, "NUPOIN:,6,", "NUPOIN:,5,") + kElevation + kEnd, 19,
     "the cut of line 10 has more lines than its NUPOIN 5"},
    {"FstlstDisagrees", kHeader + replaced(kAzimuth, "FSTLST:,-180,180,", "FSTLST:,-179,180,") + kElevation + kEnd, 13,
     "FSTLST does not match the first and last angle of the cut of line 10 (-180, 180)"},
    {"NoUnits", replaced(kHeader, "GUNITS:,DBD/DBR,\n", "") + kAzimuth + kElevation + kEnd, 9,
     "no GUNITS record before the cuts says the unit of their values"},
    {"UnknownUnits", replaced(kHeader, "DBD/DBR", "DB/PERCENT") + kAzimuth + kElevation + kEnd, 7,
     "GUNITS needs units such as DBD/DBR or DBI/DBI, not 'DB/PERCENT'"},
    {"LinearValues", replaced(kHeader, "DBD/DBR", "DBD/LIN") + kAzimuth + kElevation + kEnd, 7,
     "GUNITS 'DBD/LIN': values in LIN are not read, since the format leaves open whether they are ratios of power or "
     "of field"},
    {"GainInRelativeUnits", replaced(kHeader, "DBD/DBR", "DBR/DBR") + kAzimuth + kElevation + kEnd, 8,
     "MDGAIN needs GUNITS to give its unit as DBD or DBI"},
    {"GainInHexadecimal", replaced(kHeader, "MDGAIN:,12,", "MDGAIN:,0x0C,") + kAzimuth + kElevation + kEnd, 8,
     "MDGAIN needs a number, not '0x0C'"},
    {"TiltBeyondNinety", replaced(kHeader, "ELTILT:,6,", "ELTILT:,100,") + kAzimuth + kElevation + kEnd, 9,
     "ELTILT '100' lies outside -90 to 90 degrees"},
    // The strongest elevation is 170: above the horizon on the far side.
    {"PeakBehindTheAntenna", kHeader + kAzimuth + replaced(replaced(replaced(kElevation, "-6,0,", "-6,-1,"), "180,-30,", "170,0,"), "-90,180,", "-90,170,") + kEnd,
     20, "the VERTICAL block's strongest direction lies behind the antenna"},
    {"SameAngleTwice", kHeader + kAzimuth + replaced(kElevation, "-5,-0.75,", "-6,-0.75,") + kEnd, 28,
     "angle -6 is the direction of angle -6 on line 27 with another loss"},
    {"NumcutDisagrees", kHeader + "NUMCUT:,3,\n" + kAzimuth + kElevation + kEnd, 10, "NUMCUT says 3 cuts, the file has 2"},
    {"NoElevationCut", kHeader + kAzimuth + kEnd, 0, "has no co-polar EL (vertical) cut"},
    {"OnlyACrossPolarElevationCut", kHeader + kAzimuth + replaced(kElevation, "V/V", "V/H") + kEnd, 0,
     "has no co-polar EL (vertical) cut"},
    {"PointBeforeTheFirstCut", kHeader + "0,0,\n" + kAzimuth + kElevation + kEnd, 10,
     "'0,0,' stands before the first PATCUT"},
    {"ValueNotANumber", kHeader + replaced(kAzimuth, "45,-3,", "45,low,") + kElevation + kEnd, 17,
     "'45,low,' is not an angle and a value"},
    {"HeaderRecordInsideACut", kHeader + kAzimuth + "MDGAIN:,3,\n" + kElevation + kEnd, 20,
     "MDGAIN inside the cut of line 10"},
};

using NsmaRefused = testing::RefusedBy<read_nsma_text>;

TEST_P(NsmaRefused, NamesTheLineAndTheCause) { expect_refusal(); }

INSTANTIATE_TEST_SUITE_P(Cases, NsmaRefused, ::testing::ValuesIn(kRefused), testing::refused_case_name);

// The example in data/, computed from the model of the sample antennas,
// holds the same beam as their shared-format file.
TEST(NsmaSampleFile, AgreesWithTheSharedFormatFileOfTheSameAntenna) {
  const std::filesystem::path data = std::filesystem::path(ZENTAB_SOURCE_DIR) / "data";
  const MakerRead nsma = read_maker_pattern_file(data / "S6-512.adf");
  const MakerRead msi = read_maker_pattern_file(data / "S6-512.msi");
  ASSERT_TRUE(nsma.pattern) << "line " << nsma.line << ": " << nsma.error;
  ASSERT_TRUE(msi.pattern) << msi.error;
  EXPECT_EQ(nsma.pattern->vertical, msi.pattern->vertical);
  EXPECT_EQ(nsma.pattern->horizontal, msi.pattern->horizontal);
  EXPECT_EQ(nsma.pattern->gain_dbd, msi.pattern->gain_dbd);
  EXPECT_EQ(measure_maker_pattern(*nsma.pattern).tilt_deg, measure_maker_pattern(*msi.pattern).tilt_deg);
}

}  // namespace
}  // namespace zentab
