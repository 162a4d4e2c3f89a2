#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "screen/display.h"

namespace zentab {

// The display's picture as it is shown (the background in force), as the
// bytes of a PNG of the mode's own resolution. The display never has more
// than 16 colours, so the file is an indexed-colour image of 4 bits a pixel
// (1 bit in the two-colour mode), which is far smaller and quicker to write
// than RGB. Nothing when libpng fails (it prints nothing itself).
std::optional<std::string> display_png(const Display& display);

// That PNG written as write_output_file() writes; returns why it failed, or nothing.
std::optional<std::string> write_display_png(const std::filesystem::path& path, const Display& display);

}  // namespace zentab
