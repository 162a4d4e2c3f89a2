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
#include "screen/text_dump.h"

namespace zentab {

// Writes the three files into `directory`. Returns the file that could not
// be written, if any.
std::optional<std::filesystem::path> write_snapshot(const Display& display,
                                                    const std::filesystem::path& directory,
                                                    std::string_view name);

}  // namespace zentab
