#pragma once

#include <cstdint>

namespace zentab {

// The graphics modes of the emulated PC display, plus the text mode that the
// program returns to as it ends. The values are the adapter's mode numbers.
enum class DisplayMode : int { Mode0 = 0, Mode2 = 2, Mode9 = 9, Mode12 = 12 };

// The two text layouts the screens are written for: 30 rows in mode 12, 25
// rows in the other modes, where rows near the bottom move up.
enum class ScreenLayout { Rows30, Rows25 };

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
  bool sets_colours;          // screens set colours; otherwise all is drawn in the one foreground
  bool palette_background;    // colour 0 may be given another colour of the 64-colour palette
  int setup_background;       // that colour as the display set-up gives it (a 64-colour value)
  ScreenLayout layout;        // the rows the screens use
  DisplayMode fallback;       // what start-up tries when the display lacks this mode; itself when nothing is left
};

// The colour of the 64-colour palette that mode 9's set-up gives colour 0.
inline constexpr int kDarkBlue = 8;

inline constexpr ModeInfo kModeTable[] = {
    // mode               width height cellw cellh cols rows colours fg ratio graphics colours? palette bg layout fallback
    {DisplayMode::Mode12, 640, 480, 8, 16, 80, 30, 16, 15, 256, true, true, false, 0, ScreenLayout::Rows30,
     DisplayMode::Mode9},
    {DisplayMode::Mode9, 640, 350, 8, 14, 80, 25, 16, 15, 187, true, true, true, kDarkBlue, ScreenLayout::Rows25,
     DisplayMode::Mode2},
    {DisplayMode::Mode2, 640, 200, 8, 8, 80, 25, 2, 1, 107, true, false, false, 0, ScreenLayout::Rows25,
     DisplayMode::Mode2},
    // The text mode is shown as 80 x 25 cells of the 16-pixel font.
    {DisplayMode::Mode0, 640, 400, 8, 16, 80, 25, 16, 7, 256, false, false, false, 0, ScreenLayout::Rows25,
     DisplayMode::Mode0},
};

constexpr const ModeInfo& mode_info(DisplayMode mode) {
  for (const ModeInfo& info : kModeTable) {
    if (info.mode == mode) return info;
  }
  return kModeTable[0];
}

// One value for each screen layout, read by the mode in force:
//   constexpr ByLayout<int> kFooterRow{29, 24};  ...  kFooterRow[mode]
template <typename T>
struct ByLayout {
  T rows30;
  T rows25;
  constexpr const T& operator[](DisplayMode mode) const {
    return mode_info(mode).layout == ScreenLayout::Rows30 ? rows30 : rows25;
  }
};

}  // namespace zentab
