#pragma once

// A snapshot records the screen in three files that diff well and can be
// checked by eye: NAME.txt (the text grid), NAME.colors (the colour of each
// character as a hex digit) and NAME.png (the picture as shown).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

// Writes the three files into `directory`. Returns the file that could not
// be written, if any.
std::optional<std::filesystem::path> write_snapshot(const Display& display,
                                                    const std::filesystem::path& directory,
                                                    std::string_view name);

}  // namespace zentab
