#include "pattern/pattern_measure.h"

#include <algorithm>
#include <vector>

namespace zentab {
namespace {

constexpr double kHalfPowerDb = 3;
constexpr double kFullTurnDeg = 360;

struct Sample {
  double angle;
  double level;
};

// The trace once round, without a closing sample that repeats the first.
std::vector<Sample> closed_trace(const PatternData& pattern) {
  std::vector<Sample> trace;
  const int last = std::min(pattern.last_index, kPatternSlots - 1);
  for (int slot = 0; slot <= last; ++slot) trace.push_back({pattern.angles[slot], pattern.levels[slot]});
  if (trace.size() > 1 && trace.back().angle == trace.front().angle + kFullTurnDeg &&
      trace.back().level == trace.front().level) {
    trace.pop_back();
  }
  return trace;
}

// Walks from the peak in one direction (+1 or -1) until the level falls to
// `edge`; the angle there, unwrapped so it lies on that side of the peak.
std::optional<double> edge_angle(const std::vector<Sample>& trace, int peak, int step, double edge) {
  const int n = static_cast<int>(trace.size());
  double turns = 0;  // whole turns added while wrapping round the trace
  Sample previous = trace[static_cast<std::size_t>(peak)];
  for (int walked = 1; walked < n; ++walked) {
    const int index = ((peak + step * walked) % n + n) % n;
    if (step > 0 && index == 0) turns += kFullTurnDeg;
    if (step < 0 && index == n - 1) turns -= kFullTurnDeg;
    const Sample next{trace[static_cast<std::size_t>(index)].angle + turns, trace[static_cast<std::size_t>(index)].level};
    if (next.level >= edge) {
      const double fraction = (edge - previous.level) / (next.level - previous.level);
      return previous.angle + fraction * (next.angle - previous.angle);
    }
    previous = next;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PatternPeak> strongest_sample(const PatternData& pattern) {
  const int last = std::min(pattern.last_index, kPatternSlots - 1);
  if (last < 0) return std::nullopt;
  PatternPeak peak{0, pattern.angles[0], pattern.levels[0]};
  for (int slot = 1; slot <= last; ++slot) {
    if (pattern.levels[slot] < peak.level_db) peak = {slot, pattern.angles[slot], pattern.levels[slot]};
  }
  return peak;
}

std::optional<float> half_power_beamwidth(const PatternData& pattern, const PatternPeak& peak) {
  const std::vector<Sample> trace = closed_trace(pattern);
  if (trace.size() < 2 || peak.slot >= static_cast<int>(trace.size())) return std::nullopt;
  const double edge = peak.level_db + kHalfPowerDb;
  const std::optional<double> upper = edge_angle(trace, peak.slot, +1, edge);
  const std::optional<double> lower = edge_angle(trace, peak.slot, -1, edge);
  if (!upper || !lower) return std::nullopt;
  return static_cast<float>(*upper - *lower);
}

}  // namespace zentab
