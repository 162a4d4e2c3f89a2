// The level is a continuous function of the ground distance, so the marks are
// found on a fine grid of their own and refined between its points: they do
// not move with the step of the points written out.

#include "planning/ground_profile.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "coverage/coverage_geometry.h"
#include "planning/receiver_height.h"

namespace zentab {
namespace {

constexpr double kFullTurnDeg = 360;
constexpr int kMostPoints = 100000;
constexpr int kDefaultPoints = 200;
// Half the fine grid is even in distance, half even in depression, so that
// the steep angles near the tower are sampled as closely as the far ground.
constexpr int kFineHalf = 2000;
constexpr int kRefineSteps = 60;
// A dip counts as a null when it lies this far below the levels around it.
constexpr double kNullDepthDb = 3;

class LevelAlongGround {
 public:
  LevelAlongGround(const PatternData& vertical, const ProfileRequest& request, float pi)
      : vertical_(vertical), request_(request), pi_(pi),
        drop_ft_(static_cast<double>(request.haat_ft) - request.rx_height_ft) {}

  double depression_deg(double distance_mi) const {
    return std::atan2(drop_ft_, distance_mi * kFeetPerMile) * 180 / pi_;
  }

  double distance_at_depression_mi(double depression_deg) const {
    const double rad = depression_deg * pi_ / 180;
    return drop_ft_ / std::tan(rad) / kFeetPerMile;
  }

  // The turned pattern's gain towards the point.
  double gain_db(double distance_mi) const {
    return pattern_gain_db(vertical_, depression_deg(distance_mi) + request_.mechanical_tilt_deg);
  }

  // Gain less path loss, not yet normalised.
  double raw_db(double distance_mi) const {
    const double slant_ft = std::hypot(drop_ft_, distance_mi * kFeetPerMile);
    const double per_decade = request_.loss == PathLoss::FreeSpace ? 20 : 40;
    return gain_db(distance_mi) - per_decade * std::log10(slant_ft);
  }

 private:
  const PatternData& vertical_;
  const ProfileRequest& request_;
  float pi_;
  double drop_ft_;
};

// The extreme of `f` between a and b (a maximum, or a minimum with
// `lowest`), by golden-section search.
double extreme_between(const std::function<double(double)>& f, double a, double b, bool lowest) {
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  auto better = [&](double x, double y) { return lowest ? f(x) < f(y) : f(x) > f(y); };
  double c = b - ratio * (b - a);
  double d = a + ratio * (b - a);
  for (int i = 0; i < kRefineSteps; ++i) {
    if (better(c, d)) {
      b = d;
    } else {
      a = c;
    }
    c = b - ratio * (b - a);
    d = a + ratio * (b - a);
  }
  return (a + b) / 2;
}

// Where `f` crosses `level` between a (above it) and b (below it).
double crossing_between(const std::function<double(double)>& f, double level, double a, double b) {
  for (int i = 0; i < kRefineSteps; ++i) {
    const double middle = (a + b) / 2;
    if (f(middle) >= level) {
      a = middle;
    } else {
      b = middle;
    }
  }
  return (a + b) / 2;
}

std::vector<double> fine_grid(const LevelAlongGround& level, double to_mi) {
  std::vector<double> grid;
  grid.reserve(2 * kFineHalf + 2);
  const double far_depression = level.depression_deg(to_mi);
  for (int i = 0; i <= kFineHalf; ++i) {
    grid.push_back(to_mi * i / kFineHalf);
    const double depression = 90 - (90 - far_depression) * i / kFineHalf;
    const double distance = i == 0 ? 0 : i == kFineHalf ? to_mi : level.distance_at_depression_mi(depression);
    grid.push_back(std::clamp(distance, 0.0, to_mi));
  }
  std::sort(grid.begin(), grid.end());
  grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
  return grid;
}

ProfileMarks find_marks(const LevelAlongGround& level, double to_mi) {
  const std::function<double(double)> raw = [&](double d) { return level.raw_db(d); };
  const std::vector<double> grid = fine_grid(level, to_mi);
  std::vector<double> values(grid.size());
  for (std::size_t i = 0; i < grid.size(); ++i) values[i] = raw(grid[i]);
  const std::size_t best = static_cast<std::size_t>(std::max_element(values.begin(), values.end()) - values.begin());

  double peak_mi = grid[best];
  if (best > 0 && best + 1 < grid.size()) peak_mi = extreme_between(raw, grid[best - 1], grid[best + 1], false);
  double peak_db = std::max(raw(peak_mi), values[best]);
  if (raw(peak_mi) < values[best]) peak_mi = grid[best];

  auto mark = [&](double distance_mi) {
    return ProfileMark{static_cast<float>(distance_mi), static_cast<float>(raw(distance_mi) - peak_db)};
  };
  ProfileMarks marks;
  marks.peak = {static_cast<float>(peak_mi), 0.0f};

  // The first fall below the level on each side of the peak.
  auto fall = [&](double below_db, int direction) -> std::optional<ProfileMark> {
    const double threshold = peak_db - below_db;
    for (std::size_t i = best; direction < 0 ? i > 0 : i + 1 < grid.size();) {
      const std::size_t next = direction < 0 ? i - 1 : i + 1;
      if (values[next] < threshold) return mark(crossing_between(raw, threshold, grid[i], grid[next]));
      i = next;
    }
    return std::nullopt;
  };
  marks.minus3_near = fall(3, -1);
  marks.minus3_far = fall(3, +1);
  marks.minus10_near = fall(10, -1);
  marks.minus10_far = fall(10, +1);

  // Nulls are the pattern's: dips of its gain between the tower and the
  // peak, deep enough below its highest gains on both sides (the path loss
  // alone would make a dip where a pattern's floor levels off).
  std::vector<double> gains(best + 1);
  for (std::size_t i = 0; i <= best; ++i) gains[i] = level.gain_db(grid[i]);
  std::vector<double> highest_before(best + 1);
  for (std::size_t i = 0; i <= best; ++i) highest_before[i] = std::max(gains[i], i > 0 ? highest_before[i - 1] : gains[i]);
  std::vector<double> highest_after(best + 1);
  for (std::size_t i = best + 1; i-- > 0;) highest_after[i] = std::max(gains[i], i < best ? highest_after[i + 1] : gains[i]);
  for (std::size_t i = 1; i < best; ++i) {
    if (!(gains[i] < gains[i - 1] && gains[i] <= gains[i + 1])) continue;
    if (std::min(highest_before[i], highest_after[i]) - gains[i] < kNullDepthDb) continue;
    const std::function<double(double)> gain = [&](double d) { return level.gain_db(d); };
    marks.nulls.push_back(mark(extreme_between(gain, grid[i - 1], grid[i + 1], true)));
  }
  return marks;
}

}  // namespace

float pattern_gain_db(const PatternData& vertical, double angle_below_horizon_deg) {
  double angle = std::fmod(angle_below_horizon_deg, kFullTurnDeg);
  if (angle < 0) angle += kFullTurnDeg;
  const int last = std::clamp(vertical.last_index, 0, kPatternSlots - 1);
  const float* first = vertical.angles.data();
  const float* end = first + last + 1;
  // The first sample above the angle: the one before it and it straddle it.
  const float* above = std::upper_bound(first, end, static_cast<float>(angle));
  if (above == first) return -vertical.levels[0];
  const std::size_t b = static_cast<std::size_t>(above - first);
  const std::size_t a = b - 1;
  if (above == end || vertical.angles[b] == vertical.angles[a]) return -vertical.levels[a];
  const double t = (angle - vertical.angles[a]) / (static_cast<double>(vertical.angles[b]) - vertical.angles[a]);
  return static_cast<float>(-(vertical.levels[a] + t * (static_cast<double>(vertical.levels[b]) - vertical.levels[a])));
}

float round_step(float span, int about_points) {
  if (!(span > 0) || about_points <= 0) return 0;
  const double rough = static_cast<double>(span) / about_points;
  const double decade = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * decade >= rough) return static_cast<float>(factor * decade);
  }
  return static_cast<float>(10 * decade);
}

