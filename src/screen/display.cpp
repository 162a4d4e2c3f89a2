// The emulated display adapter. The framebuffer holds palette indices only;
// colours are looked up through the mode's palette when a frame is shown, so
// changing the background in mode 9 recolours every colour-0 pixel at once.

#include "screen/display.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "screen/font.h"

namespace zentab {

namespace {

constexpr Rgb kStandardPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The one cell returned for positions outside the grid.
const TextCell kNoCell{};

}  // namespace

Rgb standard_colour(int index) { return kStandardPalette[std::clamp(index, 0, 15)]; }

Rgb ega_colour(int value64) {
  const int v = value64 & 63;
  auto level = [v](int two_thirds_bit, int one_third_bit) {
    return static_cast<std::uint8_t>(((v >> two_thirds_bit) & 1) * 0xAA + ((v >> one_third_bit) & 1) * 0x55);
  };
  return Rgb{level(2, 5), level(1, 4), level(0, 3)};
}

Display::Display(std::vector<DisplayMode> offered)
    : offered_(std::move(offered)), mode_(&mode_info(DisplayMode::Mode0)) {
  // Start in the text mode, which every display has.
  enter_mode(DisplayMode::Mode0);
}

bool Display::offers(DisplayMode mode) const {
  // Every display has the text mode.
  if (!mode_info(mode).graphics) return true;
  return std::find(offered_.begin(), offered_.end(), mode) != offered_.end();
}

bool Display::enter_mode(DisplayMode mode) {
  if (!offers(mode)) return false;
  mode_ = &mode_info(mode);
  pixels_.assign(static_cast<std::size_t>(mode_->width_px) * static_cast<std::size_t>(mode_->height_px), 0);
  cells_.assign(static_cast<std::size_t>(mode_->rows) * static_cast<std::size_t>(mode_->columns), TextCell{});
  background_ = Rgb{};
  graphics_ = GraphicsState{};
  centre_pen();
  return true;
}

std::uint8_t Display::pixel(int x_px, int y_px) const {
  if (x_px < 0 || y_px < 0 || x_px >= width_px() || y_px >= height_px()) return 0;
  return pixels_[static_cast<std::size_t>(y_px) * static_cast<std::size_t>(width_px()) + static_cast<std::size_t>(x_px)];
}

void Display::set_pixel(int x_px, int y_px, std::uint8_t index) {
  if (x_px < 0 || y_px < 0 || x_px >= width_px() || y_px >= height_px()) return;
  pixels_[static_cast<std::size_t>(y_px) * static_cast<std::size_t>(width_px()) + static_cast<std::size_t>(x_px)] = index;
}

std::uint8_t Display::map_colour(int colour) const {
  if (mode_->colours == 2) return colour == 0 ? 0 : 1;
  // Numbers the 16-colour modes cannot show (above 15, and negative ones
  // other than the "current colour" that callers resolve first) draw as 15.
  if (colour < 0 || colour > 15) return 15;
  return static_cast<std::uint8_t>(colour);
}

const TextCell& Display::cell(int row, int column) const {
  if (row < 1 || column < 1 || row > mode_->rows || column > mode_->columns) return kNoCell;
  return cells_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(mode_->columns) +
                static_cast<std::size_t>(column - 1)];
}

void Display::put_char(int row, int column, std::uint8_t code, std::uint8_t colour) {
  if (row < 1 || column < 1 || row > mode_->rows || column > mode_->columns) return;
  const std::uint8_t ink = map_colour(colour);
  cells_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(mode_->columns) +
         static_cast<std::size_t>(column - 1)] = TextCell{code, ink, true};
  if (recorder_ != nullptr) recorder_->character(row, column, code, ink);

  // The cell is opaque: every pixel of it is written, glyph or background.
  const int cw = mode_->cell_width_px;
  const int ch = mode_->cell_height_px;
  const std::span<const std::uint8_t> rows = glyph_rows(ch, code);
  const int x0 = (column - 1) * cw;
  const int y0 = (row - 1) * ch;
  for (int y = 0; y < ch && y0 + y < height_px(); ++y) {
    const std::uint8_t bits = static_cast<std::size_t>(y) < rows.size() ? rows[static_cast<std::size_t>(y)] : 0;
    std::uint8_t* line = pixels_.data() + static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(width_px());
    for (int x = 0; x < cw && x0 + x < width_px(); ++x) {
      // Glyphs are 8 pixels wide; wider cells would stay blank on the right.
      const bool on = x < 8 && ((bits >> (7 - x)) & 1) != 0;
      line[x0 + x] = on ? ink : 0;
    }
  }
}

void Display::clear() {
  std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
  std::fill(cells_.begin(), cells_.end(), TextCell{});
  graphics_.turn = TurnAngle{};
  centre_pen();
  if (recorder_ != nullptr) recorder_->cleared();
}

void Display::scroll_up(int first_row, int last_row) {
  first_row = std::max(first_row, 1);
  last_row = std::min(last_row, mode_->rows);
  if (first_row > last_row) return;
  if (recorder_ != nullptr) recorder_->scrolled(first_row, last_row);

  const std::size_t columns = static_cast<std::size_t>(mode_->columns);
  const auto cell_index = [columns](int row) { return static_cast<std::size_t>(row - 1) * columns; };
  std::copy(cells_.begin() + static_cast<std::ptrdiff_t>(cell_index(first_row + 1)),
            cells_.begin() + static_cast<std::ptrdiff_t>(cell_index(last_row + 1)),
            cells_.begin() + static_cast<std::ptrdiff_t>(cell_index(first_row)));
  std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(cell_index(last_row)),
            cells_.begin() + static_cast<std::ptrdiff_t>(cell_index(last_row + 1)), TextCell{});

  const std::size_t row_bytes = static_cast<std::size_t>(mode_->cell_height_px) * static_cast<std::size_t>(width_px());
  const std::size_t top = static_cast<std::size_t>(first_row - 1) * row_bytes;
  const std::size_t moved = static_cast<std::size_t>(last_row - first_row) * row_bytes;
  if (moved > 0) std::memmove(pixels_.data() + top, pixels_.data() + top + row_bytes, moved);
  std::memset(pixels_.data() + top + moved, 0, row_bytes);
}

Rgb Display::rgb(std::uint8_t index) const {
  if (index == 0) return background_;
  if (mode_->colours == 2) return kStandardPalette[15];
  return kStandardPalette[index & 15];
}

void Display::set_background(int ega_value) {
  // Only a mode with the 64-colour palette lets colour 0 be anything but black.
  if (!mode_->palette_background) return;
  background_ = ega_colour(ega_value);
}

void Display::centre_pen() {
  PenPosition& pen = graphics_.pen;
  pen.x_px = static_cast<std::int16_t>(width_px() / 2);
  pen.y_px = static_cast<std::int16_t>(height_px() / 2);
  const WorldPoint world = graphics_.window.to_world({static_cast<double>(pen.x_px), static_cast<double>(pen.y_px)});
  pen.world_x = world.x;
  pen.world_y = world.y;
}

}  // namespace zentab
