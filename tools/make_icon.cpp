// make_icon: draws the desktop icon from a screen of the program itself.
//
//   make_icon SCREEN.png X Y SIZE ICON_SIZE ICON.png
//
// Takes the square of SIZE pixels at (X, Y) of the screen picture and
// scales it down to ICON_SIZE pixels. Each icon pixel keeps the brightest
// value of the screen pixels it covers, channel by channel, so the one-pixel
// lines of the plot stay visible instead of fading into the black ground.

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<png_byte> rgb;  // rows top to bottom, three bytes a pixel
};

bool read_png(const char* path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

bool write_png(const char* path, const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path, 0, picture.rgb.data(), 0, nullptr) != 0;
}

// The brightest value of each channel over the screen pixels that icon pixel
// (ix, iy) covers.
void shrink_pixel(const Picture& screen, int x0, int y0, int size, int icon_size, int ix, int iy,
                  png_byte* out) {
  const int left = x0 + ix * size / icon_size;
  const int right = std::max(left + 1, x0 + (ix + 1) * size / icon_size);
  const int top = y0 + iy * size / icon_size;
  const int bottom = std::max(top + 1, y0 + (iy + 1) * size / icon_size);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const png_byte* in = &screen.rgb[(static_cast<std::size_t>(y) * screen.width + x) * 3];
      for (int channel = 0; channel < 3; ++channel) out[channel] = std::max(out[channel], in[channel]);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: make_icon SCREEN.png X Y SIZE ICON_SIZE ICON.png\n");
    return 2;
  }
  const int x0 = std::atoi(argv[2]);
  const int y0 = std::atoi(argv[3]);
  const int size = std::atoi(argv[4]);
  const int icon_size = std::atoi(argv[5]);

  Picture screen;
  if (!read_png(argv[1], screen)) {
    std::fprintf(stderr, "make_icon: cannot read %s\n", argv[1]);
    return 1;
  }
  if (x0 < 0 || y0 < 0 || size <= 0 || icon_size <= 0 || icon_size > size || x0 + size > screen.width ||
      y0 + size > screen.height) {
    std::fprintf(stderr, "make_icon: the square does not lie within the %dx%d screen\n", screen.width,
                 screen.height);
    return 2;
  }

  Picture icon{icon_size, icon_size, std::vector<png_byte>(static_cast<std::size_t>(icon_size) * icon_size * 3)};
  for (int iy = 0; iy < icon_size; ++iy) {
    for (int ix = 0; ix < icon_size; ++ix) {
      shrink_pixel(screen, x0, y0, size, icon_size, ix, iy,
                   &icon.rgb[(static_cast<std::size_t>(iy) * icon_size + ix) * 3]);
    }
  }
  if (!write_png(argv[6], icon)) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[6]);
    return 1;
  }
  return 0;
}
