#pragma once

// What a loaded pattern measures: its strongest sample and the width of the
// beam around it, where the level has fallen by 3 dB.

#include <optional>

#include "session/pattern_data.h"

namespace zentab {

struct PatternPeak {
  int slot = 0;
  float angle_deg = 0;
  float level_db = 0;  // dB below the reference: the least of the samples
};

// The sample of least level among slots 0..last_index, the first of equals;
// nothing when the pattern has no samples.
std::optional<PatternPeak> strongest_sample(const PatternData& pattern);

// The angle between the two points on either side of the peak where the
// level is 3 dB below the peak's, each found by linear interpolation in dB
// between the samples that straddle it. The samples are taken as one closed
// trace (the closing sample at 360 degrees repeats the first); nothing when
// the level never falls 3 dB on one side.
std::optional<float> half_power_beamwidth(const PatternData& pattern, const PatternPeak& peak);

}  // namespace zentab
