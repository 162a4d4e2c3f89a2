// The tilt is searched among the single-precision tilts themselves, through
// the very computation calc runs, so that calc at the printed tilt gives the
// distance found here digit for digit.

#include "planning/aim.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "coverage/coverage_geometry.h"
#include "coverage/site_entry.h"

namespace zentab {
namespace {

constexpr float kNeverDown = std::numeric_limits<float>::infinity();
// The geometry's own threshold: a ray this many radians from the nadir or
// more misses the ground.
constexpr double kRayMissesRad = 1.5707;

// Single-precision values in the order of their integers, so that the
// search can halve the set of tilts between two ends (both zeros are 0).
std::int64_t order_of(float value) {
  std::int32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits < 0 ? std::int64_t{std::numeric_limits<std::int32_t>::min()} - bits : bits;
}

float value_of(std::int64_t order) {
  const std::int64_t bits64 = order < 0 ? std::numeric_limits<std::int32_t>::min() - order : order;
  const std::int32_t bits = static_cast<std::int32_t>(bits64);
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

class RayAtTilt {
 public:
  RayAtTilt(const AimRequest& request, float pi) : request_(request), pi_(pi) {}

  CoverageResult coverage(float tilt_deg) const {
    return compute_planning_coverage({{request_.haat_ft, request_.beamwidth_deg, tilt_deg}, request_.rx_height_ft},
                                     pi_);
  }

  // The ray's distance, rising with the tilt; beyond every distance once the
  // ray no longer comes down.
  float distance_mi(float tilt_deg) const {
    const CoverageResult result = coverage(tilt_deg);
    switch (request_.ray) {
      case AimRay::Upper:
        return result.upper_point_ft == kAboveHorizonFt ? kNeverDown : result.upper_point_mi;
      case AimRay::Lower: {
        const float angle_deg = static_cast<float>(90 - static_cast<double>(request_.beamwidth_deg) / 2 + tilt_deg);
        const float angle_rad = static_cast<float>(static_cast<double>(angle_deg) * pi_ / 180);
        return angle_rad >= kRayMissesRad ? kNeverDown : result.lower_point_mi;
      }
      case AimRay::Lobe:
        return result.major_lobe_mi;
    }
    return kNeverDown;
  }

  // The tilt at which the ray points straight down: no steeper tilt is taken.
  float straight_down_tilt_deg() const {
    const double half = static_cast<double>(request_.beamwidth_deg) / 2;
    switch (request_.ray) {
      case AimRay::Upper: return static_cast<float>(-90 - half);
      case AimRay::Lower: return static_cast<float>(half - 90);
      case AimRay::Lobe: return -90;
    }
    return -90;
  }

  // The tilt between `low` and `high` whose distance lies nearest `target`;
  // the distance at `low` is at most the target and at `high` at least.
  float nearest_tilt(float target_mi, float low, float high) const {
    // Wide enough for the distance between any two orders.
    std::int64_t below = order_of(low);
    std::int64_t above = order_of(high);
    while (above - below > 1) {
      const std::int64_t middle = below + (above - below) / 2;
      if (distance_mi(value_of(middle)) >= target_mi) {
        above = middle;
      } else {
        below = middle;
      }
    }
    const float under = distance_mi(value_of(below));
    const float over = distance_mi(value_of(above));
    return target_mi - under <= over - target_mi ? value_of(below) : value_of(above);
  }

  // A first guess from the formulas turned round, then a narrow bracket
  // around it when it holds the target, else the whole range.
  float tilt_for(float target_mi, float low, float high) const {
    const double down_ft = std::fabs(static_cast<double>(request_.haat_ft)) - request_.rx_height_ft;
    const double run_ft = static_cast<double>(target_mi) * kFeetPerMile;
    const double half = static_cast<double>(request_.beamwidth_deg) / 2;
    double guess = 0;
    switch (request_.ray) {
      case AimRay::Upper: guess = std::atan2(run_ft, down_ft) * 180 / pi_ - 90 - half; break;
      case AimRay::Lower: guess = std::atan2(run_ft, down_ft) * 180 / pi_ - 90 + half; break;
      case AimRay::Lobe: guess = -std::asin(std::fmin(1.0, down_ft / run_ft)) * 180 / pi_; break;
    }
    constexpr double kBracketDeg = 1e-3;
    const float narrow_low = static_cast<float>(std::fmax(low, guess - kBracketDeg));
    const float narrow_high = static_cast<float>(std::fmin(high, guess + kBracketDeg));
    if (std::isfinite(guess) && narrow_low < narrow_high && distance_mi(narrow_low) <= target_mi &&
        distance_mi(narrow_high) >= target_mi) {
      return nearest_tilt(target_mi, narrow_low, narrow_high);
    }
    return nearest_tilt(target_mi, low, high);
  }

 private:
  const AimRequest& request_;
  float pi_;
};

}  // namespace

float aimed_ray_mi(const CoverageResult& coverage, AimRay ray) {
  switch (ray) {
    case AimRay::Upper:
      return coverage.upper_point_ft == kAboveHorizonFt ? coverage.radio_horizon_mi : coverage.upper_point_mi;
    case AimRay::Lobe: return coverage.major_lobe_mi;
    case AimRay::Lower: return coverage.lower_point_mi;
  }
  return 0;
}

AimAnswer aim_beamtilt(const AimRequest& request, float pi) {
  const RayAtTilt ray(request, pi);
  AimAnswer answer;
  const float low = std::fmax(kLowestBeamtiltDeg, ray.straight_down_tilt_deg());
  // A level or raised lobe comes down at the horizon whatever its tilt.
  const float high = request.ray == AimRay::Lobe ? 0.0f : kHighestBeamtiltDeg;
  const float horizon_mi = ray.coverage(high).radio_horizon_mi;

  answer.reach.steepest_tilt_deg = low;
  answer.reach.nearest_mi = ray.distance_mi(low);
  const float highest_reach_mi = ray.distance_mi(high);
  if (highest_reach_mi <= horizon_mi) {
    answer.reach.farthest_mi = highest_reach_mi;
    answer.reach.shallowest_tilt_deg = high;
  } else {
    // Beyond the radio horizon the ground is out of sight.
    answer.reach.farthest_mi = horizon_mi;
    answer.reach.shallowest_tilt_deg = answer.reach.nearest_mi <= horizon_mi ? ray.tilt_for(horizon_mi, low, high) : low;
  }

  const float target = request.distance_mi;
  if (!(target >= answer.reach.nearest_mi && target <= answer.reach.farthest_mi)) return answer;
  const float tilt = ray.tilt_for(target, low, high);
  answer.tilt_deg = tilt;
  answer.coverage = ray.coverage(tilt);
  return answer;
}

}  // namespace zentab
