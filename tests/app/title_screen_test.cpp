#include <gtest/gtest.h>

#include <string>

#include "support/headless_run.h"

namespace zentab {
namespace {

const std::vector<DisplayMode> kAllModes{DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2};
const std::vector<DisplayMode> kNoMode12{DisplayMode::Mode9, DisplayMode::Mode2};
const std::vector<DisplayMode> kOnlyMode2{DisplayMode::Mode2};

const std::string kMenu = "(C)alculate range  (D)isplay patterns  (H)elp   (Q)uit program";

std::string text_at(const Snapshot& snap, int row, int column, std::size_t length) {
  return snap.row(row).substr(column - 1, length);
}

struct LayoutCase {
  const char* name;
  std::vector<DisplayMode> modes;
  int rows, name_row, subject_row, notice_row, menu_row;
};

class TitleLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TitleLayout, PlacesEveryTextOnItsRow) {
  const LayoutCase& c = GetParam();
  const HeadlessRun run = run_headless("{snap title}", c.modes);
  EXPECT_EQ(run.exit_status, 3) << "the script runs out on the menu";
  const Snapshot& title = run.at("title");
  ASSERT_EQ(static_cast<int>(title.text.size()), c.rows);

  EXPECT_EQ(text_at(title, 1, 37, 6), "ZENTAB");
  EXPECT_EQ(text_at(title, 2, 29, 25), "DOWNTILT PROGRAM VER. 1.0");
  EXPECT_NE(text_at(title, 3, 19, 10), std::string(10, ' ')) << "credit line";
  EXPECT_EQ(text_at(title, c.name_row, 27, 15), "THE HALVARD CO.");
  EXPECT_EQ(text_at(title, c.subject_row, 24, 32), "DOWNTILT ANTENNA PATTERN PLOTTER");
  EXPECT_NE(text_at(title, c.notice_row, 7, 10), std::string(10, ' ')) << "notice line";
  EXPECT_EQ(text_at(title, 12, 8, 60), "This program calculates the distance at which the major lobe");
  EXPECT_EQ(text_at(title, 15, 8, 47), std::string(21, ' ') + "Antenna Vertical Beamwidth");
  EXPECT_EQ(text_at(title, 19, 8, 30), "grazing and the radio horizon.");
  // The banner was blanked from column 2 to 79 before the menu line was drawn.
  EXPECT_EQ(title.row(c.menu_row), " " + std::string(8, ' ') + kMenu + std::string(80 - 9 - kMenu.size(), ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TitleLayout,
    ::testing::Values(LayoutCase{"mode12", kAllModes, 30, 7, 8, 28, 24},
                      LayoutCase{"mode9", kNoMode12, 25, 6, 7, 23, 21},
                      LayoutCase{"mode2", kOnlyMode2, 25, 6, 7, 23, 21}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TitleColours, ExplanationAndMenuLinesHaveTheirColours) {
  const Snapshot title = run_headless("{snap title}", kAllModes).at("title");
  const struct {
    int row;
    char colour;
  } expected[] = {{12, 'f'}, {14, 'f'}, {15, 'a'}, {16, '9'}, {17, 'c'}, {18, 'f'}, {19, 'f'}, {24, 'b'}};
  for (const auto& e : expected) {
    // Column 10 holds a character of every one of these lines.
    EXPECT_EQ(title.colour_at(e.row, 10), e.colour) << "row " << e.row;
  }
  EXPECT_EQ(title.colour_at(1, 37), 'f');
}

TEST(TitleColours, Mode2SetsNoColour) {
  const Snapshot title = run_headless("{snap title}", kOnlyMode2).at("title");
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const char colour = title.colour_at(row, column);
      ASSERT_TRUE(colour == '.' || colour == '1') << "row " << row << " column " << column;
    }
  }
}

TEST(TitleColours, Mode9ShowsADarkBlueBackground) {
  const Snapshot title = run_headless("{snap title}", kNoMode12).at("title");
  EXPECT_EQ(title.width_px, 640);
  EXPECT_EQ(title.height_px, 350);
  EXPECT_EQ(title.pixel(1, 1), ega_colour(8)) << "outside the outer frame";
  EXPECT_EQ(title.pixel(320, 200), ega_colour(8)) << "an empty area inside it";
}

TEST(TitleFrame, TheProgramNameInterruptsTheTopEdge) {
  const Snapshot title = run_headless("{snap title}", kAllModes).at("title");
  // The outer frame's top edge lies on pixel row 3 of mode 12.
  const int edge_y = 3;
  const Rgb frame = standard_colour(15);
  for (int x = 200; x < 288; ++x) ASSERT_EQ(title.pixel(x, edge_y), frame) << "x " << x;
  int background_pixels = 0;
  for (int x = 288; x < 336; ++x) background_pixels += title.pixel(x, edge_y) == standard_colour(0);
  EXPECT_GT(background_pixels, 0) << "the name's opaque cells cut the edge";
}

struct EndCase {
  const char* name;
  const char* keys;
};

class TitleEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(TitleEnd, EndsInTheTextModeWithStatusZero) {
  const HeadlessRun run = run_headless(GetParam().keys, kAllModes);
  EXPECT_EQ(run.exit_status, 0);
  const Snapshot& exit = run.at("exit");
  ASSERT_EQ(exit.text.size(), 25u) << "text mode 0 has 25 rows";
  for (const std::string& row : exit.text) EXPECT_EQ(row, std::string(80, ' '));
}

INSTANTIATE_TEST_SUITE_P(Keys, TitleEnd,
                         ::testing::Values(EndCase{"Q", "Q"}, EndCase{"Escape", "{Esc}"},
                                           EndCase{"LowerCaseQ", "q"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TitleKeys, ArrowsAndFunctionKeysAreIgnored) {
  const HeadlessRun run = run_headless("{Up}{F1}{Left}{F12}{PgDn}x{snap title}", kAllModes);
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_EQ(text_at(run.at("title"), 24, 10, kMenu.size()), kMenu);
}

TEST(TitleKeys, HelpThenAnyKeyRedrawsTheTitle) {
  const HeadlessRun run = run_headless("H{snap help}{Esc}{snap title}", kAllModes);
  EXPECT_EQ(run.exit_status, 3) << "Escape on the help screen does not end the program";
  const Snapshot& help = run.at("help");
  EXPECT_EQ(text_at(help, 2, 34, 13), "DOWNTILT HELP");
  EXPECT_EQ(text_at(help, 6, 17, 58), "site.  By providing output data in miles from the site, it");
  EXPECT_EQ(text_at(help, 22, 28, 25), "Press any key to continue");
  EXPECT_EQ(text_at(run.at("title"), 24, 10, kMenu.size()), kMenu);
}

TEST(TitleKeys, HelpPressedTwiceReturnsAtOnce) {
  const HeadlessRun run = run_headless("HH{snap title}", kAllModes);
  EXPECT_EQ(text_at(run.at("title"), 1, 37, 6), "ZENTAB");
}

TEST(ProductScreen, OpensTheDisplayPath) {
  const HeadlessRun run = run_headless("d{snap product}", kNoMode12);
  const Snapshot& product = run.at("product");
  EXPECT_EQ(text_at(product, 2, 20, 39), "MODEL KRN-512 VARIABLE BEAMTILT ANTENNA");
  EXPECT_EQ(text_at(product, 4, 5, 5), "     ");
  EXPECT_EQ(text_at(product, 23, 28, 25), "Press any key to continue");
  for (int row : {4, 11, 13, 17, 18}) EXPECT_NE(text_at(product, row, 10, 20), std::string(20, ' ')) << row;
  for (int row : {12, 19}) EXPECT_EQ(product.row(row), std::string(80, ' ')) << row;
}

}  // namespace
}  // namespace zentab
