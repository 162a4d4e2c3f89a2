// The keyword values as makers write them: each spelling read to its value,
// or refused with its reason, never a figure the text does not give.

#include "pattern/formats/keyword_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zentab {
namespace {

struct FrequencyCase {
  const char* text;
  std::optional<float> low_mhz;  // nothing: refused
  std::optional<float> high_mhz;
};

const FrequencyCase kFrequencies[] = {
    {"900", 900.0f, std::nullopt},
    {"860 MHz", 860.0f, std::nullopt},
    {"2.437 GHz", 2437.0f, std::nullopt},  // not 2.437 MHz
    {"2.437GHz", 2437.0f, std::nullopt},
    {"850000 kHz", 850.0f, std::nullopt},
    {"851000000 Hz", 851.0f, std::nullopt},
    {"806-896", 806.0f, 896.0f},
    {"806 - 896 MHz", 806.0f, 896.0f},
    {"5.15\xE2\x80\x93" "5.87 GHz", 5150.0f, 5870.0f},  // en dash
    {"5.15\xE2\x80\x94" "5.87 ghz", 5150.0f, 5870.0f},  // em dash, lower case
    {"896-806", 806.0f, 896.0f},                        // the low end first
    {"900-900", 900.0f, std::nullopt},
    {"900 MHz band", 900.0f, std::nullopt},
    {"806 to 896 MHz", 806.0f, 896.0f},
    {"2.4 (GHz)", 2400.0f, std::nullopt},
    {"2437 (2.4 GHz band)", 2437.0f, std::nullopt},
    {"high", std::nullopt, std::nullopt},
    {"806-", std::nullopt, std::nullopt},
    {"-900", std::nullopt, std::nullopt},
    // Numbers that run on, whose leading digits alone would be another value.
    {"0x10", std::nullopt, std::nullopt},
    {"806,5", std::nullopt, std::nullopt},
    {"1.2.3 GHz", std::nullopt, std::nullopt},
    {"800-0x10 GHz", std::nullopt, std::nullopt},
    // A number, but beyond what a single holds once in MHz.
    {"800-1e38 GHz", std::nullopt, std::nullopt},
    {"1e36 GHz", std::nullopt, std::nullopt},
};

TEST(FrequencyValue, UnitsAndRangesAsMakersWriteThem) {
  for (const FrequencyCase& c : kFrequencies) {
    const FrequencyValue read = read_frequency_value(c.text, "FREQUENCY");
    EXPECT_EQ(read.low_mhz, c.low_mhz) << c.text;
    EXPECT_EQ(read.high_mhz, c.high_mhz) << c.text;
    EXPECT_EQ(read.error.empty(), c.low_mhz.has_value()) << c.text;
  }
  EXPECT_EQ(read_frequency_value("high", "FREQUENCY").error, "FREQUENCY needs a frequency, not 'high'");
}

struct GainCase {
  const char* text;
  std::optional<float> dbd;
};

const GainCase kGains[] = {
    {"12", 12.0f},
    {"10 dBd", 10.0f},
    {"12.15 dBi", 10.0f},
    {"12.15 dBi (typ)", 10.0f},  // not taken as dBd for the note after it
    {"12.15dBi", 10.0f},
    {"15.6 DBI", 13.45f},
    {"14.5 (dBi)", 12.35f},
    {"15 @ 850 MHz", 15.0f},
    {"10 dBd, 12.15 dBi", 10.0f},  // the first unit said
    {"-3 dBi", -5.15f},
    {"high", std::nullopt},
    {"0x10 dBi", std::nullopt},  // not 0 dBi
    {"10,5 dBi", std::nullopt},  // not 10 dBi
    {"10.5.1", std::nullopt},
};

TEST(GainValue, DbdUnlessDbiIsSaid) {
  for (const GainCase& c : kGains) {
    const GainValue read = read_gain_value(c.text, "GAIN");
    ASSERT_EQ(read.dbd.has_value(), c.dbd.has_value()) << c.text;
    if (c.dbd) {
      EXPECT_FLOAT_EQ(*read.dbd, *c.dbd) << c.text;
    }
  }
}

struct TiltCase {
  const char* text;
  std::optional<float> down_deg;
  const char* error;  // empty when read
};

const TiltCase kTilts[] = {
    {"2", 2.0f, ""},
    {"ELECTRICAL 6", 6.0f, ""},
    {"electrical 6", 6.0f, ""},
    {"6-Deg Electrical", 6.0f, ""},
    {"T6", 6.0f, ""},
    {"6T", 6.0f, ""},
    {"ELECTRICAL 6 degrees", 6.0f, ""},
    {"6\xC2\xB0", 6.0f, ""},
    {"-2", -2.0f, ""},  // an uptilt
    {"MECHANICAL", std::nullopt, ""},
    {"NONE", std::nullopt, ""},
    {"", std::nullopt, ""},
    {"90", 90.0f, ""},
    {"ELECTRICAL 110", std::nullopt, "TILT 'ELECTRICAL 110' lies outside -90 to 90 degrees"},
    {"-91", std::nullopt, "TILT '-91' lies outside -90 to 90 degrees"},
    {"6 8", std::nullopt, "TILT '6 8' states more than one tilt"},
    {"steep", std::nullopt, "TILT needs a tilt in degrees, not 'steep'"},
    {"6X", std::nullopt, "TILT needs a tilt in degrees, not '6X'"},
};

TEST(TiltValue, SpellingsOfMakersAndTheRangeOfATilt) {
  for (const TiltCase& c : kTilts) {
    const TiltValue read = read_tilt_value(c.text, "TILT");
    EXPECT_EQ(read.down_deg, c.down_deg) << c.text;
    EXPECT_EQ(read.error, c.error) << c.text;
  }
}

TEST(TiltValue, ASecondKeywordMayRepeatTheTiltButNotChangeIt) {
  std::optional<float> stated;
  int line = 0;
  EXPECT_EQ(keep_stated_tilt("ELECTRICAL", "TILT", 2, stated, line), "");
  EXPECT_FALSE(stated);
  EXPECT_EQ(keep_stated_tilt("6", "ELECTRICAL_TILT", 3, stated, line), "");
  EXPECT_EQ(keep_stated_tilt("T6", "E_TILT", 4, stated, line), "");
  EXPECT_EQ(keep_stated_tilt("8", "TILT", 5, stated, line), "TILT states another tilt than line 4");
  EXPECT_EQ(stated, 6.0f);
}

}  // namespace
}  // namespace zentab
