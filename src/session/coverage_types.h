#pragma once

namespace zentab {

// The three site values of a coverage request.
struct SiteInputs {
  float haat_ft = 0;
  float beamwidth_deg = 0;
  float beamtilt_deg = 0;
  friend bool operator==(const SiteInputs&, const SiteInputs&) = default;
};

// What the flat-earth geometry gives for one SiteInputs.
struct CoverageResult {
  float radio_horizon_mi = 0;
  float lower_point_mi = 0;
  float major_lobe_mi = 0;
  float upper_point_ft = 0;  // exactly kAboveHorizonFt when the upper ray misses the ground
  float upper_point_mi = 0;
  float lobe_to_horizon_deg = 0;
  friend bool operator==(const CoverageResult&, const CoverageResult&) = default;
};

inline constexpr float kAboveHorizonFt = 9999.0f;

// Whether the upper -3 dB ray meets the ground before the radio horizon.
inline bool upper_point_within_horizon(const CoverageResult& coverage) {
  return coverage.upper_point_ft != kAboveHorizonFt && coverage.upper_point_mi < coverage.radio_horizon_mi;
}

}  // namespace zentab
