#pragma once

#include <string>

#include "screen/display.h"

namespace zentab {

// The text grid as the page mirrors it: one line per row, each as wide as
// the grid and ended by a newline, as a snapshot's text file holds it.
std::string screen_text(const Display& display);

}  // namespace zentab
