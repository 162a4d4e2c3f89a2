// The heights table (an empty HAAT) and the beamtilt table (a T beamtilt)
// through the whole program, each ended by any key, which leads through the
// display set-up to the title screen. A snapshot shows the screen at its place
// in the script, before the keys after it are read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/layouts.h"

namespace zentab {
namespace {

using testing::kLayouts;
using testing::Layout;
using testing::padded;

const std::string kMenu = "(C)alculate range  (D)isplay patterns  (H)elp   (Q)uit program";
const std::string kPressAnyKey = "Press any key to continue";

std::string text_at(const Snapshot& snap, int row, int column, std::size_t length) {
  return snap.row(row).substr(static_cast<std::size_t>(column - 1), length);
}

struct Placed {
  int column;
  std::string text;
};

// An 80-column row holding the texts at their columns (from 1).
std::string row_with(const std::vector<Placed>& pieces) {
  std::string row(80, ' ');
  for (const Placed& piece : pieces) row.replace(static_cast<std::size_t>(piece.column - 1), piece.text.size(), piece.text);
  return row;
}

// A beamtilt table row: tilt at 10, lower point at 22, major lobe at 42, an
// upper number at 59 or the text "above horizon" at 56.
std::string tilt_row(const std::string& tilt, const std::string& lower, const std::string& major,
                     const std::string& upper) {
  const int upper_column = upper == "above horizon" ? 56 : 59;
  return row_with({{10, tilt}, {22, lower}, {42, major}, {upper_column, upper}});
}

// The fields of a heights table row: height, lower point, major lobe, and the
// upper entry from column 63.
void expect_heights_row(const Snapshot& table, int row, const std::string& height, const std::string& lower,
                        const std::string& major, const std::string& upper) {
  EXPECT_EQ(text_at(table, row, 8, 4), height) << "row " << row;
  EXPECT_EQ(text_at(table, row, 22, 6), lower) << "row " << row;
  EXPECT_EQ(text_at(table, row, 44, 6), major) << "row " << row;
  EXPECT_EQ(text_at(table, row, 63, upper.size()), upper) << "row " << row;
}

class HeightsTableScenario : public ::testing::TestWithParam<Layout> {};

TEST_P(HeightsTableScenario, Tilt8RowsThenAnyKeyLeadsToTheTitleScreen) {
  const Layout& layout = GetParam();
  const HeadlessRun run = run_headless("C{Enter}7{Enter}-8{Enter}{snap table}{F1}{snap title}", layout.offered);
  const Snapshot& table = run.at("table");
  EXPECT_EQ(text_at(table, 3, 30, 26), "TABLE FOR SELECTED HEIGHTS");
  EXPECT_EQ(table.colour_at(3, 30), 'b');
  EXPECT_EQ(text_at(table, 5, 12, 59), "Vertical beamwidth: 7 degrees          Beamtilt:-8 degrees ");
  EXPECT_EQ(text_at(table, 7, 8, 70), "HAAT     Lower -3 dB point     Major lobe center     Upper -3 dB point");
  EXPECT_EQ(table.colour_at(7, 8), 'f');
  expect_heights_row(table, 10, " 150", "  0.14", "  0.20", "  0.36");
  expect_heights_row(table, 21, "4000", "  3.72", "  5.44", "  9.62");
  EXPECT_EQ(table.row(22), std::string(80, ' '));
  EXPECT_EQ(text_at(table, 23, 31, 25), kPressAnyKey);
  // The plot and the entry panel are gone.
  EXPECT_FALSE(table.shows("ENTER ANTENNA SITE DATA"));
  EXPECT_FALSE(table.shows("Horizon line"));

  EXPECT_EQ(text_at(run.at("title"), layout.menu_row, 10, kMenu.size()), kMenu);
}

TEST_P(HeightsTableScenario, UpperEntriesAboveTheHorizontalOrBeyondTheHorizon) {
  const Layout& layout = GetParam();
  const Snapshot minus3 = run_headless("C{Enter}7{Enter}-3{Enter}{snap table}", layout.offered).at("table");
  expect_heights_row(minus3, 10, " 150", "  0.25", "  0.54", "above horizon");
  expect_heights_row(minus3, 21, "4000", "  6.65", " 14.48", "above horizon");
  for (int row = 10; row <= 21; ++row) EXPECT_EQ(text_at(minus3, row, 63, 13), "above horizon") << "row " << row;

  const Snapshot minus36 = run_headless("C{Enter}7{Enter}-3.6{Enter}{snap table}", layout.offered).at("table");
  EXPECT_EQ(text_at(minus36, 10, 63, 6), " 16.13");
  for (int row = 11; row <= 21; ++row) EXPECT_EQ(text_at(minus36, row, 63, 13), "above horizon") << "row " << row;
}

TEST_P(HeightsTableScenario, LevelAndRequestTiltsShowTheRadioHorizonAsMajorLobe) {
  const Layout& layout = GetParam();
  for (const char* tilt : {"0", "T"}) {
    const Snapshot table =
        run_headless(std::string("C{Enter}7{Enter}") + tilt + "{Enter}{snap table}", layout.offered).at("table");
    EXPECT_EQ(text_at(table, 10, 44, 6), " 17.32") << tilt;
    EXPECT_EQ(text_at(table, 21, 44, 6), " 89.44") << tilt;
  }
}

INSTANTIATE_TEST_SUITE_P(Coverage, HeightsTableScenario, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BeamtiltTableScenario, Haat1000InMode12ShowsAllTiltsAndACyanPrompt) {
  const HeadlessRun run = run_headless("C1000{Enter}7{Enter}T{Enter}{snap table}x{snap title}");
  const Snapshot& table = run.at("table");
  EXPECT_EQ(text_at(table, 1, 23, 37), "DISTANCE TABLE FOR SELECTED BEAMTILTS");
  EXPECT_EQ(table.row(2), row_with({{12, "HAAT = 1000 ft               Vertical beamwidth = 7 degrees"}}));
  EXPECT_EQ(table.row(3), row_with({{8, "Beamtilt"}, {19, "Lower -3 dB (mi)"}, {38, "Major lobe (mi)"}, {56, "Upper -3dB (mi)"}}));
  EXPECT_EQ(table.row(5), tilt_row(" 0", "  3.10", " 44.72", "above horizon"));
  EXPECT_EQ(table.row(6), tilt_row("-.5", "  2.71", " 21.70", "above horizon"));
  EXPECT_EQ(table.row(13), tilt_row("-4", "  1.44", "  2.72", " 21.66"));
  EXPECT_EQ(table.row(21), tilt_row("-8", "  0.93", "  1.36", "  2.41"));
  EXPECT_EQ(table.row(25), tilt_row("-10", "  0.79", "  1.09", "  1.66"));
  EXPECT_EQ(text_at(table, 26, 31, 25), kPressAnyKey);
  EXPECT_EQ(table.colour_at(26, 31), 'b');
  EXPECT_EQ(table.colour_at(25, 59), 'f');
  EXPECT_EQ(text_at(run.at("title"), 24, 10, kMenu.size()), kMenu);
}

TEST(BeamtiltTableScenario, Haat1000InMode9StopsAfterTiltMinus8WithAWhitePrompt) {
  const HeadlessRun run = run_headless("C1000{Enter}7{Enter}t{Enter}{snap table}{Esc}{snap title}",
                                       {DisplayMode::Mode9, DisplayMode::Mode2});
  const Snapshot& table = run.at("table");
  EXPECT_EQ(table.row(5), tilt_row(" 0", "  3.10", " 44.72", "above horizon"));
  EXPECT_EQ(table.row(21), tilt_row("-8", "  0.93", "  1.36", "  2.41"));
  EXPECT_EQ(text_at(table, 22, 31, 25), kPressAnyKey);
  EXPECT_EQ(table.colour_at(22, 31), 'f');
  EXPECT_EQ(table.row(23), std::string(80, ' '));
  EXPECT_FALSE(table.shows("-8.5"));
  // Escape on the table is any key: it leads to the title screen, not to the end.
  EXPECT_EQ(text_at(run.at("title"), 21, 10, kMenu.size()), kMenu);
}

TEST(BeamtiltTableScenario, Haat5000ShowsAnUpperPointBeyondTheHorizon) {
  for (const auto& offered : {kAllGraphicsModes, std::vector<DisplayMode>{DisplayMode::Mode9}}) {
    const Snapshot table = run_headless("C5000{Enter}7{Enter}T{Enter}{snap table}", offered).at("table");
    EXPECT_EQ(text_at(table, 2, 12, 14), "HAAT = 5000 ft");
    // Tilt -4, on row 13: 108.31 miles although the horizon is 100 miles out.
    EXPECT_EQ(text_at(table, 13, 10, 3), "-4 ");
    EXPECT_EQ(text_at(table, 13, 59, 6), "108.31");
  }
}

}  // namespace
}  // namespace zentab
