#pragma once

// The text layer of the display as plain lines, the form snapshots, the
// browser page and the tests read it in.

#include <string>
#include <vector>

#include "screen/display.h"

namespace zentab {

// One line per text row of the current mode, each as wide as the grid:
// printable ASCII as itself, any other code as '?', a blank where no
// character stands.
std::vector<std::string> snapshot_text(const Display& display);

// The same grid with the hex digit of each character's colour, '.' where no
// character stands.
std::vector<std::string> snapshot_colours(const Display& display);

}  // namespace zentab
