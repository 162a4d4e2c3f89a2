/*
 * Tests for the glyph tables and for Display. Display is built from the list of modes it offers.
 * Mode 0 text at 640 x 400 is always offered and is where it starts. Each mode sets the
 * framebuffer size, with one colour index per pixel. Text cells are 8 pixels wide and drawn into
 * that same framebuffer, and the pen starts at the screen centre. Colour indices map to RGB
 * through each mode's palette.
 */
#include "screen/display.h"

#include <gtest/gtest.h>

#include "screen/font.h"
#include "screen/screen_probe.h"

namespace zentab {
namespace {

using testing::count_pixels;
using testing::ink_box;

const std::vector<DisplayMode> kAllModes{DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2};

TEST(FontTest, EveryCellHeightHasGlyphs) {
  // These are the cell heights of modes 12, 9 and 2. glyph_rows gives one byte per pixel row, and
  // gives none for other heights such as 12.
  for (int height : {16, 14, 8}) {
    SCOPED_TRACE(height);
    const auto a = glyph_rows(height, 'A');
    ASSERT_EQ(a.size(), static_cast<std::size_t>(height));
    int lit = 0;
    for (std::uint8_t row : a) lit += row != 0;
    EXPECT_GT(lit, height / 3) << "the letter A has ink on several rows";
    for (std::uint8_t row : glyph_rows(height, ' ')) EXPECT_EQ(row, 0);
    for (std::uint8_t row : glyph_rows(height, 0)) EXPECT_EQ(row, 0);
  }
  EXPECT_TRUE(glyph_rows(12, 'A').empty());
}

TEST(FontTest, LettersDiffer) {
  const auto a = glyph_rows(16, 'a');
  const auto b = glyph_rows(16, 'b');
  EXPECT_FALSE(std::equal(a.begin(), a.end(), b.begin()));
}

// An empty list leaves only text mode. A refused mode returns false and keeps the current mode.
TEST(DisplayTest, StartsInTextModeWhichIsAlwaysOffered) {
  Display display({});
  EXPECT_EQ(display.mode().mode, DisplayMode::Mode0);
  EXPECT_EQ(display.width_px(), 640);
  EXPECT_EQ(display.height_px(), 400);
  EXPECT_TRUE(display.offers(DisplayMode::Mode0));
  EXPECT_FALSE(display.offers(DisplayMode::Mode12));
  EXPECT_FALSE(display.enter_mode(DisplayMode::Mode12));
  EXPECT_EQ(display.mode().mode, DisplayMode::Mode0);
}

// Every mode is 640 wide, and entering one puts the pen at (320, height / 2).
TEST(DisplayTest, ModesHaveTheirPixelSizes) {
  struct Case {
    DisplayMode mode;
    int width, height, centre_y;
  };
  const Case cases[] = {{DisplayMode::Mode12, 640, 480, 240},
                        {DisplayMode::Mode9, 640, 350, 175},
                        {DisplayMode::Mode2, 640, 200, 100}};
  Display display(kAllModes);
  for (const Case& c : cases) {
    ASSERT_TRUE(display.enter_mode(c.mode));
    EXPECT_EQ(display.width_px(), c.width);
    EXPECT_EQ(display.height_px(), c.height);
    EXPECT_EQ(display.pixels().size(), static_cast<std::size_t>(c.width * c.height));
    EXPECT_EQ(display.graphics().pen.x_px, 320);
    EXPECT_EQ(display.graphics().pen.y_px, c.centre_y);
  }
}

// A refused mode keeps the pixels, the text cells and the background palette entry unchanged.
TEST(DisplayTest, RefusedModeLeavesEverythingAsItWas) {
  Display display({DisplayMode::Mode9});
  ASSERT_TRUE(display.enter_mode(DisplayMode::Mode9));
  display.put_char(1, 1, 'X', 14);
  display.set_background(8);
  const auto pixels = display.pixels();
  EXPECT_FALSE(display.enter_mode(DisplayMode::Mode12));
  EXPECT_EQ(display.mode().mode, DisplayMode::Mode9);
  EXPECT_EQ(display.pixels(), pixels);
  EXPECT_EQ(display.cell(1, 1).code, 'X');
  EXPECT_EQ(display.rgb(0), ega_colour(8));
}

TEST(DisplayTest, StandardPalette) {
  EXPECT_EQ(standard_colour(0), (Rgb{0, 0, 0}));
  EXPECT_EQ(standard_colour(1), (Rgb{0, 0, 0xAA}));
  EXPECT_EQ(standard_colour(6), (Rgb{0xAA, 0x55, 0}));
  EXPECT_EQ(standard_colour(11), (Rgb{0x55, 0xFF, 0xFF}));
  EXPECT_EQ(standard_colour(14), (Rgb{0xFF, 0xFF, 0x55}));
  EXPECT_EQ(standard_colour(15), (Rgb{0xFF, 0xFF, 0xFF}));
}

// The six bits are the standard EGA layout. The low three add 0xAA to blue, green and red, and the
// high three add 0x55. So 8 gives blue 0x55, and 20 = 16 + 4 gives red 0xAA with green 0x55.
TEST(DisplayTest, EgaSixBitPalette) {
  EXPECT_EQ(ega_colour(0), (Rgb{0, 0, 0}));
  EXPECT_EQ(ega_colour(1), (Rgb{0, 0, 0xAA}));
  EXPECT_EQ(ega_colour(8), (Rgb{0, 0, 0x55})) << "value 8 is dark blue";
  EXPECT_EQ(ega_colour(4), (Rgb{0xAA, 0, 0}));
  EXPECT_EQ(ega_colour(20), (Rgb{0xAA, 0x55, 0})) << "brown";
  EXPECT_EQ(ega_colour(63), (Rgb{0xFF, 0xFF, 0xFF}));
}

// Mode 12 clamps indices above 15 to 15. Mode 2 maps every nonzero index to 1, negatives included,
// and shows it as white.
TEST(DisplayTest, ColourMapping) {
  Display display(kAllModes);
  ASSERT_TRUE(display.enter_mode(DisplayMode::Mode12));
  EXPECT_EQ(display.map_colour(0), 0);
  EXPECT_EQ(display.map_colour(14), 14);
  EXPECT_EQ(display.map_colour(16), 15);
  EXPECT_EQ(display.map_colour(255), 15);
  ASSERT_TRUE(display.enter_mode(DisplayMode::Mode2));
  EXPECT_EQ(display.map_colour(0), 0);
  EXPECT_EQ(display.map_colour(1), 1);
  EXPECT_EQ(display.map_colour(14), 1);
  EXPECT_EQ(display.map_colour(-5), 1);
  EXPECT_EQ(display.rgb(0), (Rgb{0, 0, 0}));
  EXPECT_EQ(display.rgb(1), (Rgb{0xFF, 0xFF, 0xFF}));
}

// Only palette entry 0 changes, to ega_colour(8), so every background pixel changes colour without
// being rewritten. Entering the mode again sets it back to black.
TEST(DisplayTest, Mode9BackgroundRecoloursEveryColourZeroPixelAtOnce) {
  Display display(kAllModes);
  ASSERT_TRUE(display.enter_mode(DisplayMode::Mode9));
  display.put_char(1, 1, 'A', 15);
  display.set_background(8);
  EXPECT_EQ(display.rgb(0), (Rgb{0, 0, 0x55}));
  EXPECT_EQ(display.pixel(0, 0), 0) << "the framebuffer keeps indices; only the palette changed";
  EXPECT_EQ(display.rgb(15), (Rgb{0xFF, 0xFF, 0xFF}));
  ASSERT_TRUE(display.enter_mode(DisplayMode::Mode9));
  EXPECT_EQ(display.rgb(0), (Rgb{0, 0, 0}));
}

TEST(DisplayTest, BackgroundOnlyInMode9) {
  Display display(kAllModes);
  ASSERT_TRUE(display.enter_mode(DisplayMode::Mode12));
  display.set_background(8);
  EXPECT_EQ(display.rgb(0), (Rgb{0, 0, 0}));
}

// Cell (2, 3) covers x 16 to 23 and y ch to 2ch - 1, since rows and columns count from 1. put_char
// paints the whole cell, so a blank erases ink under it and marks the cell written.
TEST(DisplayTest, CharacterCellIsOpaque) {
  for (DisplayMode mode : kAllModes) {
    SCOPED_TRACE(static_cast<int>(mode));
    Display display(kAllModes);
    ASSERT_TRUE(display.enter_mode(mode));
    const int ch = display.mode().cell_height_px;
    // Fill the whole cell (2, 3) with ink, then write a blank over it.
    for (int y = ch; y < 2 * ch; ++y)
      for (int x = 16; x < 24; ++x) display.set_pixel(x, y, 1);
    display.put_char(2, 3, ' ', 1);
    EXPECT_FALSE(ink_box(display).has_value());
    EXPECT_TRUE(display.cell(2, 3).written);
    EXPECT_EQ(display.cell(2, 3).code, ' ');

    display.put_char(2, 3, 'H', 1);
    const auto box = ink_box(display);
    ASSERT_TRUE(box.has_value());
    EXPECT_GE(box->left, 16);
    EXPECT_LE(box->right, 23);
    EXPECT_GE(box->top, ch);
    EXPECT_LE(box->bottom, 2 * ch - 1);
  }
}

// Mode 9 has 350 / 14 = 25 text rows and 80 columns. Row 26, column 81 and index 0 are dropped
// without drawing.
TEST(DisplayTest, TextLayerIgnoresPositionsOutsideTheGrid) {
  Display display(kAllModes);
  ASSERT_TRUE(display.enter_mode(DisplayMode::Mode9));
  display.put_char(0, 1, 'A', 15);
  display.put_char(26, 1, 'A', 15);
  display.put_char(1, 81, 'A', 15);
  EXPECT_EQ(count_pixels(display, 0), 640 * 350);
  EXPECT_FALSE(display.cell(26, 1).written);
  EXPECT_FALSE(display.cell(0, 0).written);
}

// scroll_up(1, 29) moves rows 2 to 29 up one row, both cells and pixels, so y 21 becomes 5. Row 29
// is emptied, and row 30 keeps its text.
TEST(DisplayTest, ScrollMovesTextAndGraphicsAndFreesTheLastRow) {
  Display display(kAllModes);
  ASSERT_TRUE(display.enter_mode(DisplayMode::Mode12));
  display.put_char(2, 1, 'B', 15);
  display.put_char(29, 1, 'Z', 15);
  display.put_char(30, 1, 'L', 15);
  display.set_pixel(100, 16 + 5, 4);  // a graphics pixel in text row 2
  display.scroll_up(1, 29);
  EXPECT_EQ(display.cell(1, 1).code, 'B');
  EXPECT_EQ(display.cell(28, 1).code, 'Z');
  EXPECT_FALSE(display.cell(29, 1).written);
  EXPECT_EQ(display.cell(30, 1).code, 'L');
  EXPECT_EQ(display.pixel(100, 5), 4);
  EXPECT_EQ(display.pixel(100, 21), 0);
  EXPECT_FALSE(ink_box(display, 0, 28 * 16, 639, 29 * 16 - 1).has_value());
  EXPECT_TRUE(ink_box(display, 0, 29 * 16, 639, 479).has_value()) << "the last row keeps its text";
}

// After clear, the world position of the pen is recomputed through the window that is kept: 320 /
// 3.195 = 100.2, and 80 - 240 / (479 / 160) = -0.17.
TEST(DisplayTest, ClearResetsPixelsTextPenAndTurnButKeepsTheWindow) {
  Display display(kAllModes);
  ASSERT_TRUE(display.enter_mode(DisplayMode::Mode12));
  display.graphics().window = WorldWindow{0, 200, -80, 80, 639.0 / 200, 479.0 / 160, true};
  display.graphics().pen.x_px = 5;
  display.graphics().turn.degrees = 30;
  display.put_char(3, 3, 'Q', 15);
  display.set_pixel(1, 1, 9);
  display.clear();
  EXPECT_EQ(count_pixels(display, 0), 640 * 480);
  EXPECT_FALSE(display.cell(3, 3).written);
  EXPECT_TRUE(display.graphics().window.active);
  EXPECT_EQ(display.graphics().pen.x_px, 320);
  EXPECT_EQ(display.graphics().pen.y_px, 240);
  EXPECT_NEAR(display.graphics().pen.world_x, 320 / (639.0 / 200), 1e-3);
  EXPECT_NEAR(display.graphics().pen.world_y, 80 - 240 / (479.0 / 160), 1e-3);
  EXPECT_EQ(display.graphics().turn.degrees, 0);
}

// Writes off the screen are ignored, and reads off the screen give 0.
TEST(DisplayTest, PixelAccessOffTheScreenIsHarmless) {
  Display display(kAllModes);
  ASSERT_TRUE(display.enter_mode(DisplayMode::Mode2));
  display.set_pixel(-1, 0, 1);
  display.set_pixel(640, 0, 1);
  display.set_pixel(0, 200, 1);
  display.set_pixel(0, -1, 1);
  EXPECT_EQ(count_pixels(display, 0), 640 * 200);
  EXPECT_EQ(display.pixel(-1, -1), 0);
  EXPECT_EQ(display.pixel(640, 200), 0);
}

}  // namespace
}  // namespace zentab
