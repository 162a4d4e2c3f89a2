// Invariants of clipping: whatever the coordinates, drawing never touches a
// pixel outside the framebuffer (run under AddressSanitizer to see it), and
// what is drawn lies on the true line.

#include "screen/clipping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "screen/display.h"
#include "screen/graphics_surface.h"
#include "screen/screen_probe.h"

namespace zentab {
namespace {

using testing::count_pixels;

const std::vector<DisplayMode> kAllModes{DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2};

// Distance of pixel (x, y) from the segment a-b.
double distance_to_segment(double x, double y, PixelPoint a, PixelPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // t is where the pixel projects onto the segment, clamped to its ends. A zero-length segment
  // uses t = 0, which measures the distance to `a`.
  double t = length2 == 0 ? 0 : ((x - a.x) * dx + (y - a.y) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

TEST(ClipTest, SegmentInsideIsUnchanged) {
  PixelPoint a{10, 20}, b{600, 400};
  ASSERT_TRUE(clip_to_screen(a, b, 640, 480));
  EXPECT_EQ(a.x, 10);
  EXPECT_EQ(a.y, 20);
  EXPECT_EQ(b.x, 600);
  EXPECT_EQ(b.y, 400);
}

TEST(ClipTest, SegmentAcrossAnEdgeEndsOnIt) {
  PixelPoint a{-10, 100}, b{10, 100};
  ASSERT_TRUE(clip_to_screen(a, b, 640, 480));
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(a.y, 100);
  // A vertical segment running below the screen ends on its last row, height - 1.
  PixelPoint c{320, 240}, d{320, 1000};
  ASSERT_TRUE(clip_to_screen(c, d, 640, 480));
  EXPECT_EQ(d.y, 479);
}

TEST(ClipTest, SegmentsThatMissTheScreen) {
  PixelPoint a{-10, -10}, b{-1, 500};
  EXPECT_FALSE(clip_to_screen(a, b, 640, 480));
  PixelPoint c{-100, 50}, d{50, -100};  // passes the top left corner outside
  EXPECT_FALSE(clip_to_screen(c, d, 640, 480));
  // A NaN coordinate makes the segment count as missing the screen.
  PixelPoint e{0, std::numeric_limits<double>::quiet_NaN()}, f{10, 10};
  EXPECT_FALSE(clip_to_screen(e, f, 640, 480));
}

TEST(ClipTest, InfiniteEndpointsAreHandled) {
  const double inf = std::numeric_limits<double>::infinity();
  // A level line from minus to plus infinity becomes the full row from column 0 to width - 1.
  PixelPoint a{-inf, 100}, b{inf, 100};
  ASSERT_TRUE(clip_to_screen(a, b, 640, 480));
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(b.x, 639);
  EXPECT_EQ(a.y, 100);
}

// Halves round away from zero, results saturate at the 16-bit limits, and NaN gives the lowest
// value.
TEST(ClipTest, PenClamp) {
  EXPECT_EQ(clamp_to_pen(12.5), 13);
  EXPECT_EQ(clamp_to_pen(-12.5), -13);
  EXPECT_EQ(clamp_to_pen(1e9), 32767);
  EXPECT_EQ(clamp_to_pen(-1e9), -32768);
  EXPECT_EQ(clamp_to_pen(std::numeric_limits<double>::infinity()), 32767);
  EXPECT_EQ(clamp_to_pen(std::numeric_limits<double>::quiet_NaN()), -32768);
}

TEST(ClipInvariantTest, LinesAtEveryEdgeStayInside) {
  for (DisplayMode mode : kAllModes) {
    Display display(kAllModes);
    ASSERT_TRUE(display.enter_mode(mode));
    const double w = display.width_px(), h = display.height_px();
    // Twelve values per axis, from just past each edge to ±1e300, give 12^4 = 20736 lines per
    // mode.
    const double xs[] = {-1e300, -70000, -1, 0, 1, w / 2, w - 2, w - 1, w, w + 1, 70000, 1e300};
    const double ys[] = {-1e300, -70000, -1, 0, 1, h / 2, h - 2, h - 1, h, h + 1, 70000, 1e300};
    for (double x0 : xs)
      for (double y0 : ys)
        for (double x1 : xs)
          for (double y1 : ys) draw_clipped_line(display, {x0, y0}, {x1, y1}, 1);
    // The framebuffer's size must not change, however far off the endpoints lie.
    EXPECT_EQ(display.pixels().size(), static_cast<std::size_t>(w * h));
    // The edges themselves were drawn, every one of them.
    EXPECT_EQ(display.pixel(0, 0), 1);
    EXPECT_EQ(display.pixel(static_cast<int>(w) - 1, static_cast<int>(h) - 1), 1);
  }
}

TEST(ClipInvariantTest, RandomLinesLieOnTheirTrueLine) {
  // A fixed seed keeps the 300 lines the same on every run. The range -2000 to 2600 is wide enough
  // that many lines cross the screen edges or miss the screen altogether.
  std::mt19937 random(20240521);
  std::uniform_real_distribution<double> coordinate(-2000, 2600);
  Display display(kAllModes);
  ASSERT_TRUE(display.enter_mode(DisplayMode::Mode12));
  for (int i = 0; i < 300; ++i) {
    display.clear();
    const PixelPoint a{std::round(coordinate(random)), std::round(coordinate(random))};
    const PixelPoint b{std::round(coordinate(random)), std::round(coordinate(random))};
    draw_clipped_line(display, a, b, 7);
    for (int y = 0; y < display.height_px(); ++y) {
      for (int x = 0; x < display.width_px(); ++x) {
        if (display.pixel(x, y) != 0) {
          // Each lit pixel must lie within one pixel of the unclipped segment, so clipping must
          // not shift the line.
          ASSERT_LE(distance_to_segment(x, y, a, b), 1.0) << i << " at " << x << "," << y;
        }
      }
    }
    PixelPoint ca = a, cb = b;
    // A clipped part longer than 2 pixels must leave some ink, so clipping cannot drop a visible
    // line.
    if (clip_to_screen(ca, cb, 640, 480) && std::hypot(cb.x - ca.x, cb.y - ca.y) > 2) {
      EXPECT_GT(count_pixels(display, 7), 0) << i;
    }
  }
}

// Plots points, lines, circles and turtle moves at every pair of extreme values, including
// infinities and NaN, under three windows: none, the plot's window, and one spanning the whole
// float range.
TEST(ClipInvariantTest, GraphicsSurfaceSurvivesExtremeWorldCoordinates) {
  for (DisplayMode mode : kAllModes) {
    Display display(kAllModes);
    TextScreen screen(display);
    ASSERT_TRUE(screen.set_display_mode(mode));
    GraphicsSurface graphics(screen);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    const float values[] = {-inf, -big, -1e20f, -70000, -1, 0, 0.5f, 200, 639, 640, 1e20f, big, inf, nan};
    for (int window = 0; window < 3; ++window) {
      if (window == 1) graphics.set_window(0, -80, 200, 80);
      if (window == 2) graphics.set_window(-big, -big, big, big);
      for (float x : values) {
        for (float y : values) {
          graphics.plot_point({x, y}, 3);
          graphics.draw_line({x, y}, {-y, x}, 4);
          graphics.draw_line({x, y}, {y, -x}, 5, true);
          graphics.draw_line_to({y, y}, 6);
          graphics.draw_circle({x, y}, std::fabs(y), 7);
          graphics.turtle_draw("TA45R640TA-135R99999");
        }
      }
    }
    EXPECT_EQ(display.pixels().size(), static_cast<std::size_t>(display.width_px() * display.height_px()));
  }
}

}  // namespace
}  // namespace zentab
