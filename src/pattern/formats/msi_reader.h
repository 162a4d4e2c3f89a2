#pragma once

// The plain-text pattern format that planning tools share (files ending
// .msi or .pln): keyword lines such as NAME, MAKE, FREQUENCY, GAIN and TILT,
// then a block "HORIZONTAL n" and a block "VERTICAL n" of n lines
// "angle loss". Losses are dB below the pattern's maximum, of either sign.
// Vertical angles start at the horizon and grow below it; horizontal angles
// start at the boresight and grow clockwise.

#include <string_view>

#include "pattern/maker_pattern.h"

namespace zentab {

// Reads the format as the common readers do: a byte-order mark, blank
// lines, any line ends, keywords in any case, notes after values, a block
// header with more after its count or with no count; see the README's
// file-format section for what is refused.
MakerRead read_msi_text(std::string_view text);

}  // namespace zentab
