#include "planning/ground_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "session/session_state.h"

namespace zentab {
namespace {

constexpr float kPi = kProgramPi;

// A vertical pattern sampled every degree from a level function (dB below
// the reference, at most 40), closed at 360 degrees.
PatternData vertical_pattern(const std::function<double(int)>& level_db) {
  PatternData pattern;
  pattern.plane = "V";
  for (int angle = 0; angle < 360; ++angle) {
    pattern.angles[static_cast<std::size_t>(angle)] = static_cast<float>(angle);
    pattern.levels[static_cast<std::size_t>(angle)] = static_cast<float>(std::fmin(40, level_db(angle)));
  }
  pattern.angles[360] = 360;
  pattern.levels[360] = pattern.levels[0];
  pattern.last_index = 360;
  return pattern;
}

// One lobe 10 degrees below the horizon, falling 3 dB a degree on each side.
PatternData single_lobe() {
  return vertical_pattern([](int a) {
    const int below = a > 180 ? a - 360 : a;
    return 3.0 * std::abs(below - 10);
  });
}

double ground_distance_mi(double haat_ft, double depression_deg) {
  return haat_ft / std::tan(depression_deg * 3.14156 / 180) / 5280;
}

TEST(GroundProfile, PatternGainIsInterpolatedInDb) {
  const PatternData lobe = single_lobe();
  EXPECT_FLOAT_EQ(pattern_gain_db(lobe, 10), 0);
  EXPECT_FLOAT_EQ(pattern_gain_db(lobe, 11.5), -4.5f);
  EXPECT_FLOAT_EQ(pattern_gain_db(lobe, -1), -33);   // 359 degrees
  EXPECT_FLOAT_EQ(pattern_gain_db(lobe, 359.5), -31.5f);  // between 359 and the closing 360
}

TEST(GroundProfile, SingleLobePutsItsPeakAndHalfPowerPointsWhereWorkedOut) {
  // With free-space loss the level at depression t is g(t) + 20 log10 sin t
  // less a constant. The lobe's 3 dB a degree outweighs the 0.86 dB a degree
  // of the loss near 10 degrees, so the peak stays at 10 degrees:
  // 1000 ft / tan 10 = 1.07412 mi. Solving g(t) + 20 log10(sin t / sin 10) = -3
  // by hand gives t = 11.3666 (0.94214 mi) nearer the tower and t = 9.22985
  // (1.16552 mi) beyond; -10 dB at 0.73943 and 1.43957 mi.
  ProfileRequest request;
  request.haat_ft = 1000;
  const GroundProfile profile = compute_ground_profile(single_lobe(), request, kPi);
  EXPECT_NEAR(profile.marks.peak.distance_mi, 1.07412, 2e-4);
  ASSERT_TRUE(profile.marks.minus3_near && profile.marks.minus3_far);
  EXPECT_NEAR(profile.marks.minus3_near->distance_mi, 0.94214, 2e-4);
  EXPECT_NEAR(profile.marks.minus3_far->distance_mi, 1.16552, 2e-4);
  EXPECT_NEAR(profile.marks.minus3_near->level_db, -3, 1e-3);
  ASSERT_TRUE(profile.marks.minus10_near && profile.marks.minus10_far);
  EXPECT_NEAR(profile.marks.minus10_near->distance_mi, 0.73943, 2e-4);
  EXPECT_NEAR(profile.marks.minus10_far->distance_mi, 1.43957, 2e-4);
  EXPECT_TRUE(profile.marks.nulls.empty());

  // The default range is the radio horizon, cut in round steps.
  EXPECT_NEAR(profile.to_mi, 44.72136, 1e-4);
  EXPECT_FLOAT_EQ(profile.step_mi, 0.5f);
  EXPECT_EQ(profile.points.front().distance_mi, 0);
  EXPECT_EQ(profile.points.back().distance_mi, profile.to_mi);
  for (const ProfilePoint& point : profile.points) EXPECT_LE(point.level_db, 0);
}

TEST(GroundProfile, MechanicalTiltTurnsThePattern) {
  // Two degrees more downtilt put the lobe at 12 degrees.
  ProfileRequest request;
  request.haat_ft = 1000;
  request.mechanical_tilt_deg = -2;
  request.to_mi = 3;
  request.step_mi = 0.01f;
  const GroundProfile profile = compute_ground_profile(single_lobe(), request, kPi);
  EXPECT_NEAR(profile.marks.peak.distance_mi, ground_distance_mi(1000, 12), 2e-4);
  EXPECT_EQ(profile.points.size(), 301u);
}

TEST(GroundProfile, NullNearerThanThePeakIsMarked) {
  // The lobe at 10 degrees with shoulders 15 dB down, a null of 40 dB at 30
  // degrees (0.32808 mi from 1000 ft) and 20 dB towards the nadir. The
  // single lobe's clipped floor is no null: its level only levels off.
  const PatternData pattern = vertical_pattern([](int a) {
    const int below = a > 180 ? a - 360 : a;
    if (below >= 25 && below <= 35) return 15.0 + 5.0 * (5 - std::abs(below - 30));
    if (below > 35) return 20.0;
    return std::fmin(3.0 * std::abs(below - 10), 15.0);
  });
  ProfileRequest request;
  request.haat_ft = 1000;
  request.to_mi = 5;
  const GroundProfile profile = compute_ground_profile(pattern, request, kPi);
  ASSERT_EQ(profile.marks.nulls.size(), 1u);
  EXPECT_NEAR(profile.marks.nulls[0].distance_mi, ground_distance_mi(1000, 30), 1e-3);
  EXPECT_LT(profile.marks.nulls[0].level_db, -20);
  EXPECT_NEAR(profile.marks.peak.distance_mi, ground_distance_mi(1000, 10), 2e-4);

  // Plane-earth loss falls faster with distance: the same lobe's level
  // falls off sooner beyond the peak.
  request.loss = PathLoss::PlaneEarth;
  const GroundProfile plane = compute_ground_profile(pattern, request, kPi);
  ASSERT_TRUE(plane.marks.minus3_far);
  EXPECT_LT(plane.marks.minus3_far->distance_mi, profile.marks.minus3_far->distance_mi);
}

TEST(GroundProfile, CarriesCalcDistancesAtTheTotalTilt) {
  ProfileRequest request;
  request.haat_ft = 1000;
  request.pattern_tilt_deg = -6;
  request.mechanical_tilt_deg = -2;
  request.beamwidth_deg = 7;
  const GroundProfile profile = compute_ground_profile(single_lobe(), request, kPi);
  ASSERT_TRUE(profile.calc);
  EXPECT_NEAR(profile.calc->lower_point_mi, 0.93083, 1e-5);
}

TEST(GroundProfile, RefusesRequestsThatCannotBeDrawn) {
  ProfileRequest request;
  request.haat_ft = 100;
  EXPECT_FALSE(profile_request_refusal(request));
  request.rx_height_ft = 100;
  EXPECT_TRUE(profile_request_refusal(request));
  request.rx_height_ft = 0;
  request.to_mi = 100;
  request.step_mi = 0.0001f;
  EXPECT_TRUE(profile_request_refusal(request));
  request.step_mi = -1;
  EXPECT_TRUE(profile_request_refusal(request));
  EXPECT_FLOAT_EQ(round_step(44.72f, 200), 0.5f);
  EXPECT_FLOAT_EQ(round_step(72, 200), 0.5f);
  EXPECT_FLOAT_EQ(round_step(30, 200), 0.2f);
}

}  // namespace
}  // namespace zentab
