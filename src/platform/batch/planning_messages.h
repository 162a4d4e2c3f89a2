#pragma once

// Why a planning request cannot be answered, in the words of the batch
// commands, for them and for the page's planner alike.

#include <string>

#include "planning/aim.h"
#include "planning/units.h"

namespace zentab {

// Why aim cannot put the ray at the distance, in the chosen units: "30 mi is
// out of reach of the upper ray: it comes down from 0.93 to 44.72 mi (tilts
// -15 to -3.5 degrees)".
std::string aim_out_of_reach(const AimAnswer& answer, AimRay ray, float distance_given, Units units);

// "a receiver at 40 m is not below the antenna at 30 m", heights as given.
std::string receiver_not_below(float rx_height, float antenna_height, Units units);

}  // namespace zentab
