#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "screen/display.h"

namespace zentab {

struct RgbImage {
  int width_px = 0;
  int height_px = 0;
  std::vector<Rgb> pixels;  // rows top to bottom
};

// Decodes any PNG into 8-bit RGB; absent when the file cannot be read.
std::optional<RgbImage> read_png(const std::filesystem::path& path);

}  // namespace zentab
