/*
 * Tests compute_coverage in three ways: against worked examples rounded to their stated digits,
 * against bit-exact single-precision results, and at limits the entry screens let through, such as
 * negative zero, valley sites, vanishing tilts and huge beamwidths. Most tests pass the program's
 * own pi. One test shows that the pi passed in decides whether a nearly level upper ray counts as
 * above the horizon. The example tables feed parameterised suites whose test names come from each
 * entry's name field.
 */
#include "coverage/coverage_geometry.h"
#include "session/session_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>


namespace zentab {
namespace {

constexpr float kPi = kProgramPi;

// A value as the geometry examples give it: `digits` decimals, so the
// computed value must round to it (within half a unit of the last digit).
struct Given {
  double value;
  int digits;
};

void expect_given(float actual, Given given, const char* field) {
  // Five digits give a tolerance of 0.000005, so a given 0.93083 accepts values from 0.930825 to
  // 0.930835.
  const double half_unit = 0.5 * std::pow(10.0, -given.digits);
  EXPECT_NEAR(actual, given.value, half_unit) << field;
}

struct GeometryExample {
  std::string name;
  SiteInputs inputs;
  Given radio_horizon_mi;
  Given lower_point_mi;
  Given major_lobe_mi;
  Given upper_point_mi;  // digits < 0: not given
  Given lobe_to_horizon_deg;
  bool upper_above_horizon;
};

// A negative digit count marks a field the example leaves open; the check lambda then skips that
// field.
constexpr Given kNotGiven{0, -1};

// Inputs are {HAAT ft, beamwidth deg, tilt deg}. The horizons follow sqrt(2 × HAAT): 1000 ft gives
// 44.72136, 150 ft gives 17.32051 and 20000 ft gives 200.
const GeometryExample kExamples[] = {
    {"tilt_minus_8", {1000, 7, -8}, {44.72136, 5}, {0.93083, 5}, {1.36087, 5}, {2.406, 3}, {-7.4398, 4}, false},
    {"upper_ray_exactly_horizontal", {1000, 10, -5}, {44.72136, 5}, {1.07402, 5}, {2.17307, 5}, {1.89375, 5},
     kNotGiven, true},
    {"level_beam", {1000, 7, 0}, {44.72136, 5}, {3.09577, 5}, {44.72136, 5}, kNotGiven, {0.56023, 5}, true},
    {"raised_beam", {1000, 7, 0.5f}, {44.72136, 5}, kNotGiven, {44.72136, 5}, kNotGiven, {1.06023, 5}, true},
    {"height_zero", {0, 7, -3}, {0, 7}, {0, 7}, {0, 7}, kNotGiven, {-3, 7}, true},
    {"height_20000", {20000, 7, -3}, {200.0, 4}, {33.2413, 4}, {72.37697, 5}, kNotGiven, {-0.49493, 5}, true},
    {"height_150", {150, 7, -3}, {17.32051, 5}, {0.24931, 5}, {0.54283, 5}, kNotGiven, kNotGiven, true},
};

class GeometryExamples : public ::testing::TestWithParam<GeometryExample> {};

TEST_P(GeometryExamples, GiveTheDigitsOfTheWorkedExamples) {
  const GeometryExample& example = GetParam();
  const CoverageResult result = compute_coverage(example.inputs, kPi);
  const auto check = [](float actual, Given given, const char* field) {
    if (given.digits >= 0) expect_given(actual, given, field);
  };
  check(result.radio_horizon_mi, example.radio_horizon_mi, "radio_horizon_mi");
  check(result.lower_point_mi, example.lower_point_mi, "lower_point_mi");
  check(result.major_lobe_mi, example.major_lobe_mi, "major_lobe_mi");
  check(result.upper_point_mi, example.upper_point_mi, "upper_point_mi");
  check(result.lobe_to_horizon_deg, example.lobe_to_horizon_deg, "lobe_to_horizon_deg");
  // Once the upper ray is above the horizon, the feet field holds the kAboveHorizonFt marker and
  // the miles field holds 9999 feet expressed in miles, rounded to float, in place of a distance.
  if (example.upper_above_horizon) {
    EXPECT_EQ(result.upper_point_ft, kAboveHorizonFt);
    EXPECT_EQ(result.upper_point_mi, static_cast<float>(9999.0 / 5280));
  } else {
    EXPECT_NE(result.upper_point_ft, kAboveHorizonFt);
  }
}

INSTANTIATE_TEST_SUITE_P(Coverage, GeometryExamples, ::testing::ValuesIn(kExamples),
                         [](const auto& info) { return info.param.name; });

TEST(CoverageGeometry, FeetOfTheTiltMinus8Example) {
  const CoverageResult result = compute_coverage({1000, 7, -8}, kPi);
  // 0.93083 miles × 5280 gives about 4914.80 feet.
  EXPECT_NEAR(result.lower_point_mi * 5280.0, 4914.80, 0.01);
  EXPECT_NEAR(result.upper_point_ft, 12703.7, 0.05);
  // Miles come from the feet result by a division in double that is then rounded to float, so the
  // two fields must agree exactly.
  EXPECT_EQ(result.upper_point_mi, static_cast<float>(static_cast<double>(result.upper_point_ft) / 5280));
}

TEST(CoverageGeometry, HeightZeroHasNoHorizonDipAtAll) {
  // The horizon term is exactly 90 degrees, so the lobe angle is the tilt itself.
  const CoverageResult result = compute_coverage({0, 7, -3}, kPi);
  EXPECT_EQ(result.lobe_to_horizon_deg, -3.0f);
  EXPECT_EQ(result.radio_horizon_mi, 0.0f);
  EXPECT_EQ(result.major_lobe_mi, 0.0f);
  // This comes out exact: sqrt(2 × 20000) = sqrt(40000) = 200.
  EXPECT_EQ(compute_coverage({20000, 7, -3}, kPi).radio_horizon_mi, 200.0f);
}

TEST(CoverageGeometry, NegativeZeroHeightIsHeightZero) {
  // A height of -0.0 must give the same result as +0.0, with no negative-zero distance in it.
  const CoverageResult negative = compute_coverage({-0.0f, 7, -3}, kPi);
  EXPECT_EQ(negative, compute_coverage({0, 7, -3}, kPi));
  for (const float value : {negative.radio_horizon_mi, negative.lower_point_mi, negative.major_lobe_mi}) {
    EXPECT_FALSE(std::signbit(value));
  }
}

TEST(CoverageGeometry, NegativeZeroTiltIsALevelBeam) {
  const CoverageResult positive = compute_coverage({1000, 7, 0.0f}, kPi);
  const CoverageResult negative = compute_coverage({1000, 7, -0.0f}, kPi);
  EXPECT_EQ(negative, positive);
  EXPECT_EQ(negative.major_lobe_mi, negative.radio_horizon_mi);
  // The lobe angle of a level beam must be +0, not -0.
  EXPECT_FALSE(std::signbit(negative.lobe_to_horizon_deg));
}

// Bit-exact results from an independent step-by-step reference that rounds to
// single precision at every assignment; evaluating the steps in double alone
// changes the last bits of several fields.
TEST(CoverageGeometry, EveryStepIsRoundedToSingle) {
  const struct {
    SiteInputs inputs;
    CoverageResult expected;
  } cases[] = {
      {{1000, 7, -8}, {44.7213593f, 0.93083328f, 1.36086559f, 12703.6895f, 2.40600181f, -7.43977356f}},
      {{1000, 10, -5}, {44.7213593f, 1.07401562f, 2.17307425f, 9999.0f, 1.89374995f, -4.43977356f}},
      {{1000, 7, 0.5f}, {44.7213593f, 3.61276269f, 44.7213593f, 9999.0f, 1.89374995f, 1.06022644f}},
      {{20000, 7, -3}, {200.0f, 33.2413025f, 72.3769684f, 9999.0f, 1.89374995f, -0.494934082f}},
      {{150, 7, -3}, {17.320509f, 0.249309778f, 0.542827308f, 9999.0f, 1.89374995f, -2.78329468f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.inputs.haat_ft << "/" << c.inputs.beamwidth_deg << "/"
                                      << c.inputs.beamtilt_deg);
    // The whole results are compared, so every field must match to the last bit.
    EXPECT_EQ(compute_coverage(c.inputs, kPi), c.expected);
  }
}

TEST(CoverageGeometry, MajorLobeRunsAlongTheBeamNotOverTheGround) {
  // Height over the sine of the tilt; over the tangent it would be 1.34770.
  const CoverageResult result = compute_coverage({1000, 7, -8}, kPi);
  expect_given(result.major_lobe_mi, {1.36087, 5}, "major_lobe_mi");
  // 1000 / sin 8° is about 7185 ft, which is 1.36087 mi. Over the tangent the figure would differ
  // by more than 0.01 mi.
  const double over_tangent = 1000 / (std::tan(8 * static_cast<double>(kPi) / 180) * 5280);
  EXPECT_GT(std::fabs(result.major_lobe_mi - over_tangent), 0.01);
}

// The two single-precision upper ray angles on either side of 1.5707 radians:
// 89.9954071 degrees (just below) and the next single up.
TEST(CoverageGeometry, UpperRayThresholdLiesAt1Point5707Radians) {
  // With beamwidth 7 the upper ray lies at 90 + tilt + 3.5 degrees, so a tilt of -3.5045929 gives
  // 89.9954071 degrees.
  const CoverageResult below = compute_coverage({1000, 7, -3.5045929f}, kPi);
  const CoverageResult at = compute_coverage({1000, 7, -3.50458527f}, kPi);
  EXPECT_NE(below.upper_point_ft, kAboveHorizonFt);
  EXPECT_GT(below.upper_point_ft, 1e7f);  // nearly level: over 1900 miles out
  EXPECT_EQ(at.upper_point_ft, kAboveHorizonFt);
}

TEST(CoverageGeometry, TheSessionPiDecidesTheThreshold) {
  // With a truer pi the same nearly level ray counts as above the horizon.
  const SiteInputs nearly_level{1000, 7, -3.5045929f};
  EXPECT_NE(compute_coverage(nearly_level, kPi).upper_point_ft, kAboveHorizonFt);
  // The same inputs with a truer pi land on the other side of the threshold.
  EXPECT_EQ(compute_coverage(nearly_level, 3.14159265f).upper_point_ft, kAboveHorizonFt);
}

// Inputs the entry screens let through although the arithmetic has no real
// or no representable result.

TEST(CoverageGeometryLimits, ValleySiteCountsAsAMastOfTheSameHeight) {
  // A valley of -50 ft gives the same result as a 50 ft mast at every tilt, including the horizon
  // of sqrt(2 × 50) = 10 miles.
  for (const float tilt : {-8.0f, -3.0f, 0.0f, 0.5f}) {
    const CoverageResult valley = compute_coverage({-50, 7, tilt}, kPi);
    EXPECT_EQ(valley, compute_coverage({50, 7, tilt}, kPi)) << "tilt " << tilt;
    EXPECT_GT(valley.radio_horizon_mi, 9.99f);
  }
}

TEST(CoverageGeometryLimits, VanishingTiltPutsTheMajorLobeAtTheLargestSingle) {
  const float largest = std::numeric_limits<float>::max();
  const float smallest_tilt = -std::numeric_limits<float>::denorm_min();
  // The lobe distance overflows float here, so it is held at float max instead of becoming
  // infinity.
  EXPECT_EQ(compute_coverage({1000, 7, smallest_tilt}, kPi).major_lobe_mi, largest);
  // -1e-40 is itself a subnormal float, so it takes the same overflow path.
  EXPECT_EQ(compute_coverage({1000, 7, -1e-40f}, kPi).major_lobe_mi, largest);
  // Lying beyond the horizon, it never compares as reaching the ground first.
  EXPECT_GT(compute_coverage({20000, 7, smallest_tilt}, kPi).major_lobe_mi, 200.0f);
  // At zero height the lobe distance stays 0 even with a vanishing tilt.
  EXPECT_EQ(compute_coverage({0, 7, smallest_tilt}, kPi).major_lobe_mi, 0.0f);
  // A tiny tilt that still has a representable distance keeps it.
  const float far = compute_coverage({1000, 7, -1e-30f}, kPi).major_lobe_mi;
  EXPECT_GT(far, 1e30f);
  EXPECT_LT(far, largest);
}

struct ExtremeInputs {
  std::string name;
  SiteInputs inputs;
};

// Each entry pushes one or more inputs to a float limit: beamwidths of either sign at float max,
// valleys down to the deepest float, and subnormal tilts combined with these.
const ExtremeInputs kExtremes[] = {
    {"huge_beamwidth", {1000, 1e30f, -8}},
    {"largest_beamwidth", {20000, std::numeric_limits<float>::max(), -15}},
    {"largest_negative_beamwidth", {20000, -std::numeric_limits<float>::max(), 1}},
    {"deepest_valley", {-std::numeric_limits<float>::max(), 7, -8}},
    {"valley_as_deep_as_the_earth_radius", {-20908800, 7, -8}},
    {"valley_below_the_earth_centre", {-5e7f, 7, 0}},
    {"deep_valley_vanishing_tilt", {-1e30f, 1e30f, -std::numeric_limits<float>::denorm_min()}},
    {"level_rays_deepest_valley", {-std::numeric_limits<float>::max(), 1e-6f, -std::numeric_limits<float>::denorm_min()}},
};

class CoverageExtremes : public ::testing::TestWithParam<ExtremeInputs> {};

// Whatever the combination, every distance must be finite and not negative, and the lobe angle
// must be finite.
TEST_P(CoverageExtremes, GiveFiniteNonNegativeDistances) {
  const CoverageResult result = compute_coverage(GetParam().inputs, kPi);
  for (const float distance : {result.radio_horizon_mi, result.lower_point_mi, result.major_lobe_mi,
                               result.upper_point_ft, result.upper_point_mi}) {
    EXPECT_TRUE(std::isfinite(distance)) << distance;
    EXPECT_GE(distance, 0.0f);
  }
  EXPECT_TRUE(std::isfinite(result.lobe_to_horizon_deg));
}

INSTANTIATE_TEST_SUITE_P(Coverage, CoverageExtremes, ::testing::ValuesIn(kExtremes),
                         [](const auto& info) { return info.param.name; });

TEST(CoverageGeometryLimits, HugeBeamwidthPutsTheUpperRayAboveTheHorizon) {
  // Half of a 1e30 beamwidth dwarfs the tilt of -8, so the upper ray points above the horizontal.
  EXPECT_EQ(compute_coverage({1000, 1e30f, -8}, kPi).upper_point_ft, kAboveHorizonFt);
}

}  // namespace
}  // namespace zentab
