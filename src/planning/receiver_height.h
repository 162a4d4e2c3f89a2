#pragma once

// Coverage for a receiver above the ground: the rays are followed down to the
// receiver's height instead of to the ground, and the radio horizon becomes
// the sum of the antenna's and the receiver's horizons. A receiver height of
// 0 gives exactly what compute_coverage gives.

#include "session/coverage_types.h"

namespace zentab {

// What a coverage request with a receiver height takes; heights in feet.
struct PlanningSite {
  SiteInputs site;
  float rx_height_ft = 0;
  friend bool operator==(const PlanningSite&, const PlanningSite&) = default;
};

// Whether a receiver height can be used with the site: 0 or more, and below
// the antenna (both heights in the same unit).
bool receiver_height_usable(float haat, float rx_height);

// Each ray's distance is where it descends to the receiver's height:
// (HAAT - rx) over the tangent of its depression; the major lobe's is
// (HAAT - rx) over the sine of the tilt, as the geometry takes it; the radio
// horizon is sqrt(2 HAAT) + sqrt(2 rx) miles; the lobe's angle to the horizon
// is the antenna's. Same pi and single-precision steps as compute_coverage;
// a HAAT below 0 counts by its size, as there.
CoverageResult compute_planning_coverage(const PlanningSite& request, float pi);

}  // namespace zentab
