#pragma once

// The relative signal along the ground from the foot of the tower outwards,
// from an antenna's real vertical pattern: at each ground distance, the
// pattern's gain at that point's depression angle less the path loss,
// normalised so that the strongest point is 0 dB.

#include <optional>
#include <string>
#include <vector>

#include "session/coverage_types.h"
#include "session/pattern_data.h"

namespace zentab {

enum class PathLoss {
  FreeSpace,   // 20 log10 of the slant distance
  PlaneEarth,  // 40 log10 of the slant distance
};

struct ProfileRequest {
  float haat_ft = 0;
  float rx_height_ft = 0;
  // Mechanical downtilt added by turning the pattern (negative = down).
  float mechanical_tilt_deg = 0;
  // How far to go; 0 for the radio horizon (antenna's plus receiver's).
  float to_mi = 0;
  // Spacing of the points; 0 for a round step giving about 200 of them.
  float step_mi = 0;
  PathLoss loss = PathLoss::FreeSpace;
  // For comparison with calc: the pattern's own (electrical) tilt and its
  // beamwidth; with a beamwidth the profile carries calc's distances at the
  // electrical plus the mechanical tilt.
  float pattern_tilt_deg = 0;
  std::optional<float> beamwidth_deg;
};

struct ProfilePoint {
  float distance_mi = 0;
  float depression_deg = 0;  // below the horizontal, seen from the antenna
  float level_db = 0;        // relative to the strongest point: 0 or less
};

// A point on the profile and its level (marks are found between the points,
// so they do not depend on the step).
struct ProfileMark {
  float distance_mi = 0;
  float level_db = 0;
};

struct ProfileMarks {
  ProfileMark peak;
  // The first distance on each side of the peak where the level has fallen
  // by 3 or 10 dB; nothing when it does not fall that far within the range.
  std::optional<ProfileMark> minus3_near, minus3_far;
  std::optional<ProfileMark> minus10_near, minus10_far;
  // Local minima of the level between the foot of the tower and the peak.
  std::vector<ProfileMark> nulls;
};

struct GroundProfile {
  float to_mi = 0;
  float step_mi = 0;
  std::vector<ProfilePoint> points;  // 0, step, 2 step, ... and to_mi itself
  ProfileMarks marks;
  std::optional<CoverageResult> calc;  // when the request gives a beamwidth
};

// The vertical pattern's gain at an angle below the horizon (pattern angles:
// 0 along the horizon, growing below it), in dB relative to the reference
// (0 or less), interpolated in dB between the samples of the closed trace.
float pattern_gain_db(const PatternData& vertical, double angle_below_horizon_deg);

// A round spacing (1, 2 or 5 times a power of ten) that cuts `span` into
// about `about_points` steps, for a default step in any unit.
float round_step(float span, int about_points);

// Whether the request can be drawn: HAAT above the receiver, a distance and a
// step that are positive (or 0 for their defaults) and not more than 100000
// points. The reason, or nothing.
std::optional<std::string> profile_request_refusal(const ProfileRequest& request);

// The profile of a vertical pattern with at least one sample; the request
// must pass profile_request_refusal.
GroundProfile compute_ground_profile(const PatternData& vertical, const ProfileRequest& request, float pi);

}  // namespace zentab
