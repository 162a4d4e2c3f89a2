#pragma once

#include <string_view>

#include "screen/text_screen.h"

namespace zentab {

struct WorldPoint {
  float x = 0;
  float y = 0;
};

// Drawing on the emulated display in world coordinates: points, lines,
// boxes, circles and the two turtle commands the plot needs.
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

  // The pixel a world point maps to (rounded to nearest).
  struct Pixel {
    int x = 0;
    int y = 0;
  };
  Pixel to_pixel(WorldPoint p) const;

 private:
  TextScreen& screen_;
};

// Builds the "=" reference to a single-precision variable for turtle_draw:
// the value is read when the command runs, not when the string is built.
std::string turtle_reference(const float& variable);

}  // namespace zentab
