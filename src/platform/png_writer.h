#pragma once

#include <filesystem>
#include <vector>

#include "screen/display.h"

namespace zentab {

// Writes an 8-bit RGB PNG of `width_px` x `height_px` pixels, rows top to
// bottom. Returns false when the file cannot be written.
bool write_png(const std::filesystem::path& path, int width_px, int height_px,
               const std::vector<Rgb>& pixels);

}  // namespace zentab
