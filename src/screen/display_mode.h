#pragma once

#include <cstdint>

namespace zentab {

// The graphics modes of the emulated PC display, plus the text mode that the
// program returns to as it ends. The values are the adapter's mode numbers.
enum class DisplayMode : int { Mode0 = 0, Mode2 = 2, Mode9 = 9, Mode12 = 12 };

// Everything that differs between the modes, kept as data so that no screen
// needs a switch on the mode.
struct ModeInfo {
  DisplayMode mode;
  int width_px;               // pixels per row
  int height_px;              // pixel rows
  int cell_width_px;          // character cell width
  int cell_height_px;         // character cell height; also picks the font
  int columns;                // text grid columns
  int rows;                   // text grid rows
  int colours;                // distinct colour numbers the mode can show
  std::uint8_t default_foreground;  // current colour after entering the mode
  int pixel_ratio_256;        // vertical correction for circles and turtle moves, in 256ths
  bool graphics;              // false for the text mode
};

inline constexpr ModeInfo kModeTable[] = {
    // mode               width height cellw cellh cols rows colours fg ratio graphics
    {DisplayMode::Mode12, 640, 480, 8, 16, 80, 30, 16, 15, 256, true},
    {DisplayMode::Mode9, 640, 350, 8, 14, 80, 25, 16, 15, 187, true},
    {DisplayMode::Mode2, 640, 200, 8, 8, 80, 25, 2, 1, 107, true},
    // The text mode is shown as 80 x 25 cells of the 16-pixel font.
    {DisplayMode::Mode0, 640, 400, 8, 16, 80, 25, 16, 7, 256, false},
};

constexpr const ModeInfo& mode_info(DisplayMode mode) {
  for (const ModeInfo& info : kModeTable) {
    if (info.mode == mode) return info;
  }
  return kModeTable[0];
}

// The 30-row layout of mode 12 against the 25-row layout of modes 9 and 2.
constexpr bool is_tall_layout(DisplayMode mode) { return mode == DisplayMode::Mode12; }

}  // namespace zentab
