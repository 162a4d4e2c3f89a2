#pragma once

#include <filesystem>

#include "screen/display.h"

namespace zentab {

// Writes the display's picture as it is shown (the background in force) to a
// PNG of the mode's own resolution. The display never has more than 16
// colours, so the file is an indexed-colour image of 4 bits a pixel (1 bit in
// the two-colour mode), which is far smaller and quicker to write than RGB.
// Returns false when the file cannot be written.
bool write_display_png(const std::filesystem::path& path, const Display& display);

}  // namespace zentab
