// Points, lines, boxes, circles and turtle moves in world coordinates.
//
// Points are mapped to pixels in double precision and rounded to whole
// pixels; from there on everything works on exact pixel coordinates that are
// not limited in size, and only the stored pen is clamped to 16 bits. All
// drawing goes through the clipper (screen/clipping.h), so no operation can
// write outside the framebuffer whatever the coordinates.

#include "screen/graphics_surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "screen/clipping.h"
#include "screen/turtle.h"

namespace zentab {

GraphicsSurface::GraphicsSurface(TextScreen& screen) : screen_(screen) {}

// A degenerate window (equal corners on an axis) or one whose scale cannot
// be represented is refused: the previous window stays in force. The program
// never asks for one.
void GraphicsSurface::set_window(float x1, float y1, float x2, float y2) {
  Display& display = screen_.display();
  const double xmin = std::min<double>(x1, x2), xmax = std::max<double>(x1, x2);
  const double ymin = std::min<double>(y1, y2), ymax = std::max<double>(y1, y2);
  if (!(xmax > xmin) || !(ymax > ymin)) return;
  const double sx = (display.width_px() - 1) / (xmax - xmin);
  const double sy = (display.height_px() - 1) / (ymax - ymin);
  if (!std::isfinite(sx) || !std::isfinite(sy) || sx <= 0 || sy <= 0) return;

  GraphicsState& state = display.graphics();
  state.window = WorldWindow{xmin, xmax, ymin, ymax, sx, sy, true};
  // The pen keeps its pixel; its world position follows the new window.
  PenPosition& pen = state.pen;
  const WorldPoint world = state.window.to_world({static_cast<double>(pen.x_px), static_cast<double>(pen.y_px)});
  pen.world_x = world.x;
  pen.world_y = world.y;
}

PixelPoint GraphicsSurface::to_exact_pixel(WorldPoint p) const {
  return screen_.display().graphics().window.to_pixel(p);
}

GraphicsSurface::Pixel GraphicsSurface::to_pixel(WorldPoint p) const {
  const PixelPoint e = to_exact_pixel(p);
  return {clamp_to_pen(e.x), clamp_to_pen(e.y)};
}

PixelPoint GraphicsSurface::pen_exact() const {
  const PenPosition& pen = screen_.display().graphics().pen;
  if (pen_exact_valid_ && pen.x_px == pen_exact_for_x_ && pen.y_px == pen_exact_for_y_) return pen_exact_;
  return {static_cast<double>(pen.x_px), static_cast<double>(pen.y_px)};
}

void GraphicsSurface::move_pen(PixelPoint pixel, const WorldPoint* world) {
  GraphicsState& state = screen_.display().graphics();
  PenPosition& pen = state.pen;
  pen.x_px = clamp_to_pen(pixel.x);
  pen.y_px = clamp_to_pen(pixel.y);
  pen_exact_ = pixel;
  pen_exact_for_x_ = pen.x_px;
  pen_exact_for_y_ = pen.y_px;
  pen_exact_valid_ = true;
  const WorldPoint at = world != nullptr ? *world : state.window.to_world(pixel);
  pen.world_x = at.x;
  pen.world_y = at.y;
}

std::uint8_t GraphicsSurface::ink(int colour) const {
  return screen_.display().map_colour(colour == kCurrentColour ? screen_.current_colour() : colour);
}

void GraphicsSurface::line(PixelPoint a, PixelPoint b, std::uint8_t index) {
  if (DrawingRecorder* recorder = screen_.display().recorder()) recorder->line(a.x, a.y, b.x, b.y, index);
  draw_clipped_line(screen_.display(), a, b, index);
}

void GraphicsSurface::plot_point(WorldPoint p, int colour) {
  const PixelPoint e = to_exact_pixel(p);
  Display& display = screen_.display();
  if (e.x >= 0 && e.y >= 0 && e.x <= display.width_px() - 1 && e.y <= display.height_px() - 1) {
    display.set_pixel(static_cast<int>(e.x), static_cast<int>(e.y), ink(colour));
    if (DrawingRecorder* recorder = display.recorder())
      recorder->point(static_cast<int>(e.x), static_cast<int>(e.y), ink(colour));
  }
  move_pen(e, &p);
}

void GraphicsSurface::draw_line(WorldPoint p1, WorldPoint p2, int colour, bool box) {
  const PixelPoint a = to_exact_pixel(p1);
  const PixelPoint b = to_exact_pixel(p2);
  const std::uint8_t index = ink(colour);
  if (box) {
    const PixelPoint corner1{b.x, a.y};
    const PixelPoint corner2{a.x, b.y};
    line(a, corner1, index);
    line(corner1, b, index);
    line(b, corner2, index);
    line(corner2, a, index);
  } else {
    line(a, b, index);
  }
  move_pen(b, &p2);
}

void GraphicsSurface::draw_line_to(WorldPoint p2, int colour) {
  const PixelPoint a = pen_exact();
  const PixelPoint b = to_exact_pixel(p2);
  line(a, b, ink(colour));
  move_pen(b, &p2);
}

// The circle is drawn as an ellipse whose vertical radius corrects for the
// shape of the mode's pixels. Its outline is found row by row and column by
// column over the visible part of the screen only, which closes every gap in
// the steep and the flat parts alike and bounds the work by the screen size
// however large the radius. A negative radius draws nothing.
void GraphicsSurface::draw_circle(WorldPoint centre, float radius, int colour) {
  Display& display = screen_.display();
  const PixelPoint c = to_exact_pixel(centre);
  const WorldWindow& w = display.graphics().window;
  const double rx = std::round(w.active ? radius * w.sx : static_cast<double>(radius));
  const double ry = std::round(rx * display.mode().pixel_ratio_256 / 256.0);
  const std::uint8_t index = ink(colour);
  const double right = display.width_px() - 1;
  const double bottom = display.height_px() - 1;

  const bool drawable = std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(rx) && rx >= 0;
  if (drawable && c.x + rx >= 0 && c.x - rx <= right && c.y + ry >= 0 && c.y - ry <= bottom) {
    if (DrawingRecorder* recorder = display.recorder()) recorder->ellipse(c.x, c.y, rx, ry, index);
    auto plot = [&](double x, double y) {
      if (x >= 0 && y >= 0 && x <= right && y <= bottom)
        display.set_pixel(static_cast<int>(x), static_cast<int>(y), index);
    };
    // Half the extent of the ellipse at distance d from its centre along
    // the axis of radius r_along, in the direction of radius r_across.
    auto half_extent = [](double d, double r_along, double r_across) {
      if (r_along == 0) return r_across;
      const double q = d / r_along;
      return std::round(r_across * std::sqrt(std::max(0.0, 1 - q * q)));
    };
    const int top_row = static_cast<int>(std::max(0.0, c.y - ry));
    const int bottom_row = static_cast<int>(std::min(bottom, c.y + ry));
    for (int y = top_row; y <= bottom_row; ++y) {
      const double extent = half_extent(y - c.y, ry, rx);
      plot(c.x - extent, y);
      plot(c.x + extent, y);
    }
    const int left_column = static_cast<int>(std::max(0.0, c.x - rx));
    const int right_column = static_cast<int>(std::min(right, c.x + rx));
    for (int x = left_column; x <= right_column; ++x) {
      const double extent = half_extent(x - c.x, rx, ry);
      plot(x, c.y - extent);
      plot(x, c.y + extent);
    }
  }
  move_pen(c, &centre);
}

void GraphicsSurface::turtle_draw(std::string_view commands) {
  Display& display = screen_.display();
  const double ratio = display.mode().pixel_ratio_256 / 256.0;
  for (const TurtleCommand& command : parse_turtle_commands(commands, turtle_variables_)) {
    TurnAngle& turn = display.graphics().turn;
    if (command.kind == TurtleCommand::Kind::Turn) {
      const double radians = command.value * std::numbers::pi / 180;
      turn.degrees = command.value;
      turn.cosine = std::cos(radians);
      turn.sine_times_ratio = std::sin(radians) * ratio;
      turn.sine_over_ratio = std::sin(radians) / ratio;
    } else {
      // Pixel y grows downward, so a counterclockwise turn moves up.
      const PixelPoint from = pen_exact();
      const PixelPoint to{from.x + std::round(command.value * turn.cosine),
                     from.y + std::round(-command.value * turn.sine_times_ratio)};
      line(from, to, ink(kCurrentColour));
      move_pen(to, nullptr);
    }
  }
}

}  // namespace zentab
