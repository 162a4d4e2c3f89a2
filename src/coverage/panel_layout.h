#pragma once

// What the panels over the plot share: where their rows are in each display
// mode, which colours they use, and the clearing and framing of the panel area.

#include "screen/display_mode.h"
#include "screen/graphics_surface.h"
#include "screen/screen_colours.h"
#include "screen/text_screen.h"

namespace zentab {

// Panel rows are written for the 30-row layout; the 25-row layout puts the
// panel this many rows higher.
inline constexpr ByLayout<int> kPanelRowOffset{0, 2};

// The panel's text area: rows 4 to 13 of the 30-row layout, columns 32 to 77.
inline constexpr int kPanelFirstRow = 4;
inline constexpr int kPanelLastRow = 13;
inline constexpr int kPanelColumn = 32;
inline constexpr int kPanelWidth = 46;

// Blanks the panel's ten rows, erasing text and plot alike under them.
void clear_panel(TextScreen& text, DisplayMode mode);

// Two nested outlines in the frame colour, inner first, in world coordinates.
struct FrameCorners {
  WorldPoint first;
  WorldPoint second;
};
void draw_double_frame(GraphicsSurface& graphics, FrameCorners inner, FrameCorners outer);

}  // namespace zentab
