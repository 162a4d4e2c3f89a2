#include "support/png_reader.h"

#include <png.h>

#include <cstdint>
#include <cstring>

namespace zentab {

std::optional<RgbImage> read_png(const std::filesystem::path& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  RgbImage result;
  result.width_px = static_cast<int>(image.width);
  result.height_px = static_cast<int>(image.height);
  result.pixels.reserve(bytes.size() / 3);
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
    result.pixels.push_back(Rgb{bytes[i], bytes[i + 1], bytes[i + 2]});
  }
  return result;
}

}  // namespace zentab
