#pragma once

// One block (or cut) of `angle loss` lines as the makers write them, made
// into the samples of a closed trace: angles from -180 up to 360 wrapped to
// 0..360, sorted, a sample that repeats another (the closing sample at 360
// repeating 0, say) dropped; the same direction with two different losses is
// refused, naming both lines.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pattern/maker_pattern.h"

namespace zentab {

struct BlockLine {
  int line = 0;
  std::string_view angle_text;  // as written, for the messages
  float angle_deg = 0;
  float loss_db = 0;  // dB below the maximum, not negative
};

struct BlockFault {
  int line = 0;
  std::string error;
};

// Angles a block line may hold, in degrees.
inline constexpr float kLowestBlockAngleDeg = -180;
inline constexpr float kHighestBlockAngleDeg = 360;

// The samples of the block, or the fault of the first line that cannot be one.
std::optional<BlockFault> settle_block(std::vector<BlockLine> lines, std::vector<MakerSample>& samples);

}  // namespace zentab
