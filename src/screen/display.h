#pragma once

// The emulated display adapter: a framebuffer of palette indices, the text
// layer beside it (which character was written in each cell, and in which
// colour), the palette, and the graphics state that modes and clears reset.
// Text and drawing operations live in TextScreen and GraphicsSurface; this
// class only holds the state they share.

#include <array>
#include <cstdint>
#include <vector>

#include "screen/display_mode.h"
#include "screen/drawing_recorder.h"
#include "screen/world_window.h"

namespace zentab {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One text cell as last written. `written` is false where no character
// stands (after a clear, or where scrolling brought in an empty row).
struct TextCell {
  std::uint8_t code = 0;
  std::uint8_t colour = 0;
  bool written = false;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

// Where the last point referenced lies.
struct PenPosition {
  std::int16_t x_px = 0, y_px = 0;
  float world_x = 0, world_y = 0;
  friend bool operator==(const PenPosition&, const PenPosition&) = default;
};

// The turtle's rotation, kept as its cosine and its sine corrected by the pixel ratio.
struct TurnAngle {
  double degrees = 0;
  double cosine = 1;
  double sine_times_ratio = 0;
  double sine_over_ratio = 0;
};

struct GraphicsState {
  WorldWindow window;
  PenPosition pen;
  TurnAngle turn;
};

class Display {
 public:
  // `offered` lists the graphics modes this display can enter; the text mode
  // is always available.
  explicit Display(std::vector<DisplayMode> offered);

  bool offers(DisplayMode mode) const;

  // Enters the mode: cleared screen and text layer, default palette and
  // background, no window, pen at the centre, no turn. Returns false, with
  // nothing changed, when the display lacks the mode.
  bool enter_mode(DisplayMode mode);

  const ModeInfo& mode() const { return *mode_; }
  int width_px() const { return mode_->width_px; }
  int height_px() const { return mode_->height_px; }

  // Palette index of a pixel; 0 for a pixel off the screen.
  std::uint8_t pixel(int x_px, int y_px) const;
  // Sets a pixel to an already mapped palette index; off-screen pixels are ignored.
  void set_pixel(int x_px, int y_px, std::uint8_t index);
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // Maps a colour number of the program to a palette index of this mode:
  // above 15 draws as 15 in modes 12 and 9; in mode 2 every non-zero is 1.
  std::uint8_t map_colour(int colour) const;

  // The text layer, rows and columns from 1.
  const TextCell& cell(int row, int column) const;
  // Writes one character into its opaque cell: glyph pixels in the colour,
  // the rest of the cell in colour 0, and records it in the text layer.
  void put_char(int row, int column, std::uint8_t code, std::uint8_t colour);

  // Clears every pixel and cell to colour 0; puts the pen at the screen centre
  // (keeping the window) and resets the turn angle.
  void clear();

  // Scrolls text rows first_row..last_row up by one text row, pixels and text
  // layer alike; the freed last row is filled with colour 0.
  void scroll_up(int first_row, int last_row);

  // The RGB colour a palette index shows as, with the background in force.
  Rgb rgb(std::uint8_t index) const;
  // Mode 9 only: colour 0 shows as this value of the 64-colour palette.
  void set_background(int ega_value);

  GraphicsState& graphics() { return graphics_; }
  const GraphicsState& graphics() const { return graphics_; }

  // Pen at the screen centre, world position recomputed from it.
  void centre_pen();

  // The listener told of every drawing operation, or none (the default).
  // The recorder must outlive its use by this display.
  void set_recorder(DrawingRecorder* recorder) { recorder_ = recorder; }
  DrawingRecorder* recorder() const { return recorder_; }

 private:
  std::vector<DisplayMode> offered_;
  const ModeInfo* mode_;
  std::vector<std::uint8_t> pixels_;
  std::vector<TextCell> cells_;
  Rgb background_;
  GraphicsState graphics_;
  DrawingRecorder* recorder_ = nullptr;
};

// The six-bit palette of the enhanced graphics adapter: bits 0-2 add blue,
// green, red at two thirds; bits 3-5 add them at one third.
Rgb ega_colour(int value64);
// The standard 16 colours of the PC palette.
Rgb standard_colour(int index);

}  // namespace zentab
