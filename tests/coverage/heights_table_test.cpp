/*
 * Tests the selected-heights table screen. Each run seeds the session with a beamwidth and a tilt,
 * snapshots the grid when the screen waits, presses a key and expects the setup display next. Rows
 * 10 to 21 hold twelve fixed heights from 150 to 4000 ft. The fields helper cuts a row into its
 * four columns, so tests can check the height, lower point, major lobe and upper entry separately.
 * The tests also cover the "above horizon" cases and the colour digits in each display mode.
 */
#include "coverage/heights_table.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "coverage/panel_rig.h"
#include "screen/keyboard.h"

namespace zentab {
namespace {

using testing::blank_row;
using testing::columns;
using testing::PanelRig;
using testing::row_with;

const std::string kAboveHorizon = "above horizon";
constexpr int kFirstRow = 10;  // the 150-foot row
constexpr int kLastRow = 21;   // the 4000-foot row

// Shows the table for the entered beamwidth and beamtilt and returns the
// screen as it stood while the table waited for its key.
testing::GridShot table_for(float beamwidth_deg, float beamtilt_deg, DisplayMode mode = DisplayMode::Mode12) {
  PanelRig rig(mode);
  // The HAAT of 0 does not last: the screen leaves the last height of the table, 4000, in the
  // session.
  rig.session.site = {0, beamwidth_deg, beamtilt_deg};
  rig.keys.snap("table").keys(" ");
  EXPECT_EQ(rig.run(show_heights_table), go_to(ScreenId::SetupDisplay));
  return rig.keys.shot("table");
}

// The four fields of a data row: height (8-11), lower point (22-27), major
// lobe (44-49) and the upper entry from column 63 to the end of the row.
struct TableRow {
  std::string height, lower, major, upper;
};

TableRow fields(const testing::GridShot& shot, int row) {
  const std::string& text = shot.row(row);
  std::string upper = columns(text, 63, 80);
  // Trims trailing spaces. An all-blank field becomes empty, because find_last_not_of returns npos
  // and npos + 1 wraps to 0.
  upper.erase(upper.find_last_not_of(' ') + 1);
  return {columns(text, 8, 11), columns(text, 22, 27), columns(text, 44, 49), upper};
}

void expect_fields(const TableRow& actual, const TableRow& expected) {
  EXPECT_EQ(actual.height, expected.height);
  EXPECT_EQ(actual.lower, expected.lower);
  EXPECT_EQ(actual.major, expected.major);
  EXPECT_EQ(actual.upper, expected.upper);
}

TEST(HeightsTable, HeadingsAndTheTiltMinus8Rows) {
  const auto shot = table_for(7, -8);
  EXPECT_EQ(shot.row(3), row_with({{30, "TABLE FOR SELECTED HEIGHTS"}}));
  EXPECT_EQ(shot.row(5), row_with({{12, "Vertical beamwidth: 7 degrees          Beamtilt:-8 degrees"}}));
  EXPECT_EQ(shot.row(7), row_with({{8, "HAAT"}, {17, "Lower -3 dB point"}, {39, "Major lobe center"},
                                   {61, "Upper -3 dB point"}}));
  EXPECT_EQ(shot.row(8), row_with({{9, "ft"}, {24, "--------------------miles----------------------"}}));
  EXPECT_EQ(shot.row(kFirstRow), row_with({{8, " 150"}, {22, "  0.14"}, {44, "  0.20"}, {63, "  0.36"}}));
  EXPECT_EQ(shot.row(kLastRow), row_with({{8, "4000"}, {22, "  3.72"}, {44, "  5.44"}, {63, "  9.62"}}));
  EXPECT_EQ(shot.row(22), blank_row());
  EXPECT_EQ(shot.row(23), row_with({{31, "Press any key to continue"}}));
  for (int row : {1, 2, 4, 6, 9, 24}) EXPECT_EQ(shot.row(row), blank_row()) << "row " << row;
}

TEST(HeightsTable, RowsFollowTheStandardHeightsInOrder) {
  const auto shot = table_for(7, -8);
  const char* heights[] = {" 150", " 300", " 450", " 600", " 750", "1000",
                           "1500", "2000", "2500", "3000", "3500", "4000"};
  // The twelve heights fill rows 10 to 21, one per row, in rising order.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(fields(shot, kFirstRow + i).height, heights[i]);
}

TEST(HeightsTable, UpperRayAboveTheHorizontalReadsAboveHorizonOnEveryRow) {
  // Tilt -3 with beamwidth 7 puts the upper ray at +0.5 degrees, above the horizontal at every
  // height.
  const auto shot = table_for(7, -3);
  expect_fields(fields(shot, kFirstRow), {" 150", "  0.25", "  0.54", kAboveHorizon});
  expect_fields(fields(shot, kLastRow), {"4000", "  6.65", " 14.48", kAboveHorizon});
  for (int row = kFirstRow; row <= kLastRow; ++row) EXPECT_EQ(fields(shot, row).upper, kAboveHorizon);
}

TEST(HeightsTable, UpperPointBeyondTheHorizonReadsAboveHorizon) {
  // At tilt -3.6 the upper ray dips 0.1 degrees. At 150 ft it lands 16.13 mi out, inside the 17.32
  // mi horizon. At 300 ft it would land 32.26 mi out, past the 24.49 mi horizon, so that row and
  // every later one read "above horizon", unlike the beamtilt table, which prints such a distance.
  const auto shot = table_for(7, -3.6f);
  EXPECT_EQ(fields(shot, kFirstRow).upper, " 16.13");
  for (int row = kFirstRow + 1; row <= kLastRow; ++row) EXPECT_EQ(fields(shot, row).upper, kAboveHorizon);
}

TEST(HeightsTable, LevelBeamShowsTheRadioHorizonAsMajorLobe) {
  // With no tilt the major lobe equals the radio horizon: sqrt(2 × 150) = 17.32 and sqrt(2 × 4000)
  // = 89.44.
  const auto shot = table_for(7, 0);
  EXPECT_EQ(fields(shot, kFirstRow).major, " 17.32");
  EXPECT_EQ(fields(shot, kLastRow).major, " 89.44");
}

TEST(HeightsTable, TiltOf100FromTheTableRequest) {
  // A tilt of 100 is echoed as given. It yields the lobe distances of a level beam, and every
  // upper entry reads "above horizon".
  const auto shot = table_for(7, 100);
  EXPECT_EQ(shot.row(5), row_with({{12, "Vertical beamwidth: 7 degrees          Beamtilt: 100 degrees"}}));
  EXPECT_EQ(fields(shot, kFirstRow).major, " 17.32");
  EXPECT_EQ(fields(shot, kLastRow).major, " 89.44");
  for (int row = kFirstRow; row <= kLastRow; ++row) EXPECT_EQ(fields(shot, row).upper, kAboveHorizon);
}

TEST(HeightsTable, LayoutAndColoursByMode) {
  for (DisplayMode mode : {DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2}) {
    const auto shot = table_for(7, -8, mode);
    // Mode 2 sets no colour, so its cells read '1'. In the other modes the titles are 'b' and the
    // table and prompt are 'f'.
    const bool coloured = mode != DisplayMode::Mode2;
    EXPECT_EQ(shot.row(kFirstRow), row_with({{8, " 150"}, {22, "  0.14"}, {44, "  0.20"}, {63, "  0.36"}}));
    EXPECT_EQ(shot.row(23), row_with({{31, "Press any key to continue"}}));
    EXPECT_EQ(shot.colour_at(3, 30), coloured ? 'b' : '1');
    EXPECT_EQ(shot.colour_at(5, 12), coloured ? 'b' : '1');
    EXPECT_EQ(shot.colour_at(7, 8), coloured ? 'f' : '1');
    EXPECT_EQ(shot.colour_at(kLastRow, 63), coloured ? 'f' : '1');
    EXPECT_EQ(shot.colour_at(23, 31), coloured ? 'f' : '1');
  }
}

TEST(HeightsTable, ShownTwiceGivesTheSameRowsAndLeaves4000) {
  PanelRig rig(DisplayMode::Mode12);
  rig.session.site = {0, 7, -8};
  rig.keys.snap("first").keys("x");
  EXPECT_EQ(rig.run(show_heights_table), go_to(ScreenId::SetupDisplay));
  // The screen leaves the last height of the table in the session.
  EXPECT_EQ(rig.session.site, (SiteInputs{4000, 7, -8}));
  // The second run starts from HAAT 4000, yet it must show the same rows as the first.
  rig.keys.snap("second").key(scan_key(scan::kF1));  // F1 counts as any key
  EXPECT_EQ(rig.run(show_heights_table), go_to(ScreenId::SetupDisplay));
  EXPECT_EQ(rig.keys.shot("second").text, rig.keys.shot("first").text);
}

TEST(HeightsTable, VanishingTiltPrintsTheMajorLobeInTheOverflowFormWithinTheRow) {
  const auto shot = table_for(7, -std::numeric_limits<float>::denorm_min());
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    const std::string& text = shot.row(row);
    // Column 44, where the major lobe field starts, holds '%', the overflow form for the float-max
    // distance, so the value stays in its row with no INF text.
    EXPECT_EQ(text[43], '%') << text;
    EXPECT_NE(text.find("above horizon"), std::string::npos) << text;
    EXPECT_EQ(text.find("INF"), std::string::npos) << text;
  }
  EXPECT_EQ(shot.row(22), blank_row());
  EXPECT_EQ(shot.row(23), row_with({{31, "Press any key to continue"}}));
}

}  // namespace
}  // namespace zentab
