#include "platform/shared/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace zentab {
namespace {

// Packs the palette indices of each row at `bits` bits a pixel, leftmost
// pixel in the high bits, as PNG stores them. Indices are read as the
// display shows them: any non-zero one is the foreground of a two-colour mode.
std::vector<std::uint8_t> packed_rows(const Display& display, int bits) {
  const int width = display.width_px();
  const int height = display.height_px();
  const std::size_t row_bytes = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 7) / 8;
  std::vector<std::uint8_t> packed(row_bytes * static_cast<std::size_t>(height), 0);
  const std::vector<std::uint8_t>& pixels = display.pixels();
  const int per_byte = 8 / bits;
  const std::uint8_t mask = static_cast<std::uint8_t>((1u << bits) - 1);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* source = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    std::uint8_t* target = packed.data() + static_cast<std::size_t>(y) * row_bytes;
    for (int x = 0; x < width; ++x) {
      const int shift = (per_byte - 1 - x % per_byte) * bits;
      const std::uint8_t index = bits == 1 ? (source[x] != 0) : (source[x] & mask);
      target[x / per_byte] = static_cast<std::uint8_t>(target[x / per_byte] | index << shift);
    }
  }
  return packed;
}

// libpng reports errors by longjmp; nothing with a destructor may live in
// this frame between setjmp and the end of the write.
bool write_packed(std::FILE* file, const Display& display, int bits, png_colorp palette, int entries,
                  std::uint8_t* packed, std::size_t row_bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  // Palette pictures of lines and text: filtering gains nothing, and long
  // runs of one index compress well and fast with run-length matching.
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, static_cast<png_uint_32>(display.width_px()), static_cast<png_uint_32>(display.height_px()),
               bits, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, entries);
  png_write_info(png, info);
  for (int y = 0; y < display.height_px(); ++y) png_write_row(png, packed + static_cast<std::size_t>(y) * row_bytes);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_display_png(const std::filesystem::path& path, const Display& display) {
  const int entries = display.mode().colours;
  const int bits = entries <= 2 ? 1 : 4;
  png_color palette[16];
  for (int i = 0; i < entries && i < 16; ++i) {
    const Rgb colour = display.rgb(static_cast<std::uint8_t>(i));
    palette[i] = png_color{colour.r, colour.g, colour.b};
  }
  std::vector<std::uint8_t> packed = packed_rows(display, bits);
  const std::size_t row_bytes = packed.size() / static_cast<std::size_t>(display.height_px());

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = write_packed(file, display, bits, palette, entries, packed.data(), row_bytes);
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

}  // namespace zentab
