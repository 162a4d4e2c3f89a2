#pragma once

// What every pattern a maker's-format reader accepts must satisfy, whatever
// bytes it came from: both planes become closed traces within the arrays
// with levels from 0 to 40, the samples are sorted with each angle once, the
// measured tilt lies in front of the antenna and a stated tilt within -90 to
// 90 degrees; a refusal always says why.

#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "pattern/maker_pattern.h"
#include "pattern/pattern_loader.h"

namespace zentab::fuzz {

inline void check(bool condition) {
  if (!condition) std::abort();
}

inline void check_trace(const PatternData& data) {
  check(data.last_index >= 1 && data.last_index < kPatternSlots);
  check(data.angles.at(static_cast<std::size_t>(data.last_index)) == 360);
  for (int slot = 0; slot <= data.last_index; ++slot) {
    const float level = data.levels.at(static_cast<std::size_t>(slot));
    check(level >= 0 && level <= kLowestLevelDb);
  }
}

inline void check_samples(const std::vector<MakerSample>& samples, int file_lines) {
  check(!samples.empty() && static_cast<int>(samples.size()) <= kMaxPatternSamples);
  check(static_cast<int>(samples.size()) <= file_lines);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    check(samples[i].angle_deg >= 0 && samples[i].angle_deg < 360);
    check(samples[i].loss_db >= 0 && std::isfinite(samples[i].loss_db));
    if (i > 0) check(samples[i - 1].angle_deg < samples[i].angle_deg);
  }
}

inline void check_read(const MakerRead& read) {
  if (!read.pattern) {
    check(!read.error.empty() && read.line >= 0);
    return;
  }
  const MakerPattern& pattern = *read.pattern;
  check_samples(pattern.vertical, pattern.vertical_lines);
  check_samples(pattern.horizontal, pattern.horizontal_lines);
  check_trace(maker_pattern_data(pattern, PatternPlane::Vertical));
  check_trace(maker_pattern_data(pattern, PatternPlane::Horizontal));
  const MakerMeasures measures = measure_maker_pattern(pattern);
  check(std::isfinite(measures.tilt_deg) && std::fabs(measures.tilt_deg) <= 90);
  if (measures.stated_tilt_deg) check(std::fabs(*measures.stated_tilt_deg) <= 90);
  if (measures.beamwidth_deg) check(std::isfinite(*measures.beamwidth_deg) && *measures.beamwidth_deg >= 0);
  if (pattern.frequency_max_mhz) check(pattern.frequency_mhz && *pattern.frequency_mhz < *pattern.frequency_max_mhz);
}

}  // namespace zentab::fuzz
