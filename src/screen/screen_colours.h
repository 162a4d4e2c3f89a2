#pragma once

#include "screen/display_mode.h"
#include "screen/text_screen.h"

namespace zentab {

// The colours the screens use for their kinds of text.
inline constexpr int kTextColour = 15;       // ordinary text
inline constexpr int kHighlightColour = 11;  // menu lines, hints, results, table titles
inline constexpr int kFrameColour = 14;      // panel frames and headings

// Screens set colours only in the 16-colour modes; mode 2 draws everything
// in its one foreground colour.
constexpr bool sets_colours(DisplayMode mode) { return mode_info(mode).sets_colours; }

inline void set_screen_colour(TextScreen& text, DisplayMode mode, int colour) {
  if (sets_colours(mode)) text.set_colour(colour);
}

}  // namespace zentab
