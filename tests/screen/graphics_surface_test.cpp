/*
 * Tests a graphics surface that maps world coordinates through an optional window onto the pixels
 * of a display mode, draws points, lines and box outlines clipped to the screen, and keeps a pen
 * in both pixel and world units. Each test enters a mode through the fixture and may set a window.
 * It then draws and checks single pixels, pixel counts, the bounding box of the ink, and the pen.
 * The window lives in the display's graphics state: it governs later to_pixel and drawing calls,
 * survives clear_screen, and is dropped when a mode is entered again. Each drawing call leaves the
 * pen at its end point, even off the screen, and draw_line_to starts from there.
 */
#include "screen/graphics_surface.h"

#include <gtest/gtest.h>

#include "screen/screen_probe.h"

namespace zentab {
namespace {

using testing::Box;
using testing::count_pixels;
using testing::ink_box;

using GraphicsTest = testing::DrawingTest;

struct MappingCase {
  float x, y;
  int px, py;
};

// The plot's window (0, -80)-(200, 80) in mode 12: sx = 3.195, sy = 2.99375.
constexpr MappingCase kPlotWindowMode12[] = {
    {0, 80, 0, 0},        // top left
    {200, 80, 639, 0},    // x = 200 falls on column 639
    {0, -80, 0, 479},     // bottom left
    {200, -80, 639, 479}, // bottom right
    {0, 0, 0, 240},       // 80 * 2.99375 = 239.5 rounds up
    {100, 0, 320, 240},   // 319.5 rounds up
    {1, 79, 3, 3},        // 3.195 and 2.99375
    {-1, 0, -3, 240},     // off the screen to the left
};

// Scales are (pixels − 1) / span, 639 / 200 and 479 / 160, whichever y corner comes first. Y
// counts down from the top edge and rounds half up, so y = 0 gives 80 × 2.99375 = 239.5, pixel
// 240.
TEST_F(GraphicsTest, WorldToPixelWithEitherCornerOrder) {
  enter(DisplayMode::Mode12);
  for (int order = 0; order < 2; ++order) {
    if (order == 0) graphics.set_window(0, -80, 200, 80);
    else graphics.set_window(0, 80, 200, -80);
    const WorldWindow& w = display.graphics().window;
    EXPECT_TRUE(w.active);
    EXPECT_DOUBLE_EQ(w.sx, 639.0 / 200);
    EXPECT_DOUBLE_EQ(w.sy, 479.0 / 160);
    for (const MappingCase& c : kPlotWindowMode12) {
      SCOPED_TRACE(::testing::Message() << "order " << order << " at (" << c.x << ", " << c.y << ")");
      const auto p = graphics.to_pixel({c.x, c.y});
      EXPECT_EQ(p.x, c.px);
      EXPECT_EQ(p.y, c.py);
    }
  }
}

// The window is compared whole, so each axis must be stored as the same minimum and maximum
// whatever the argument order.
TEST_F(GraphicsTest, CornersInAnyOrderGiveTheSameWindow) {
  enter(DisplayMode::Mode9);
  graphics.set_window(105, 80, -105, -80);
  const WorldWindow a = display.graphics().window;
  graphics.set_window(-105, -80, 105, 80);
  EXPECT_EQ(display.graphics().window, a);
  EXPECT_DOUBLE_EQ(a.xmin, -105);
  EXPECT_DOUBLE_EQ(a.ymax, 80);
}

// Without a window a coordinate is a pixel, rounded to the nearest: 12.4 gives 12 and 7.6 gives 8.
TEST_F(GraphicsTest, WithoutAWindowCoordinatesArePixels) {
  enter(DisplayMode::Mode2);
  const auto p = graphics.to_pixel({12.4f, 7.6f});
  EXPECT_EQ(p.x, 12);
  EXPECT_EQ(p.y, 8);
}

// The pen keeps pixel (320, 240), and its world position is recomputed from it: 320 / 3.195 ≈
// 100.16 and 80 − 240 / 2.99375 ≈ −0.17.
TEST_F(GraphicsTest, SetWindowKeepsThePenPixel) {
  enter(DisplayMode::Mode12);
  graphics.set_window(0, -80, 200, 80);
  EXPECT_EQ(pen().x_px, 320);
  EXPECT_EQ(pen().y_px, 240);
  EXPECT_NEAR(pen().world_x, 320 / 3.195, 1e-3);
  EXPECT_NEAR(pen().world_y, 80 - 240 / (479.0 / 160), 1e-3);
}

// A zero width or a zero height would give a zero span, so both calls leave the earlier window in
// place.
TEST_F(GraphicsTest, DegenerateWindowIsRefused) {
  enter(DisplayMode::Mode12);
  graphics.set_window(0, -80, 200, 80);
  const WorldWindow before = display.graphics().window;
  graphics.set_window(5, -80, 5, 80);
  graphics.set_window(0, 3, 200, 3);
  EXPECT_EQ(display.graphics().window, before);
}

TEST_F(GraphicsTest, PlotPointSetsOnePixelAndMovesThePen) {
  enter(DisplayMode::Mode12);
  graphics.set_window(0, -80, 200, 80);
  graphics.plot_point({200, 80}, 12);
  EXPECT_EQ(display.pixel(639, 0), 12);
  EXPECT_EQ(count_pixels(display, 12), 1);
  EXPECT_EQ(pen().x_px, 639);
  EXPECT_EQ(pen().y_px, 0);
  EXPECT_EQ(pen().world_x, 200);
  EXPECT_EQ(pen().world_y, 80);
}

// x = −1 maps to −3.195, pixel −3. Nothing is drawn, but the pen keeps that pixel, so the line to
// 31.95 (pixel 32) is clipped to columns 0 to 32.
TEST_F(GraphicsTest, PointOffTheScreenIsNotDrawnButTheNextLineStartsThere) {
  enter(DisplayMode::Mode12);
  graphics.set_window(0, -80, 200, 80);
  graphics.plot_point({-1, 0}, 14);
  EXPECT_EQ(count_pixels(display, 14), 0);
  EXPECT_EQ(pen().x_px, -3);
  graphics.draw_line_to({10, 0}, 14);
  // From pixel (-3, 240) to (32, 240): clipped at column 0.
  EXPECT_EQ(ink_box(display), (Box{0, 240, 32, 240}));
  EXPECT_EQ(count_pixels(display, 14), 33);
}

TEST_F(GraphicsTest, LineIncludesBothEnds) {
  enter(DisplayMode::Mode12);
  graphics.draw_line({10, 20}, {13, 26}, 15);
  EXPECT_EQ(display.pixel(10, 20), 15);
  EXPECT_EQ(display.pixel(13, 26), 15);
  EXPECT_EQ(count_pixels(display, 15), 7) << "one pixel per row of a steep line";
  EXPECT_EQ(pen().x_px, 13);
  EXPECT_EQ(pen().y_px, 26);
}

TEST_F(GraphicsTest, LineOfOnePoint) {
  enter(DisplayMode::Mode12);
  graphics.draw_line({5, 5}, {5, 5}, 9);
  EXPECT_EQ(count_pixels(display, 9), 1);
}

TEST_F(GraphicsTest, DrawLineToContinuesFromThePen) {
  enter(DisplayMode::Mode12);
  // Colour 0 on the cleared screen leaves no ink, so this only places the pen; the two 11-pixel
  // segments share (110, 100).
  graphics.plot_point({100, 100}, 0);
  graphics.draw_line_to({110, 100}, 10);
  graphics.draw_line_to({110, 110}, 10);
  EXPECT_EQ(ink_box(display), (Box{100, 100, 110, 110}));
  EXPECT_EQ(count_pixels(display, 10), 21);
}

// With sx = 639 / 210 ≈ 3.043, x = −104 maps to 3 and x = 104 to 209 × 3.043 ≈ 636, while y = 79
// and −79 map to 3 and 476. The last argument true draws only the outline.
TEST_F(GraphicsTest, BoxDrawsTheOutline) {
  enter(DisplayMode::Mode12);
  graphics.set_window(-105, -80, 105, 80);
  graphics.draw_line({-104, 79}, {104, -79}, 14, true);
  const auto box = ink_box(display);
  ASSERT_TRUE(box.has_value());
  // About three pixels inside each edge.
  EXPECT_EQ(*box, (Box{3, 3, 636, 476}));
  EXPECT_EQ(display.pixel(320, 3), 14);
  EXPECT_EQ(display.pixel(320, 476), 14);
  EXPECT_EQ(display.pixel(3, 240), 14);
  EXPECT_EQ(display.pixel(636, 240), 14);
  EXPECT_EQ(display.pixel(320, 240), 0) << "only the outline";
  EXPECT_EQ(pen().world_x, 104);
  EXPECT_EQ(pen().world_y, -79);
}

// These are pixels: the left and top edges at −50 fall off the screen, leaving 101-pixel right and
// bottom edges that share (100, 100).
TEST_F(GraphicsTest, BoxPartlyOffTheScreen) {
  enter(DisplayMode::Mode9);
  graphics.draw_line({-50, -50}, {100, 100}, 4, true);
  EXPECT_EQ(ink_box(display), (Box{0, 0, 100, 100}));
  EXPECT_EQ(count_pixels(display, 4), 101 + 101 - 1) << "two edges show, sharing a corner";
}

TEST_F(GraphicsTest, CurrentColourWhenNoneIsNamed) {
  enter(DisplayMode::Mode12);
  screen.set_colour(11);
  graphics.draw_line({0, 0}, {9, 0});
  graphics.plot_point({0, 5}, GraphicsSurface::kCurrentColour);
  EXPECT_EQ(count_pixels(display, 11), 11);
}

TEST_F(GraphicsTest, ColourAbove15DrawsAs15) {
  enter(DisplayMode::Mode12);
  graphics.draw_line({0, 0}, {9, 0}, 40);
  EXPECT_EQ(count_pixels(display, 15), 10);
}

TEST_F(GraphicsTest, Mode2MapsEveryColourButZeroToTheForeground) {
  enter(DisplayMode::Mode2);
  graphics.draw_line({0, 10}, {99, 10}, 14);
  EXPECT_EQ(count_pixels(display, 1), 100);
  graphics.plot_point({50, 10}, 0);
  EXPECT_EQ(display.pixel(50, 10), 0) << "colour 0 is the background";
  EXPECT_EQ(display.rgb(display.pixel(50, 10)), (Rgb{0, 0, 0}));
  EXPECT_EQ(display.rgb(display.pixel(51, 10)), (Rgb{255, 255, 255}));
}

// Lines are cut where they cross the screen edges rather than pulled in at their ends, so the
// diagonal keeps x = y from (0, 0) to (479, 479).
TEST_F(GraphicsTest, ClippedLineKeepsItsSlope) {
  enter(DisplayMode::Mode12);
  // From far left to far right through the screen centre row.
  graphics.draw_line({-100000, 100}, {100000, 100}, 4);
  EXPECT_EQ(ink_box(display), (Box{0, 100, 639, 100}));
  // A diagonal from far outside, crossing (0, 0) and (479, 479).
  graphics.draw_line({-1000, -1000}, {2000, 2000}, 5);
  EXPECT_EQ(display.pixel(0, 0), 5);
  EXPECT_EQ(display.pixel(200, 200), 5);
  EXPECT_EQ(display.pixel(479, 479), 5);
  EXPECT_EQ(count_pixels(display, 5), 480);
}

TEST_F(GraphicsTest, LineEntirelyOffTheScreenDrawsNothing) {
  enter(DisplayMode::Mode12);
  graphics.draw_line({-10, -10}, {700, -1}, 4);
  graphics.draw_line({640, 0}, {640, 479}, 4);
  EXPECT_EQ(count_pixels(display, 4), 0);
}

// Both mapped coordinates are clamped to 32767, yet the line back to pixel (320, 240) keeps the
// world direction. Each row down moves sx / sy ≈ 1.067 columns, so the 239 rows to row 479 reach
// about column 575.
TEST_F(GraphicsTest, HugeCoordinatesClampThePen) {
  enter(DisplayMode::Mode12);
  graphics.set_window(0, -80, 200, 80);
  graphics.plot_point({1e30f, -1e30f}, 4);
  EXPECT_EQ(pen().x_px, 32767);
  EXPECT_EQ(pen().y_px, 32767);
  EXPECT_EQ(count_pixels(display, 4), 0);
  // A line back from there comes in from the lower right along its true
  // direction and ends on (320, 240).
  graphics.draw_line_to({100, 0}, 4);
  const auto box = ink_box(display);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->left, 320);
  EXPECT_EQ(box->top, 240);
  EXPECT_EQ(box->bottom, 479);
  EXPECT_NEAR(box->right, 320 + 239 * 3.195 / 2.99375, 1.5);
}

// Only x is clamped; y stays 240, so the line back covers all of row 240.
TEST_F(GraphicsTest, LineFromAFarPenKeepsItsTrueDirection) {
  enter(DisplayMode::Mode12);
  // Pixel coordinates: the pen goes to (1e6, 240), beyond the 16-bit range.
  graphics.plot_point({1e6f, 240}, 0);
  EXPECT_EQ(pen().x_px, 32767);
  graphics.draw_line_to({0, 240}, 3);
  EXPECT_EQ(ink_box(display), (Box{0, 240, 639, 240}));
}

// Pixel (320, 175) is set only if draw_line_to starts from the pen that clear_screen put there;
// the window survives, so (0, 0) is still a world point.
TEST_F(GraphicsTest, ClearScreenPutsThePenAtTheCentreAndKeepsTheWindow) {
  enter(DisplayMode::Mode9);
  graphics.set_window(0, -80, 200, 80);
  graphics.plot_point({10, 10}, 4);
  screen.clear_screen();
  EXPECT_EQ(pen().x_px, 320);
  EXPECT_EQ(pen().y_px, 175);
  EXPECT_TRUE(display.graphics().window.active);
  graphics.draw_line_to({0, 0}, 4);
  EXPECT_EQ(display.pixel(320, 175), 4);
}

TEST_F(GraphicsTest, SetDisplayModeDropsTheWindow) {
  enter(DisplayMode::Mode12);
  graphics.set_window(0, -80, 200, 80);
  enter(DisplayMode::Mode12);
  EXPECT_FALSE(display.graphics().window.active);
  const auto p = graphics.to_pixel({200, 80});
  EXPECT_EQ(p.x, 200);
  EXPECT_EQ(p.y, 80);
}

}  // namespace
}  // namespace zentab
