/*
 * Tests for circles and turtle moves drawn through GraphicsSurface, and for the turtle command
 * parser with its variable references. Each fixture test enters a display mode, draws through
 * `graphics`, then checks the framebuffer through `display`, `ink_box` and the pen that `pen()`
 * reports. Turtle turns and moves work in pixels, with vertical distances scaled by the mode's
 * pixel ratio out of 256: 256 in mode 12, 187 in mode 9 and 107 in mode 2.
 * `TurtleVariables::reference_to` gives text that names a float. The parser reads that float when
 * it parses the commands, not when the text is made.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "screen/graphics_surface.h"
#include "screen/screen_probe.h"
#include "screen/turtle.h"

namespace zentab {
namespace {

using testing::Box;
using testing::count_pixels;
using testing::ink_box;

using CircleTurtleTest = testing::DrawingTest;

// Expected shape of the plot-window ring in one mode: its vertical half-extent in pixels, given a
// horizontal half-extent of 8.
struct CircleCase {
  DisplayMode mode;
  int half_height_px;
};

// A ring of 2.625 world units in the plot's window is 8 pixels wide each
// side in every mode; its height follows the pixel ratio.
constexpr CircleCase kRingCases[] = {
    {DisplayMode::Mode12, 8},
    {DisplayMode::Mode9, 6},  // 8 * 187 / 256 = 5.84
    {DisplayMode::Mode2, 3},  // 8 * 107 / 256 = 3.34
};

// With the window 200 units wide over 640 pixels, one unit is 639 / 200 = 3.195 pixels, so the
// radius is 2.625 x 3.195 = 8.39 pixels, which gives 8. The box checks that the ring reaches
// exactly this far, and the last checks show that drawing leaves the pen at the centre.
TEST_F(CircleTurtleTest, RingIsRoundOnTheScreenInEveryMode) {
  for (const CircleCase& c : kRingCases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    enter(c.mode);
    graphics.set_window(0, -80, 200, 80);
    const WorldPoint centre{100, 0};
    const auto p = graphics.to_pixel(centre);
    graphics.draw_circle(centre, 2.625f, 15);
    EXPECT_EQ(ink_box(display), (Box{p.x - 8, p.y - c.half_height_px, p.x + 8, p.y + c.half_height_px}));
    EXPECT_NE(display.pixel(p.x - 8, p.y), 0);
    EXPECT_NE(display.pixel(p.x + 8, p.y), 0);
    EXPECT_NE(display.pixel(p.x, p.y - c.half_height_px), 0);
    EXPECT_NE(display.pixel(p.x, p.y + c.half_height_px), 0);
    EXPECT_EQ(display.pixel(p.x, p.y), 0) << "an outline, not a disc";
    EXPECT_EQ(pen().x_px, p.x);
    EXPECT_EQ(pen().y_px, p.y);
  }
}

// No window is set, so world coordinates are pixels and a mode 12 radius of 100 spans rows 140 to
// 340 and columns 220 to 420.
TEST_F(CircleTurtleTest, CircleOutlineHasNoGaps) {
  enter(DisplayMode::Mode12);
  graphics.draw_circle({320, 240}, 100, 15);
  // Every row and every column the circle spans holds ink on both sides.
  for (int y = 140; y <= 340; ++y) {
    EXPECT_TRUE(ink_box(display, 200, y, 320, y).has_value()) << y;
    EXPECT_TRUE(ink_box(display, 320, y, 440, y).has_value()) << y;
  }
  for (int x = 220; x <= 420; ++x) {
    EXPECT_TRUE(ink_box(display, x, 120, x, 240).has_value()) << x;
    EXPECT_TRUE(ink_box(display, x, 240, x, 360).has_value()) << x;
  }
}

TEST_F(CircleTurtleTest, CircleIsClippedAtTheEdges) {
  enter(DisplayMode::Mode9);
  graphics.draw_circle({0, 0}, 50, 12);
  // Only the quarter below and right of the origin is on screen. Its height is the radius scaled
  // by 187 / 256.
  EXPECT_EQ(ink_box(display), (Box{0, 0, 50, 37}));  // 50 * 187 / 256 = 36.5
  // A circle wholly off screen draws nothing, yet the pen still moves to its centre unclamped.
  graphics.draw_circle({5000, 5000}, 10, 12);
  EXPECT_EQ(pen().x_px, 5000);
}

// Without a colour argument the circle takes the colour set by set_colour. A negative radius
// leaves all 640 x 480 pixels at 0.
TEST_F(CircleTurtleTest, CircleInCurrentColourAndNegativeRadiusDrawsNothing) {
  enter(DisplayMode::Mode12);
  screen.set_colour(10);
  graphics.draw_circle({100, 100}, -5);
  EXPECT_EQ(count_pixels(display, 0), 640 * 480);
  graphics.draw_circle({100, 100}, 5);
  EXPECT_GT(count_pixels(display, 10), 0);
}

TEST_F(CircleTurtleTest, HugeCircleAcrossTheScreenIsDrawnQuickly) {
  enter(DisplayMode::Mode12);
  // The outline passes through the screen; work stays bounded by its size.
  graphics.draw_circle({-1e8f, 240}, 1e8f + 320, 15);
  const auto box = ink_box(display);
  ASSERT_TRUE(box.has_value());
  EXPECT_NEAR(box->left, 320, 1);
  EXPECT_NEAR(box->right, 320, 1);
}

TEST_F(CircleTurtleTest, RayAtMinus9DegreesFromTheLeftEdge) {
  enter(DisplayMode::Mode12);
  float angle = 0;
  // Only a reference to `angle` goes into the text, which is why the later assignment of -9 is the
  // turn applied.
  const std::string turn = "TA=" + graphics.turtle_reference(angle);
  angle = -9;  // read when the command runs, not when the text was built
  graphics.turtle_draw(turn);
  graphics.plot_point({0, 239}, 15);
  // 640 cos 9° = 632.1 gives 632 right, and 640 sin 9° = 100.1 gives 100 down, since a negative
  // turn points below the horizontal.
  graphics.turtle_draw("R640");
  EXPECT_EQ(pen().x_px, 632);
  EXPECT_EQ(pen().y_px, 239 + 100);
  EXPECT_EQ(display.pixel(0, 239), 15);
  EXPECT_EQ(display.pixel(632, 339), 15);
  EXPECT_EQ(ink_box(display), (Box{0, 239, 632, 339}));
}

TEST_F(CircleTurtleTest, RayAtMinus6DegreesFromTheLeftEdge) {
  enter(DisplayMode::Mode12);
  graphics.turtle_draw("TA-6");
  graphics.plot_point({0, 239});
  // 640 cos 6° = 636.5 gives 636, and 640 sin 6° = 66.9 gives 67 down, so y = 239 + 67 = 306.
  graphics.turtle_draw("R640");
  EXPECT_EQ(pen().x_px, 636);
  EXPECT_EQ(pen().y_px, 306);
}

TEST_F(CircleTurtleTest, TurnIsCorrectedByThePixelRatio) {
  enter(DisplayMode::Mode2);
  // A turn of 90 degrees points straight up, so x stays put and only the scaled vertical move
  // shows.
  graphics.turtle_draw("TA90");
  graphics.plot_point({100, 150});
  graphics.turtle_draw("R100");
  EXPECT_EQ(pen().x_px, 100);
  EXPECT_EQ(pen().y_px, 150 - 42);  // 100 * 107 / 256 = 41.8, upward
}

TEST_F(CircleTurtleTest, AfterClearScreenARayRunsRightFromTheCentre) {
  enter(DisplayMode::Mode12);
  graphics.turtle_draw("TA45");
  // clear_screen puts the pen at the mode 12 centre (320, 240) and sets the turn back to 0, so the
  // later ray runs level to the right.
  screen.clear_screen();
  screen.set_colour(12);
  graphics.turtle_draw("R640");
  EXPECT_EQ(ink_box(display), (Box{320, 240, 639, 240}));
  // Only columns 320 to 639 are inked, which is 320 pixels, while the pen keeps the unclipped end
  // 320 + 640 = 960.
  EXPECT_EQ(count_pixels(display, 12), 320);
  EXPECT_EQ(pen().x_px, 960);
  EXPECT_EQ(pen().y_px, 240);
}

TEST_F(CircleTurtleTest, TurnStaysForLaterCallsUntilTheModeIsSet) {
  enter(DisplayMode::Mode12);
  // A turn of 180 sends R10 left, from 320 to 310. Entering the mode again resets both the pen and
  // the turn, so the next R10 runs right, from 320 to 330.
  graphics.turtle_draw("TA180");
  graphics.turtle_draw("R10");
  EXPECT_EQ(pen().x_px, 310);
  enter(DisplayMode::Mode12);
  graphics.turtle_draw("R10");
  EXPECT_EQ(pen().x_px, 330);
}

TEST_F(CircleTurtleTest, RayIsClippedAndThePenLeavesTheScreen) {
  enter(DisplayMode::Mode9);
  graphics.plot_point({600, 10});
  // Commands may follow one another with no separator: TA30 and R640 here.
  graphics.turtle_draw("TA30R640");
  const auto box = ink_box(display);
  ASSERT_TRUE(box.has_value());
  // 554 right and 234 up (640 * sin 30 * 187 / 256): the top edge is
  // reached 10 / 234 of the way, near column 624.
  EXPECT_EQ(box->top, 0);
  EXPECT_EQ(box->bottom, 10);
  EXPECT_NEAR(box->right, 600 + 554 * 10 / 234.0, 1);
  // The pen keeps the unclipped end, above the top of the screen.
  EXPECT_EQ(pen().x_px, 600 + 554);
  EXPECT_EQ(pen().y_px, 10 - 234);
}

TEST_F(CircleTurtleTest, WorldWindowDoesNotScaleTurtleMoves) {
  enter(DisplayMode::Mode12);
  // The window changes how world points map to pixels, but R still counts pixels: R100 moves 100
  // pixels, which world_x reports as 100 / 3.195 units.
  graphics.set_window(0, -80, 200, 80);
  graphics.plot_point({0, 0});
  graphics.turtle_draw("R100");
  EXPECT_EQ(pen().x_px, 100);
  EXPECT_NEAR(pen().world_x, 100 / 3.195, 1e-3);
}

// One parser input and the commands it must yield, in order.
struct ParseCase {
  const char* text;
  std::vector<TurtleCommand> expected;
};

using K = TurtleCommand::Kind;

// Letters are read in either case and blanks are skipped. A sign may lead the number, and a turn
// from -360 to 360 is kept. A command that is out of range, has no digits or has a bad reference
// is dropped, while the commands after it are still read.
TEST(TurtleParseTest, CommandsAndNumbers) {
  const ParseCase cases[] = {
      {"R640", {{K::Right, 640}}},
      {"TA-9", {{K::Turn, -9}}},
      {" t a +30 r 5", {{K::Turn, 30}, {K::Right, 5}}},
      {"TA360TA-360", {{K::Turn, 360}, {K::Turn, -360}}},
      {"TA361R1", {{K::Right, 1}}},        // out of range: ignored
      {"TA-400", {}},
      {"R123456", {{K::Right, 12345}}},    // five digits at most; the sixth is skipped
      {"UDLX10R2", {{K::Right, 2}}},       // unknown letters pass
      {"R", {}},
      {"R-", {}},
      {"TB5", {}},
      {"", {}},
      {"=\x04", {}},
      {"TA=\x04" "00", {}},  // a slot not in use
      {"TA=junk R3", {{K::Right, 3}}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_turtle_commands(c.text, TurtleVariables{}), c.expected);
  }
}

TEST(TurtleParseTest, ReferenceIsReadWhenTheCommandsRunAndRounded) {
  TurtleVariables variables;
  float value = 1.6f;
  const std::string reference = variables.reference_to(value);
  ASSERT_EQ(reference.size(), kTurtleReferenceLength);
  EXPECT_EQ(reference[0], kTurtleSingleType);
  EXPECT_EQ(parse_turtle_commands("TA=" + reference, variables), (std::vector<TurtleCommand>{{K::Turn, 2}}));
  value = -2.4f;
  EXPECT_EQ(parse_turtle_commands("TA=" + reference + "R=" + reference, variables),
            (std::vector<TurtleCommand>{{K::Turn, -2}, {K::Right, -2}}));
  value = 500;
  EXPECT_EQ(parse_turtle_commands("TA=" + reference, variables), (std::vector<TurtleCommand>{}));
}

// A reference to a slot not in use is dropped, and the R1 after it still runs. A reference cut to
// two characters yields nothing.
TEST(TurtleParseTest, DamagedReferenceIsIgnored) {
  TurtleVariables variables;
  float value = 5;
  const std::string reference = variables.reference_to(value);
  const std::string unused_slot = std::string(1, kTurtleSingleType) + '\x07' + '\0';
  EXPECT_EQ(parse_turtle_commands("R=" + unused_slot + "R1", variables), (std::vector<TurtleCommand>{{K::Right, 1}}));
  EXPECT_EQ(parse_turtle_commands("R=" + reference.substr(0, 2), variables), (std::vector<TurtleCommand>{}));
  EXPECT_EQ(parse_turtle_commands("R=" + reference, variables), (std::vector<TurtleCommand>{{K::Right, 5}}));
}

// Asking again for the same variable gives back the same text. After kSlots distinct variables,
// one more reuses the first slot, so `first` now reads the last value, which is kSlots.
TEST(TurtleParseTest, TheSameVariableKeepsItsSlotAndAFullTableReusesTheOldest) {
  TurtleVariables variables;
  std::vector<float> values(TurtleVariables::kSlots + 1);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i);
  const std::string first = variables.reference_to(values[0]);
  EXPECT_EQ(variables.reference_to(values[0]), first);
  for (std::size_t i = 1; i < TurtleVariables::kSlots; ++i) variables.reference_to(values[i]);
  // One more variable takes the oldest slot over.
  EXPECT_EQ(variables.reference_to(values.back()), first);
  EXPECT_EQ(parse_turtle_commands("R=" + first, variables),
            (std::vector<TurtleCommand>{{K::Right, static_cast<double>(TurtleVariables::kSlots)}}));
}

}  // namespace
}  // namespace zentab
