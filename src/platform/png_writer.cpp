#include "platform/png_writer.h"

#include <png.h>

#include <cstdint>
#include <cstring>

namespace zentab {

bool write_png(const std::filesystem::path& path, int width_px, int height_px,
               const std::vector<Rgb>& pixels) {
  if (width_px <= 0 || height_px <= 0 ||
      pixels.size() != static_cast<std::size_t>(width_px) * static_cast<std::size_t>(height_px)) {
    return false;
  }
  std::vector<std::uint8_t> bytes(pixels.size() * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    bytes[3 * i] = pixels[i].r;
    bytes[3 * i + 1] = pixels[i].g;
    bytes[3 * i + 2] = pixels[i].b;
  }

  // The simplified libpng interface keeps its own state and cleans up on
  // failure, so no setjmp handling is needed here.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width_px);
  image.height = static_cast<png_uint_32>(height_px);
  image.format = PNG_FORMAT_RGB;
  const int written = png_image_write_to_file(&image, path.c_str(), 0, bytes.data(),
                                              width_px * 3, nullptr);
  png_image_free(&image);
  return written != 0;
}

}  // namespace zentab
