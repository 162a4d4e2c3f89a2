#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/text_screen.h"
#include "screen/turtle.h"
#include "screen/world_window.h"

namespace zentab {

// Drawing on the emulated display in world coordinates: points, lines,
// boxes, circles and the two turtle commands the plot needs.
//
// Every operation clips to the screen; nothing drawn ever wraps or leaves
// the framebuffer. The pen is kept as two 16-bit pixel coordinates (clamped
// to that range); the surface also remembers the exact pixel of the last
// point it moved the pen to, so that a line from a pen far off the screen
// still keeps its true slope. Drawing works in every mode, the text mode
// included (its framebuffer is 640 x 400), though the program draws only in
// the graphics modes.
class GraphicsSurface {
 public:
  // Draws in the current colour of `screen` where no colour is named.
  explicit GraphicsSurface(TextScreen& screen);

  static constexpr int kCurrentColour = -1;

  void set_window(float x1, float y1, float x2, float y2);
  void plot_point(WorldPoint p, int colour = kCurrentColour);
  void draw_line(WorldPoint p1, WorldPoint p2, int colour = kCurrentColour, bool box = false);
  void draw_line_to(WorldPoint p2, int colour = kCurrentColour);
  void draw_circle(WorldPoint centre, float radius, int colour = kCurrentColour);

  // Runs turtle commands: "TA" with a number or "=" and a variable reference
  // (see turtle_reference), and "R" with a length in pixels.
  void turtle_draw(std::string_view commands);

  // The reference to a single-precision variable that follows "=" in a
  // turtle command, as in "TA=" + turtle_reference(angle): the value is read
  // when the command runs, not when the text is built.
  std::string turtle_reference(const float& variable) { return turtle_variables_.reference_to(variable); }

  // The pixel a world point maps to (rounded to nearest, half away from
  // zero), clamped to the 16-bit range a pen can hold.
  struct Pixel {
    int x = 0;
    int y = 0;
  };
  Pixel to_pixel(WorldPoint p) const;

 private:
  PixelPoint to_exact_pixel(WorldPoint p) const;
  // The exact pixel of the pen: the remembered one while the display's pen
  // still holds what it was clamped to, else the display's pen itself.
  PixelPoint pen_exact() const;
  // Moves the pen to an exact pixel; `world` is the point's world position
  // when it came from one, else it is recomputed from the pixel.
  void move_pen(PixelPoint pixel, const WorldPoint* world);
  std::uint8_t ink(int colour) const;
  void line(PixelPoint a, PixelPoint b, std::uint8_t index);

  TextScreen& screen_;
  TurtleVariables turtle_variables_;
  PixelPoint pen_exact_{};
  std::int16_t pen_exact_for_x_ = 0, pen_exact_for_y_ = 0;
  bool pen_exact_valid_ = false;
};

}  // namespace zentab
