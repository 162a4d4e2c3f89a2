#include "planning/aim.h"

#include <gtest/gtest.h>

#include <cmath>

#include "session/session_state.h"

namespace zentab {
namespace {

constexpr float kPi = kProgramPi;

struct AimCase {
  float haat_ft;
  float beamwidth_deg;
  float distance_mi;
  AimRay ray;
  float rx_height_ft;
};

const AimCase kReachable[] = {
    {1000, 7, 2.406f, AimRay::Upper, 0},   {1000, 7, 0.93083f, AimRay::Lower, 0},
    {1000, 7, 1.36087f, AimRay::Lobe, 0},  {1000, 7, 10, AimRay::Upper, 0},
    {150, 7, 3, AimRay::Upper, 5},         {20000, 7, 40, AimRay::Lobe, 0},
    {20000, 7, 150, AimRay::Upper, 30},    {500, 12, 0.8f, AimRay::Lower, 6},
    {1000, 7, 44.5f, AimRay::Upper, 0},    {300, 4, 0.5f, AimRay::Lobe, 0},
    // A valley site counts as a mast of the same height; its first guess
    // once sent the search over the whole range of tilts, of both signs.
    {-1000, 7, 15, AimRay::Upper, 0},      {-1000, 7, 2, AimRay::Lobe, 10},
};


TEST(Aim, CalcAtTheTiltLandsOnTheDistance) {
  for (const AimCase& c : kReachable) {
    const AimRequest request{c.haat_ft, c.beamwidth_deg, c.distance_mi, c.ray, c.rx_height_ft};
    const AimAnswer answer = aim_beamtilt(request, kPi);
    ASSERT_TRUE(answer.tilt_deg) << c.haat_ft << " " << c.distance_mi;
    EXPECT_GE(*answer.tilt_deg, -15);
    EXPECT_LE(*answer.tilt_deg, 1);
    // The coverage calc would give at that tilt.
    const CoverageResult calc =
        compute_planning_coverage({{c.haat_ft, c.beamwidth_deg, *answer.tilt_deg}, c.rx_height_ft}, kPi);
    EXPECT_EQ(calc, answer.coverage);
    EXPECT_NEAR(aimed_ray_mi(calc, c.ray), c.distance_mi, c.distance_mi * 1e-3) << c.haat_ft << " " << c.distance_mi;
  }
}

TEST(Aim, FindsTheTiltOfTheWorkedExample) {
  // 1000 ft and 7 degrees at -8 put the upper ray at 2.406 mi, the lower at
  // 0.93083 and the lobe at 1.36087.
  for (const auto& [ray, distance] : {std::pair{AimRay::Upper, 2.406f}, std::pair{AimRay::Lower, 0.93083f},
                                      std::pair{AimRay::Lobe, 1.36087f}}) {
    const AimAnswer answer = aim_beamtilt({1000, 7, distance, ray, 0}, kPi);
    ASSERT_TRUE(answer.tilt_deg);
    EXPECT_NEAR(*answer.tilt_deg, -8, 2e-3);
  }
}

TEST(Aim, RefusesDistancesOutOfReachAndGivesTheReach) {
  // The upper ray of 1000 ft and 7 degrees: at -15 it is 78.5 degrees from
  // the nadir, 4914.80 ft out; its far end is the radio horizon.
  const AimAnswer too_near = aim_beamtilt({1000, 7, 0.5f, AimRay::Upper, 0}, kPi);
  EXPECT_FALSE(too_near.tilt_deg);
  EXPECT_NEAR(too_near.reach.nearest_mi, 0.93083, 1e-5);
  EXPECT_NEAR(too_near.reach.farthest_mi, 44.72136, 1e-4);
  EXPECT_EQ(too_near.reach.steepest_tilt_deg, -15);

  const AimAnswer too_far = aim_beamtilt({1000, 7, 45, AimRay::Upper, 0}, kPi);
  EXPECT_FALSE(too_far.tilt_deg);

  // The lower ray at the highest tilt, +1, is 87.5 degrees from the nadir:
  // it never gets as far as the horizon.
  const AimAnswer lower = aim_beamtilt({1000, 7, 10, AimRay::Lower, 0}, kPi);
  EXPECT_FALSE(lower.tilt_deg);
  EXPECT_NEAR(lower.reach.farthest_mi, std::tan(87.5 * 3.14156 / 180) * 1000 / 5280, 1e-3);
  EXPECT_EQ(lower.reach.shallowest_tilt_deg, 1);

  // A receiver raises the reach of every ray to the joint horizon.
  const AimAnswer with_rx = aim_beamtilt({1000, 7, 48, AimRay::Upper, 10}, kPi);
  EXPECT_TRUE(with_rx.tilt_deg);
}

}  // namespace
}  // namespace zentab
