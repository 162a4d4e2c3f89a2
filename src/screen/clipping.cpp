#include "screen/clipping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "screen/display.h"

namespace zentab {

namespace {

// Coordinates are limited to this size before clipping so that the
// differences the intersections need stay finite. Finite world coordinates
// in single precision never come near it, so their slopes are kept exactly.
constexpr double kFar = 1e300;

enum : unsigned { kInside = 0, kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

unsigned region(const PixelPoint& p, double right, double bottom) {
  unsigned code = kInside;
  if (p.x < 0) code |= kLeft;
  else if (p.x > right) code |= kRight;
  if (p.y < 0) code |= kTop;
  else if (p.y > bottom) code |= kBottom;
  return code;
}

double limit(double v) { return std::clamp(v, -kFar, kFar); }

// Where the segment from p to q crosses the line u = edge, as the other
// coordinate v. p lies beyond the edge and q on its inner side, so both
// fractions are in [0, 1] and no product can overflow. The crossing is
// measured from the nearer endpoint, which keeps it exact to the pixel even
// when the other endpoint is astronomically far away.
double cross(double p_v, double q_v, double p_u, double q_u, double edge) {
  const double span = p_u - q_u;
  const double from_q = (edge - q_u) / span;
  if (from_q <= 0.5) return q_v + (p_v - q_v) * from_q;
  return p_v + (q_v - p_v) * ((p_u - edge) / span);
}

int to_screen(double v, int size) {
  return static_cast<int>(std::clamp(std::floor(v + 0.5), 0.0, static_cast<double>(size - 1)));
}

}  // namespace

bool clip_to_screen(PixelPoint& a, PixelPoint& b, int width_px, int height_px) {
  if (std::isnan(a.x) || std::isnan(a.y) || std::isnan(b.x) || std::isnan(b.y)) return false;
  if (width_px <= 0 || height_px <= 0) return false;
  a = {limit(a.x), limit(a.y)};
  b = {limit(b.x), limit(b.y)};
  const double right = width_px - 1;
  const double bottom = height_px - 1;

  unsigned code_a = region(a, right, bottom);
  unsigned code_b = region(b, right, bottom);
  // Each pass puts one endpoint on one edge; four passes per endpoint are the
  // most there can be, the bound only guards against rounding surprises.
  for (int pass = 0; pass < 16; ++pass) {
    if ((code_a | code_b) == kInside) return true;
    if ((code_a & code_b) != 0) return false;
    const bool move_a = code_a != kInside;
    PixelPoint& p = move_a ? a : b;
    const PixelPoint& q = move_a ? b : a;
    const unsigned code = move_a ? code_a : code_b;
    if (code & kTop) {
      p = {cross(p.x, q.x, p.y, q.y, 0), 0};
    } else if (code & kBottom) {
      p = {cross(p.x, q.x, p.y, q.y, bottom), bottom};
    } else if (code & kLeft) {
      p = {0, cross(p.y, q.y, p.x, q.x, 0)};
    } else {
      p = {right, cross(p.y, q.y, p.x, q.x, right)};
    }
    if (std::isnan(p.x) || std::isnan(p.y)) return false;
    (move_a ? code_a : code_b) = region(p, right, bottom);
  }
  return (code_a | code_b) == kInside;
}

void draw_clipped_line(Display& display, PixelPoint a, PixelPoint b, std::uint8_t index) {
  const int width = display.width_px();
  const int height = display.height_px();
  if (!clip_to_screen(a, b, width, height)) return;
  int x0 = to_screen(a.x, width);
  int y0 = to_screen(a.y, height);
  const int x1 = to_screen(b.x, width);
  const int y1 = to_screen(b.y, height);

  // Bresenham over whole pixels; every point lies between two on-screen
  // endpoints, so every pixel written is on the screen.
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int step_x = x0 < x1 ? 1 : -1;
  const int step_y = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    display.set_pixel(x0, y0, index);
    if (x0 == x1 && y0 == y1) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += step_x;
    }
    if (twice <= dx) {
      error += dx;
      y0 += step_y;
    }
  }
}

std::int16_t clamp_to_pen(double v) {
  if (std::isnan(v)) return std::numeric_limits<std::int16_t>::min();
  const double rounded = std::round(v);
  return static_cast<std::int16_t>(std::clamp(rounded, static_cast<double>(std::numeric_limits<std::int16_t>::min()),
                                              static_cast<double>(std::numeric_limits<std::int16_t>::max())));
}

}  // namespace zentab
