#pragma once

// The inverse question: which beamtilt puts a chosen ray at a given distance.
// It inverts exactly the computation that calc and the screens use (the same
// pi, the same single-precision steps), so the coverage at the tilt it finds
// puts the ray at the distance as closely as a single-precision tilt can.

#include <optional>

#include "planning/receiver_height.h"
#include "session/coverage_types.h"

namespace zentab {

enum class AimRay { Upper, Lobe, Lower };

struct AimRequest {
  float haat_ft = 0;
  float beamwidth_deg = 0;
  float distance_mi = 0;
  AimRay ray = AimRay::Upper;  // the -3 dB edge: the usual planning rule
  float rx_height_ft = 0;
};

// The distances the ray can be put at with a beamtilt the site entry accepts
// (-15 to 1 degrees), no farther than the radio horizon and no nearer than
// straight down.
struct AimReach {
  float nearest_mi = 0;
  float farthest_mi = 0;
  float steepest_tilt_deg = 0;  // the tilt that gives nearest_mi
  float shallowest_tilt_deg = 0;  // the tilt that gives farthest_mi
};

struct AimAnswer {
  std::optional<float> tilt_deg;  // nothing when the distance is out of reach
  CoverageResult coverage;        // at that tilt (zeros when out of reach)
  AimReach reach;
};

// The ray's distance in the coverage result, in miles (the radio horizon for
// a ray that does not come down before it).
float aimed_ray_mi(const CoverageResult& coverage, AimRay ray);

AimAnswer aim_beamtilt(const AimRequest& request, float pi);

}  // namespace zentab
