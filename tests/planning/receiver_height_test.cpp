#include "planning/receiver_height.h"

#include <gtest/gtest.h>

#include <cmath>

#include "coverage/coverage_geometry.h"
#include "planning/units.h"
#include "session/session_state.h"

namespace zentab {
namespace {

constexpr float kPi = kProgramPi;

const SiteInputs kSites[] = {
    {1000, 7, -8}, {1000, 10, -5}, {1000, 7, 0}, {1000, 7, 0.5f}, {20000, 7, -3}, {150, 7, -3}, {1000, 7, -0.0f},
};

TEST(ReceiverHeight, ZeroGivesTheGeometryExactly) {
  for (const SiteInputs& site : kSites) {
    EXPECT_EQ(compute_planning_coverage({site, 0}, kPi), compute_coverage(site, kPi)) << site.haat_ft << " " << site.beamtilt_deg;
  }
}

TEST(ReceiverHeight, RaysComeDownToTheReceiverAndTheHorizonsAdd) {
  // 1000 ft, 7 degrees, tilt -8: the lower ray is 78.5 degrees from the
  // nadir (tangent 4.91480), the upper one 85.5 (tangent 12.7037); a
  // receiver 10 ft up leaves 990 ft for them to come down.
  const CoverageResult r = compute_planning_coverage({{1000, 7, -8}, 10}, kPi);
  EXPECT_NEAR(r.lower_point_mi, 4.91480 * 990 / 5280, 2e-5);
  EXPECT_NEAR(r.upper_point_mi, 12.7037 * 990 / 5280, 2e-4);
  EXPECT_NEAR(r.major_lobe_mi, 1.36087 * 0.99, 2e-5);
  EXPECT_NEAR(r.radio_horizon_mi, 44.72136 + 4.472136, 2e-4);
  EXPECT_FLOAT_EQ(r.lobe_to_horizon_deg, compute_coverage({1000, 7, -8}, kPi).lobe_to_horizon_deg);

  // A level beam meets the ground at the joint horizon.
  const CoverageResult level = compute_planning_coverage({{1000, 7, 0}, 10}, kPi);
  EXPECT_EQ(level.major_lobe_mi, level.radio_horizon_mi);
}

TEST(ReceiverHeight, UsableOnlyBelowTheAntenna) {
  EXPECT_TRUE(receiver_height_usable(100, 0));
  EXPECT_TRUE(receiver_height_usable(100, 99.5f));
  EXPECT_FALSE(receiver_height_usable(100, 100));
  EXPECT_FALSE(receiver_height_usable(100, 120));
  EXPECT_FALSE(receiver_height_usable(100, -1));
}

TEST(Units, MetricValuesAreTheUsValuesConverted) {
  EXPECT_EQ(units_named("METRIC"), Units::Metric);
  EXPECT_EQ(units_named("us"), Units::Us);
  EXPECT_EQ(units_named("si"), std::nullopt);
  EXPECT_EQ(height_unit(Units::Metric), "m");
  EXPECT_EQ(distance_unit(Units::Us), "mi");
  EXPECT_FLOAT_EQ(height_to_ft(304.8f, Units::Metric), 1000);
  EXPECT_FLOAT_EQ(height_from_ft(1000, Units::Metric), 304.8f);
  EXPECT_FLOAT_EQ(distance_from_mi(1, Units::Metric), 1.609344f);
  EXPECT_FLOAT_EQ(distance_to_mi(1.609344f, Units::Metric), 1);
  // US values pass through bit for bit, negative zero included.
  EXPECT_TRUE(std::signbit(height_from_ft(-0.0f, Units::Us)));
  EXPECT_EQ(distance_to_mi(2.406f, Units::Us), 2.406f);
}

}  // namespace
}  // namespace zentab