std::optional<std::string> profile_request_refusal(const ProfileRequest& request) {
  if (!(request.rx_height_ft >= 0)) return "the receiver height must not be negative";
  if (!(request.haat_ft > request.rx_height_ft)) return "the antenna must be higher than the receiver";
  if (!(request.to_mi >= 0) || !std::isfinite(request.to_mi)) return "the distance must be positive";
  if (!(request.step_mi >= 0) || !std::isfinite(request.step_mi)) return "the step must be positive";
  if (request.to_mi > 0 && request.step_mi > 0 &&
      static_cast<double>(request.to_mi) / request.step_mi > kMostPoints) {
    return "the step gives more than " + std::to_string(kMostPoints) + " points";
  }
  return std::nullopt;
}

GroundProfile compute_ground_profile(const PatternData& vertical, const ProfileRequest& request, float pi) {
  GroundProfile profile;
  const CoverageResult level_site =
      compute_planning_coverage({{request.haat_ft, 1, 0}, request.rx_height_ft}, pi);
  profile.to_mi = request.to_mi > 0 ? request.to_mi : level_site.radio_horizon_mi;
  profile.step_mi = request.step_mi > 0 ? request.step_mi : round_step(profile.to_mi, kDefaultPoints);
  if (request.beamwidth_deg) {
    const float tilt = static_cast<float>(static_cast<double>(request.pattern_tilt_deg) + request.mechanical_tilt_deg);
    profile.calc = compute_planning_coverage({{request.haat_ft, *request.beamwidth_deg, tilt}, request.rx_height_ft}, pi);
  }

  const LevelAlongGround level(vertical, request, pi);
  profile.marks = find_marks(level, profile.to_mi);
  const double best_db = level.raw_db(profile.marks.peak.distance_mi);

  auto add_point = [&](double distance_mi) {
    profile.points.push_back({static_cast<float>(distance_mi), static_cast<float>(level.depression_deg(distance_mi)),
                              static_cast<float>(std::min(0.0, level.raw_db(distance_mi) - best_db))});
  };
  const double step = profile.step_mi;
  // A last step shorter than a thousandth of a step is no step of its own.
  const double last_before = profile.to_mi - step * 1e-3;
  for (long k = 0; step > 0 && k * step < last_before && k < kMostPoints; ++k) add_point(static_cast<float>(k * step));
  add_point(profile.to_mi);
  return profile;
}

}  // namespace zentab
