/*
 * Tests TextScreen over a Display that offers all three graphics modes. The tests cover mode
 * switching, cursor motion and wrapping while printing, scrolling of the viewport, clamped locate,
 * colours, and how text cells and drawn pixels affect each other. Each test first enters a mode
 * through the fixture's enter. Results are read back through row_text, cell, pixel, ink_box and
 * count_pixels.
 */
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/graphics_surface.h"
#include "screen/screen_probe.h"

namespace zentab {
namespace {

using testing::count_pixels;
using testing::ink_box;
using testing::row_text;

// The Display is built with the modes it may enter, so the fixture can switch to any of the three.
const std::vector<DisplayMode> kAllModes{DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2};

class TextScreenTest : public ::testing::Test {
 protected:
  // An ASSERT inside a helper only leaves the helper, so a refused mode stops enter but not the
  // test body.
  void enter(DisplayMode mode) { ASSERT_TRUE(screen.set_display_mode(mode)); }

  Display display{kAllModes};
  TextScreen screen{display};
};

// Entering Mode9 after printing in Mode12 with colour 11 resets the cursor to 1,1 and the colour
// to 15, with the viewport ending at row 24. Mode2 starts with colour 1 and all 640×200 pixels at
// index 0.
TEST_F(TextScreenTest, SetDisplayModeGivesAFreshScreen) {
  enter(DisplayMode::Mode12);
  screen.locate(5, 7);
  screen.set_colour(11);
  screen.print_text("abc");
  enter(DisplayMode::Mode9);
  EXPECT_EQ(screen.cursor(), (Cursor{1, 1}));
  EXPECT_EQ(screen.current_colour(), 15);
  EXPECT_EQ(screen.display_mode(), DisplayMode::Mode9);
  EXPECT_EQ(screen.viewport_bottom_row(), 24);
  enter(DisplayMode::Mode2);
  EXPECT_EQ(screen.current_colour(), 1);
  EXPECT_EQ(count_pixels(display, 0), 640 * 200);
}

// A display built with only Mode2 refuses Mode12 and Mode9 and keeps its mode, text and cursor.
// Cursor column 8 is start column 4 plus the 4 letters of "kept". Mode0 is still accepted.
TEST_F(TextScreenTest, SetDisplayModeFailsForAModeTheDisplayLacks) {
  Display small({DisplayMode::Mode2});
  TextScreen text(small);
  ASSERT_TRUE(text.set_display_mode(DisplayMode::Mode2));
  text.locate(3, 4);
  text.print_text("kept");
  EXPECT_FALSE(text.set_display_mode(DisplayMode::Mode12));
  EXPECT_FALSE(text.set_display_mode(DisplayMode::Mode9));
  EXPECT_EQ(text.display_mode(), DisplayMode::Mode2);
  EXPECT_EQ(row_text(small, 3), "   kept");
  EXPECT_EQ(text.cursor(), (Cursor{3, 8}));
  EXPECT_TRUE(text.set_display_mode(DisplayMode::Mode0));
}

TEST_F(TextScreenTest, PrintTextLeavesTheCursorBehindTheText) {
  enter(DisplayMode::Mode12);
  screen.locate(4, 10);
  screen.print_text("Hello");
  EXPECT_EQ(screen.cursor(), (Cursor{4, 15}));
  screen.print_text(", you");
  EXPECT_EQ(row_text(display, 4), "         Hello, you");
  EXPECT_EQ(display.cell(4, 10).colour, 15);
}

// A row has 80 columns, so 6 characters from column 75 end at 80 and leave the cursor at 81. The
// next print finds no room and starts on row 3. A text of 7 characters does not fit from column
// 75, so all of it moves down, leaving row 5 empty.
TEST_F(TextScreenTest, TextLongerThanTheRestOfTheRowStartsOnTheNextRow) {
  enter(DisplayMode::Mode12);
  screen.locate(2, 75);
  screen.print_text("123456");  // exactly fits: columns 75..80
  EXPECT_EQ(row_text(display, 2).substr(74), "123456");
  EXPECT_EQ(screen.cursor(), (Cursor{2, 81}));
  screen.print_text("x");  // beyond column 80: next row first
  EXPECT_EQ(row_text(display, 3), "x");
  EXPECT_EQ(screen.cursor(), (Cursor{3, 2}));

  screen.locate(5, 75);
  screen.print_text("1234567");  // one too long: the whole text moves down
  EXPECT_EQ(row_text(display, 5), "");
  EXPECT_EQ(row_text(display, 6), "1234567");
}

// A text longer than a whole row is split instead of moved: 100 characters from column 1 fill row
// 7 and put 20 on row 8, leaving the cursor at 8,21.
TEST_F(TextScreenTest, TextLongerThanARowWrapsCharacterByCharacter) {
  enter(DisplayMode::Mode12);
  const std::string long_text(100, 'w');
  screen.locate(7, 1);
  screen.print_text(long_text);
  EXPECT_EQ(row_text(display, 7), std::string(80, 'w'));
  EXPECT_EQ(row_text(display, 8), std::string(20, 'w'));
  EXPECT_EQ(screen.cursor(), (Cursor{8, 21}));
}

// In Mode12 the viewport ends at row 29, so a line ending on row 28 only steps the cursor down and
// scrolls nothing.
TEST_F(TextScreenTest, PrintLineOnRow28OnlyMovesTheCursor) {
  enter(DisplayMode::Mode12);
  screen.locate(1, 1);
  screen.print_text("top");
  screen.locate(28, 5);
  screen.print_line("row 28");
  EXPECT_EQ(screen.cursor(), (Cursor{29, 1}));
  EXPECT_EQ(row_text(display, 1), "top");
  EXPECT_EQ(row_text(display, 28), "    row 28");
}

// A line ending on row 29 scrolls rows 1 to 29 up by one. "top" is lost, "second" reaches row 1,
// the printed line sits on row 28 and row 29 is blank. Row 30 lies outside the viewport and keeps
// "bottom", and the cursor stays at 29,1.
TEST_F(TextScreenTest, PrintLineOnRow29ScrollsTheViewport) {
  enter(DisplayMode::Mode12);
  screen.locate(1, 1);
  screen.print_text("top");
  screen.locate(2, 1);
  screen.print_text("second");
  screen.locate(30, 1);
  screen.print_text("bottom");
  screen.locate(29, 1);
  screen.print_line("row 29");
  EXPECT_EQ(screen.cursor(), (Cursor{29, 1}));
  EXPECT_EQ(row_text(display, 1), "second");
  EXPECT_EQ(row_text(display, 28), "row 29");
  EXPECT_EQ(row_text(display, 29), "");
  EXPECT_EQ(row_text(display, 30), "bottom");
}

// Only the line end of print_line scrolls; print_text on the bottom row leaves every row in place.
TEST_F(TextScreenTest, PrintTextOnRow29DoesNotScroll) {
  enter(DisplayMode::Mode12);
  screen.locate(1, 1);
  screen.print_text("top");
  screen.locate(29, 1);
  screen.print_text("row 29");
  EXPECT_EQ(row_text(display, 1), "top");
  EXPECT_EQ(row_text(display, 29), "row 29");
}

// Text printed on row 30 stays there, yet its line end still scrolls rows 1 to 29. "was 29" rises
// to row 28 and the cursor lands at 29,1.
TEST_F(TextScreenTest, PrintLineOnRow30LeavesTheTextAndScrollsRowsAbove) {
  enter(DisplayMode::Mode12);
  screen.locate(1, 1);
  screen.print_text("top");
  screen.locate(29, 1);
  screen.print_text("was 29");
  screen.locate(30, 25);
  screen.print_line("DIGITIZED PATTERN FILE CATALOG");
  EXPECT_EQ(screen.cursor(), (Cursor{29, 1}));
  EXPECT_EQ(row_text(display, 30), "                        DIGITIZED PATTERN FILE CATALOG");
  EXPECT_EQ(row_text(display, 28), "was 29");
  EXPECT_EQ(row_text(display, 29), "");
  EXPECT_NE(row_text(display, 1), "top");
}

// Both 25-row modes end the viewport at row 24. A line on row 23 moves the cursor to 24, and a
// line on row 24 scrolls "a" from 23 to 22. Row 25 is untouched.
TEST_F(TextScreenTest, ViewportBottomIsRow24InTheShortLayout) {
  for (DisplayMode mode : {DisplayMode::Mode9, DisplayMode::Mode2}) {
    enter(mode);
    screen.locate(23, 1);
    screen.print_line("a");
    EXPECT_EQ(screen.cursor(), (Cursor{24, 1}));
    screen.locate(25, 1);
    screen.print_text("last");
    screen.locate(24, 1);
    screen.print_line("b");
    EXPECT_EQ(screen.cursor(), (Cursor{24, 1}));
    EXPECT_EQ(row_text(display, 22), "a");
    EXPECT_EQ(row_text(display, 23), "b");
    EXPECT_EQ(row_text(display, 25), "last");
  }
}

// Mode12 cells are 16 pixels tall, so y = 163 lies in row 11 (160 to 175). One scroll moves that
// pixel to y = 147 in row 10 and leaves index 0 in its old place.
TEST_F(TextScreenTest, ScrollingCarriesGraphicsAlong) {
  enter(DisplayMode::Mode12);
  display.set_pixel(50, 16 * 10 + 3, 12);  // text row 11
  screen.locate(29, 1);
  screen.print_line("");
  EXPECT_EQ(display.pixel(50, 16 * 9 + 3), 12);
  EXPECT_EQ(display.pixel(50, 16 * 10 + 3), 0);
}

// Row and column are clamped on their own to 1..25 and 1..80 in Mode9, so row 30 with column 2
// prints at 25,2.
TEST_F(TextScreenTest, LocateOutsideTheGridIsClampedToIt) {
  enter(DisplayMode::Mode9);
  screen.locate(0, 0);
  EXPECT_EQ(screen.cursor(), (Cursor{1, 1}));
  screen.locate(40, 95);
  EXPECT_EQ(screen.cursor(), (Cursor{25, 80}));
  screen.locate(-3, 5);
  EXPECT_EQ(screen.cursor(), (Cursor{1, 5}));
  screen.locate(30, 2);
  screen.print_text("x");
  EXPECT_EQ(row_text(display, 25), " x");
}

// The second argument of set_colour sets palette entry 0 to (0,0,0x55). With 8×14 cells in the
// 640×350 mode, (16,28) is the top-left pixel of cell 3,3; it keeps index 0 and so shows that
// background. Entering Mode9 again restores black.
TEST_F(TextScreenTest, ColoursAndMode9Background) {
  enter(DisplayMode::Mode9);
  screen.set_colour(15, 8);
  EXPECT_EQ(screen.current_colour(), 15);
  EXPECT_EQ(display.rgb(0), (Rgb{0, 0, 0x55}));
  screen.locate(3, 3);
  screen.print_text("Hi");
  // The cell behind the text shows the background colour.
  EXPECT_EQ(display.pixel(16, 28), 0);
  EXPECT_EQ(display.rgb(display.pixel(16, 28)), (Rgb{0, 0, 0x55}));
  enter(DisplayMode::Mode9);
  EXPECT_EQ(display.rgb(0), (Rgb{0, 0, 0}));
}

// The letter's pixels are drawn only in index 11: every one of the 640×480 pixels is either 11 or
// 0.
TEST_F(TextScreenTest, TextIsDrawnInTheCurrentColour) {
  enter(DisplayMode::Mode12);
  screen.set_colour(11);
  screen.locate(1, 1);
  screen.print_text("M");
  const auto box = ink_box(display);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(display.cell(1, 1).colour, 11);
  EXPECT_EQ(count_pixels(display, 11) + count_pixels(display, 0), 640 * 480);
}

// clear_screen blanks the text and all 640×350 pixels but keeps foreground 14 and the background
// set in palette entry 0.
TEST_F(TextScreenTest, ClearScreenKeepsColoursAndResetsCursor) {
  enter(DisplayMode::Mode9);
  screen.set_colour(14, 8);
  screen.locate(10, 10);
  screen.print_text("text");
  screen.clear_screen();
  EXPECT_EQ(screen.cursor(), (Cursor{1, 1}));
  EXPECT_EQ(screen.current_colour(), 14);
  EXPECT_EQ(display.rgb(0), (Rgb{0, 0, 0x55}));
  EXPECT_EQ(row_text(display, 10), "");
  EXPECT_EQ(count_pixels(display, 0), 640 * 350);
}

// The cell height comes from the mode, so y hits the middle of row 5 in each mode. Blanks in
// columns 11 to 14 set pixels 80 to 111 of the frame line to 0. Pixels 79 and 112 keep their ink.
TEST_F(TextScreenTest, TextHidesAFrameLineUnderItsCellsInEveryMode) {
  for (DisplayMode mode : kAllModes) {
    SCOPED_TRACE(static_cast<int>(mode));
    enter(mode);
    GraphicsSurface graphics(screen);
    const int ch = display.mode().cell_height_px;
    const int y = 4 * ch + ch / 2;  // the middle of text row 5
    graphics.draw_line({0, static_cast<float>(y)}, {639, static_cast<float>(y)}, 14);
    screen.locate(5, 11);
    screen.print_text("    ");  // columns 11..14 = pixels 80..111
    for (int x = 80; x < 112; ++x) EXPECT_EQ(display.pixel(x, y), 0) << x;
    EXPECT_NE(display.pixel(79, y), 0);
    EXPECT_NE(display.pixel(112, y), 0);
  }
}

// Lines drawn across row 2 leave the cell records alone: cell 2,2 still holds 'Q' in colour 15,
// and cell 2,3 stays unwritten.
TEST_F(TextScreenTest, GraphicsDoNotChangeTheTextLayer) {
  enter(DisplayMode::Mode12);
  screen.locate(2, 2);
  screen.print_text("Q");
  GraphicsSurface graphics(screen);
  graphics.draw_line({0, 0}, {639, 479}, 15, true);
  graphics.draw_line({0, 20}, {639, 20}, 15);
  EXPECT_EQ(display.cell(2, 2), (TextCell{'Q', 15, true}));
  EXPECT_FALSE(display.cell(2, 3).written);
}

}  // namespace
}  // namespace zentab
