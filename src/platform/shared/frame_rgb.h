#pragma once

#include <vector>

#include "screen/display.h"

namespace zentab {

// The picture as shown: every pixel of the current mode, rows top to bottom,
// turned from its palette index into RGB with the background in force.
std::vector<Rgb> frame_rgb(const Display& display);

}  // namespace zentab
