#pragma once

// Line clipping and rasterisation on the framebuffer.
//
// Endpoints come in as pixel coordinates in double precision, already
// rounded to whole pixels but not limited in size, so that a line towards a
// point far off the screen keeps its true slope. Lines are clipped to the
// screen rectangle by region codes (Cohen and Sutherland) and the visible part
// is drawn with Bresenham's method, both end pixels included. No pixel outside
// the framebuffer is ever touched.

#include <cstdint>

#include "screen/world_window.h"

namespace zentab {

class Display;

// Clips the segment a-b to [0, width-1] x [0, height-1]. Returns false when
// no part of it lies on the screen; otherwise a and b are moved onto the
// screen's edges where they lay outside. Infinite coordinates are taken as
// very large ones; a segment with a NaN coordinate is not visible.
bool clip_to_screen(PixelPoint& a, PixelPoint& b, int width_px, int height_px);

// Draws the segment a-b in palette index `index`, clipped to the screen.
void draw_clipped_line(Display& display, PixelPoint a, PixelPoint b, std::uint8_t index);

// The nearest pixel coordinate a pen can hold: rounded half away from zero
// and clamped to the 16-bit range (NaN gives the lowest value, off the screen).
std::int16_t clamp_to_pen(double v);

}  // namespace zentab
