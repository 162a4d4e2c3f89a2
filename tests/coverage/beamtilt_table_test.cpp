/*
 * Tests the beamtilt distance table screen. Each test seeds a PanelRig session with a height, a
 * beamwidth and a starting tilt, snapshots the grid when the screen first waits for a key, then
 * presses Enter and expects the flow to move on to the setup display. The checks cover the
 * headings, data rows placed by tilt, the colour hex digit of chosen cells, the shorter table in
 * 25-row modes, the prompt moving down after a last row that reads "above horizon", and an extreme
 * valley height.
 */
#include "coverage/beamtilt_table.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "coverage/panel_rig.h"

namespace zentab {
namespace {

using testing::blank_row;
using testing::PanelRig;
using testing::row_with;

const std::string kPrompt = "Press any key to continue";

// Keeps the grid snapshot together with the site inputs as the screen left them, because the
// screen writes the last tilt it showed back into the session.
struct TableRun {
  testing::GridShot shot;
  SiteInputs site_after;
};

// The starting tilt of 100 does not survive the run; site_after shows the tilt the screen left
// instead.
TableRun table_for(float haat_ft, float beamwidth_deg, DisplayMode mode) {
  PanelRig rig(mode);
  rig.session.site = {haat_ft, beamwidth_deg, 100};
  // The snapshot step comes before Enter, so the grid is captured when the screen first waits,
  // before the key releases it.
  rig.keys.snap("table").keys("\r");
  EXPECT_EQ(rig.run(show_beamtilt_table), go_to(ScreenId::SetupDisplay));
  return {rig.keys.shot("table"), rig.session.site};
}

// The row of tilt -tenths/10 degrees: tilt 0 on row 5, one row per half degree.
int row_of_tilt(int tenths) { return 5 + tenths / 5; }

TEST(BeamtiltTable, HeadingsAndRowsForHaat1000InMode12) {
  const TableRun run = table_for(1000, 7, DisplayMode::Mode12);
  const auto& shot = run.shot;
  EXPECT_EQ(shot.row(1), row_with({{23, "DISTANCE TABLE FOR SELECTED BEAMTILTS"}}));
  EXPECT_EQ(shot.row(2), row_with({{12, "HAAT = 1000 ft               Vertical beamwidth = 7 degrees"}}));
  EXPECT_EQ(shot.row(3), row_with({{8, "Beamtilt"}, {19, "Lower -3 dB (mi)"}, {38, "Major lobe (mi)"},
                                   {56, "Upper -3dB (mi)"}}));
  EXPECT_EQ(shot.row(4), blank_row());
  EXPECT_EQ(shot.row(row_of_tilt(0)), row_with({{10, " 0"}, {22, "  3.10"}, {42, " 44.72"}, {56, "above horizon"}}));
  EXPECT_EQ(shot.row(row_of_tilt(5)), row_with({{10, "-.5"}, {22, "  2.71"}, {42, " 21.70"}, {56, "above horizon"}}));
  // At tilt -4 the upper ray is below the horizontal, so a distance stands in column 59 instead of
  // text at column 56.
  EXPECT_EQ(shot.row(row_of_tilt(40)), row_with({{10, "-4"}, {22, "  1.44"}, {42, "  2.72"}, {59, " 21.66"}}));
  EXPECT_EQ(shot.row(row_of_tilt(80)), row_with({{10, "-8"}, {22, "  0.93"}, {42, "  1.36"}, {59, "  2.41"}}));
  // Row 25 is tilt -10, since row_of_tilt(100) = 25.
  EXPECT_EQ(shot.row(25), row_with({{10, "-10"}, {22, "  0.79"}, {42, "  1.09"}, {59, "  1.66"}}));
  EXPECT_EQ(shot.row(26), row_with({{31, kPrompt}}));
  EXPECT_EQ(shot.row(27), blank_row());
  // The session keeps the last tilt shown, which is -10 in the 30-row mode.
  EXPECT_EQ(run.site_after, (SiteInputs{1000, 7, -10}));
}

TEST(BeamtiltTable, ColoursInMode12) {
  const auto shot = table_for(1000, 7, DisplayMode::Mode12).shot;
  EXPECT_EQ(shot.colour_at(1, 23), 'b');
  EXPECT_EQ(shot.colour_at(2, 12), 'b');
  EXPECT_EQ(shot.colour_at(3, 8), 'f');
  EXPECT_EQ(shot.colour_at(5, 22), 'f');
  EXPECT_EQ(shot.colour_at(25, 59), 'f');
  // The whole table was shown, so the prompt is cyan.
  EXPECT_EQ(shot.colour_at(26, 31), 'b');
}

TEST(BeamtiltTable, TwentyFiveRowModesStopAfterTiltMinus8) {
  for (DisplayMode mode : {DisplayMode::Mode9, DisplayMode::Mode2}) {
    const TableRun run = table_for(1000, 7, mode);
    const auto& shot = run.shot;
    // In these modes only tilts 0 to -8 fit, on rows 5 to 21, so the prompt takes row 22 and -8 is
    // the tilt left in the session.
    EXPECT_EQ(shot.row(21), row_with({{10, "-8"}, {22, "  0.93"}, {42, "  1.36"}, {59, "  2.41"}}));
    EXPECT_EQ(shot.row(22), row_with({{31, kPrompt}}));
    for (int row : {23, 24, 25}) EXPECT_EQ(shot.row(row), blank_row()) << "row " << row;
    EXPECT_EQ(run.site_after.beamtilt_deg, -8.0f);
    // The stop leaves the prompt in the ordinary colour; mode 2 sets none at all.
    EXPECT_EQ(shot.colour_at(22, 31), mode == DisplayMode::Mode9 ? 'f' : '1');
    EXPECT_EQ(shot.colour_at(1, 23), mode == DisplayMode::Mode9 ? 'b' : '1');
  }
}

TEST(BeamtiltTable, UpperPointBeyondTheHorizonIsStillANumber) {
  const auto shot = table_for(5000, 7, DisplayMode::Mode12).shot;
  EXPECT_EQ(shot.row(2), row_with({{12, "HAAT = 5000 ft               Vertical beamwidth = 7 degrees"}}));
  // substr(58, 6) reads columns 59 to 64. At 5000 ft the radio horizon is sqrt(2 × 5000) = 100
  // miles, and 108.31 lies past it, yet this table still prints the number in both modes.
  EXPECT_EQ(shot.row(row_of_tilt(40)).substr(58, 6), "108.31");
  EXPECT_EQ(table_for(5000, 7, DisplayMode::Mode9).shot.row(row_of_tilt(40)).substr(58, 6), "108.31");
}

// A last row that ends with "above horizon" has ended its line already, so
// an empty row comes before the prompt.
TEST(BeamtiltTable, PromptMovesDownAfterALastRowAboveTheHorizon) {
  // Beamwidth 16 puts the upper ray of tilt -8 exactly on the horizontal.
  const auto short_table = table_for(1000, 16, DisplayMode::Mode9).shot;
  // Columns 56 to 68 hold the 13 characters of "above horizon".
  EXPECT_EQ(short_table.row(21).substr(55, 13), "above horizon");
  EXPECT_EQ(short_table.row(22), blank_row());
  EXPECT_EQ(short_table.row(23), row_with({{31, kPrompt}}));

  // Beamwidth 20 does the same for tilt -10.
  const auto full_table = table_for(1000, 20, DisplayMode::Mode12).shot;
  EXPECT_EQ(full_table.row(25).substr(55, 13), "above horizon");
  EXPECT_EQ(full_table.row(26), blank_row());
  EXPECT_EQ(full_table.row(27), row_with({{31, kPrompt}}));
  // The whole table was shown, so the moved prompt is cyan as well.
  EXPECT_EQ(full_table.colour_at(27, 31), 'b');
}

TEST(BeamtiltTable, ValleySiteShowsFiniteRowsInPlace) {
  // With the most negative float height, every row from tilt 0 to -10 must print finite text with
  // its tilt column (columns 10 to 12) filled, and the prompt keeps row 26.
  const auto shot = table_for(-std::numeric_limits<float>::max(), 7, DisplayMode::Mode12).shot;
  for (int row = 5; row <= 25; ++row) {
    const std::string& text = shot.row(row);
    EXPECT_EQ(text.find("INF"), std::string::npos) << text;
    EXPECT_EQ(text.find("NAN"), std::string::npos) << text;
    EXPECT_NE(text.substr(9, 3), "   ") << "the tilt column of row " << row;
  }
  EXPECT_EQ(shot.row(26), row_with({{31, kPrompt}}));
}

}  // namespace
}  // namespace zentab
