// Each step evaluates its formula in double precision and rounds the result to
// single precision when it is stored, and later steps use the rounded value:
// the program's printed digits depend on exactly this.

#include "coverage/coverage_geometry.h"

#include <cmath>
#include <limits>


namespace zentab {
namespace {

constexpr float kEarthRadiusFt = 20908800;
// Twice the degrees in a radian: turns the half-angle arctangent into degrees.
constexpr float kDegreesPerHalfRadian = 114.59156f;
// An upper ray at or above this many radians from the nadir misses the ground.
// With pi taken as 3.14156 this also catches the exactly horizontal ray.
constexpr double kUpperRayMissesRad = 1.5707;

constexpr float kLargestSingle = std::numeric_limits<float>::max();

// Stores a value as single precision. A value beyond the single range becomes
// the largest single of its sign, so no screen ever has to show an infinity.
float to_single(double value) {
  if (value > kLargestSingle) return kLargestSingle;
  if (value < -kLargestSingle) return -kLargestSingle;
  return static_cast<float>(value);
}

float degrees_to_radians(float degrees, float pi) {
  // Multiplying before dividing changes the last bit of some angles.
  return to_single(static_cast<double>(degrees) * pi / 180);
}

// Ground distance of a ray `angle_rad` from the nadir, for an antenna `haat_ft` up.
// The trigonometry runs in double: the float overloads would lose digits.
float ray_ground_distance_ft(float angle_rad, double haat_ft) {
  const double angle = angle_rad;
  return to_single(std::fabs(std::sin(angle) / std::cos(angle) * haat_ft));
}

}  // namespace

CoverageResult compute_coverage(const SiteInputs& inputs, float pi) {
  // A valley site counts as a mast of the same height (see the header).
  const double haat_ft = std::fabs(inputs.haat_ft);
  const double beamwidth_deg = inputs.beamwidth_deg;
  const double beamtilt_deg = inputs.beamtilt_deg;
  CoverageResult result;

  // Ray angles from the nadir: 90 degrees is horizontal.
  const float lower_ray_deg = to_single(90 - beamwidth_deg / 2 + beamtilt_deg);
  const float upper_ray_deg = to_single(beamwidth_deg / 2 + 90 + beamtilt_deg);
  const float lower_ray_rad = degrees_to_radians(lower_ray_deg, pi);
  const float upper_ray_rad = degrees_to_radians(upper_ray_deg, pi);

  // The lower ray is taken whatever its direction.
  const float lower_point_ft = ray_ground_distance_ft(lower_ray_rad, haat_ft);
  result.upper_point_ft = upper_ray_rad >= kUpperRayMissesRad
                              ? kAboveHorizonFt
                              : ray_ground_distance_ft(upper_ray_rad, haat_ft);

  result.radio_horizon_mi = to_single(std::sqrt(2 * haat_ft));
  const float horizon_cosine = to_single(kEarthRadiusFt / (kEarthRadiusFt + haat_ft));
  // The arcsine of horizon_cosine in half-angle form; the absolute value keeps
  // the square root defined for any input.
  const double horizon_cosine_d = horizon_cosine;
  const float horizon_term_deg = to_single(
      std::atan(horizon_cosine_d / (1 + std::sqrt(std::fabs(1 - horizon_cosine_d * horizon_cosine_d)))) *
      kDegreesPerHalfRadian);
  result.lobe_to_horizon_deg = to_single(90 - static_cast<double>(horizon_term_deg) + beamtilt_deg);

  // A level or raised beam reaches the ground no nearer than the horizon.
  // Negative zero compares equal to zero here.
  if (inputs.beamtilt_deg >= 0) {
    result.major_lobe_mi = result.radio_horizon_mi;
  } else {
    const float beamtilt_rad = degrees_to_radians(inputs.beamtilt_deg, pi);
    // Along the beam: height over the sine of the tilt, not over its tangent.
    const double beam_run = std::sin(static_cast<double>(beamtilt_rad)) * kFeetPerMile;
    if (beam_run != 0) {
      result.major_lobe_mi = to_single(std::fabs(haat_ft / beam_run));
    } else {
      // The tilt vanished in the conversion: the beam runs level for ever.
      result.major_lobe_mi = haat_ft == 0 ? 0.0f : kLargestSingle;
    }
  }

  result.lower_point_mi = to_single(lower_point_ft / kFeetPerMile);
  result.upper_point_mi = to_single(result.upper_point_ft / kFeetPerMile);
  return result;
}

}  // namespace zentab
