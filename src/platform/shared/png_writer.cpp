#include "platform/shared/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/shared/output_file.h"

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

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flush_nothing(png_structp) {}

// libpng's own handlers print to stderr; the caller reports the failure instead.
[[noreturn]] void stop_on_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignore_warning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp; nothing with a destructor may live in
// this frame between setjmp and the end of the write.
bool write_packed(std::string* target, const Display& display, int bits, png_colorp palette, int entries,
                  std::uint8_t* packed, std::size_t row_bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stop_on_error, ignore_warning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, target, append_bytes, flush_nothing);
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

std::optional<std::string> display_png(const Display& display) {
  const int entries = display.mode().colours;
  const int bits = entries <= 2 ? 1 : 4;
  png_color palette[16];
  for (int i = 0; i < entries && i < 16; ++i) {
    const Rgb colour = display.rgb(static_cast<std::uint8_t>(i));
    palette[i] = png_color{colour.r, colour.g, colour.b};
  }
  std::vector<std::uint8_t> packed = packed_rows(display, bits);
  const std::size_t row_bytes = packed.size() / static_cast<std::size_t>(display.height_px());
  std::string bytes;
  if (!write_packed(&bytes, display, bits, palette, entries, packed.data(), row_bytes)) return std::nullopt;
  return bytes;
}

std::optional<std::string> write_display_png(const std::filesystem::path& path, const Display& display) {
  const std::optional<std::string> bytes = display_png(display);
  if (!bytes) return "the picture could not be encoded";
  return write_output_file(path, *bytes);
}

}  // namespace zentab
