#include "pattern/formats/block_samples.h"

#include <algorithm>

namespace zentab {
namespace {

constexpr double kFullTurnDeg = 360;

float wrapped(float angle_deg) {
  if (angle_deg < 0) return static_cast<float>(angle_deg + kFullTurnDeg);
  if (angle_deg >= kFullTurnDeg) return static_cast<float>(angle_deg - kFullTurnDeg);
  return angle_deg;
}

}  // namespace

std::optional<BlockFault> settle_block(std::vector<BlockLine> lines, std::vector<MakerSample>& samples) {
  for (BlockLine& line : lines) {
    if (!(line.angle_deg >= kLowestBlockAngleDeg && line.angle_deg <= kHighestBlockAngleDeg)) {
      return BlockFault{line.line, "angle " + std::string(line.angle_text) + " is outside -180 to 360"};
    }
    line.angle_deg = wrapped(line.angle_deg);
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const BlockLine& a, const BlockLine& b) { return a.angle_deg < b.angle_deg; });
  samples.clear();
  samples.reserve(lines.size());
  const BlockLine* previous = nullptr;
  for (const BlockLine& line : lines) {
    if (previous != nullptr && previous->angle_deg == line.angle_deg) {
      if (previous->loss_db != line.loss_db) {
        const BlockLine& later = previous->line > line.line ? *previous : line;
        const BlockLine& earlier = previous->line > line.line ? line : *previous;
        return BlockFault{later.line, "angle " + std::string(later.angle_text) + " is the direction of angle " +
                                          std::string(earlier.angle_text) + " on line " +
                                          std::to_string(earlier.line) + " with another loss"};
      }
      continue;
    }
    samples.push_back({line.angle_deg, line.loss_db});
    previous = &line;
  }
  return std::nullopt;
}

}  // namespace zentab
