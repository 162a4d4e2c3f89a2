#include "platform/batch/planning_messages.h"

#include "platform/batch/shortest_number.h"

namespace zentab {
namespace {

const char* ray_words(AimRay ray) {
  switch (ray) {
    case AimRay::Upper: return "the upper ray";
    case AimRay::Lobe: return "the major lobe";
    case AimRay::Lower: return "the lower ray";
  }
  return "";
}

}  // namespace

std::string aim_out_of_reach(const AimAnswer& answer, AimRay ray, float distance_given, Units units) {
  const std::string unit(distance_unit(units));
  const AimReach& reach = answer.reach;
  return shortest_text(distance_given) + " " + unit + " is out of reach of " + ray_words(ray) + ": it comes down from " +
         shortest_text(distance_from_mi(reach.nearest_mi, units)) + " to " +
         shortest_text(distance_from_mi(reach.farthest_mi, units)) + " " + unit + " (tilts " +
         shortest_text(reach.steepest_tilt_deg) + " to " + shortest_text(reach.shallowest_tilt_deg) + " degrees)";
}

std::string receiver_not_below(float rx_height, float antenna_height, Units units) {
  const std::string unit(height_unit(units));
  return "a receiver at " + shortest_text(rx_height) + " " + unit + " is not below the antenna at " +
         shortest_text(antenna_height) + " " + unit;
}

}  // namespace zentab
