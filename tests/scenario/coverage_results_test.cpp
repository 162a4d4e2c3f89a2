// The coverage results panel through the whole program: "C", the three site
// values, then the panel over the plot and its keys R, M and Escape.
// A snapshot shows the screen at its place in the script, before the keys
// after it are read.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/layouts.h"

namespace zentab {
namespace {

using testing::kLayouts;
using testing::Layout;
using testing::padded;

constexpr std::size_t kPanelWidth = 46;  // columns 32 to 77, the panel's text area

// Columns 32 to 77 of a row: the panel's text area.
std::string panel_text(const Snapshot& snap, int row) { return snap.row(row).substr(31, kPanelWidth); }

// One results panel to check: the keys typed after "C" and the text expected on each row, where
// any row 4 to 12 missing from the map must be blank across the whole panel width.
struct PanelCase {
  const char* name;
  const char* values;                // the keys typed after "C"
  // Rows are counted in the 30-row layout; the test subtracts the layout's panel_offset to find
  // the same line in the other layout.
  std::map<int, std::string> lines;  // by row of the 30-row layout
};

// Every case enters HAAT 1000 and beamwidth 7, so these three lines never change; the horizon
// follows sqrt(2 x 1000) = 44.72 miles.
const std::string kHaat1000 = "For:               HAAT= 1000 ft";
const std::string kBeamwidth7 = "     Vertical Beamwidth= 7 degrees";
const std::string kHorizon1000 = "Radio Horizon:  44.72 miles out";

// The tilt decides which of rows 8 to 12 appear. At 0 an angle line fills row 9; .5 and -0.01 put
// "above the horizon" on row 10; -3 and -3.6 leave row 12 empty. The echo drops a leading zero, so
// -0.01 shows as -.01.
const PanelCase kPanels[] = {
    {"TiltMinus8",
     "1000{Enter}7{Enter}-8{Enter}",
     {{4, kHaat1000},
      {5, kBeamwidth7},
      {6, "               Beamtilt=-8 degrees"},
      {7, kHorizon1000},
      {8, "Lower half power point hits   0.93 miles out"},
      {11, "Major lobe hits   1.36 miles out"},
      {12, "Upper half power point hits   2.41 miles out"}}},
    {"LevelBeam",
     "1000{Enter}7{Enter}0{Enter}",
     {{4, kHaat1000},
      {5, kBeamwidth7},
      {6, "               Beamtilt= 0 degrees"},
      {7, kHorizon1000},
      {8, "Lower half power point hits   3.10 miles out"},
      {9, "Angle of major lobe to horizon   0.56 degrees"}}},
    {"RaisedBeam",
     "1000{Enter}7{Enter}.5{Enter}",
     {{4, kHaat1000},
      {5, kBeamwidth7},
      {6, "               Beamtilt= .5 degrees"},
      {7, kHorizon1000},
      {8, "Lower half power point hits   3.61 miles out"},
      {10, "Major lobe is above the horizon"}}},
    {"LobeBeyondTheHorizon",
     "1000{Enter}7{Enter}-0.01{Enter}",
     {{4, kHaat1000},
      {5, kBeamwidth7},
      {6, "               Beamtilt=-.01 degrees"},
      {7, kHorizon1000},
      {8, "Lower half power point hits   3.09 miles out"},
      {10, "Major lobe is above the horizon"}}},
    {"UpperRayAboveTheHorizontal",
     "1000{Enter}7{Enter}-3{Enter}",
     {{4, kHaat1000},
      {5, kBeamwidth7},
      {6, "               Beamtilt=-3 degrees"},
      {7, kHorizon1000},
      {8, "Lower half power point hits   1.66 miles out"},
      {11, "Major lobe hits   3.62 miles out"}}},
    {"UpperPointBeyondTheHorizon",
     "1000{Enter}7{Enter}-3.6{Enter}",
     {{4, kHaat1000},
      {5, kBeamwidth7},
      {6, "               Beamtilt=-3.6 degrees"},
      {7, kHorizon1000},
      {8, "Lower half power point hits   1.52 miles out"},
      {11, "Major lobe hits   3.02 miles out"}}},
};

// Pairs a panel case with a layout, so each case runs once per layout.
struct PanelInLayout {
  PanelCase panel;
  Layout layout;
};

// Builds the cross product of kPanels and kLayouts, panel by panel, layout by layout.
std::vector<PanelInLayout> all_panels() {
  std::vector<PanelInLayout> cases;
  for (const PanelCase& panel : kPanels) {
    for (const Layout& layout : kLayouts) cases.push_back({panel, layout});
  }
  return cases;
}

class CoverageResultsPanel : public ::testing::TestWithParam<PanelInLayout> {};

TEST_P(CoverageResultsPanel, ShowsTheLinesThatApplyOverThePlot) {
  const auto& [panel, layout] = GetParam();
  // The snapshot sits after the three values, with the program waiting on the results panel;
  // status 3 is what such a run ends with, whereas Escape on the panel gives 0.
  const HeadlessRun run = run_headless(std::string("C") + panel.values + "{snap results}", layout.offered);
  EXPECT_EQ(run.exit_status, 3);
  const Snapshot& snap = run.at("results");
  const int off = layout.panel_offset;
  // Rows 4 to 12 are all checked, so a line in the wrong row or a leftover from entry fails too.
  for (int row = 4; row <= 12; ++row) {
    const auto line = panel.lines.find(row);
    EXPECT_EQ(panel_text(snap, row - off), padded(line == panel.lines.end() ? "" : line->second, kPanelWidth)) << "row " << row;
  }
  EXPECT_EQ(panel_text(snap, 13 - off), padded("      (R)ecalculate   or   (M)ain menu", kPanelWidth));
  // Echo in the colour the entry left, results in cyan, the key line white.
  EXPECT_EQ(snap.colour_at(4 - off, 32), 'f');
  EXPECT_EQ(snap.colour_at(7 - off, 32), 'b');
  EXPECT_EQ(snap.colour_at(8 - off, 32), 'b');
  EXPECT_EQ(snap.colour_at(13 - off, 38), 'f');
  // The plot stays around the panel.
  EXPECT_TRUE(snap.shows("Horizon line"));
  EXPECT_TRUE(snap.shows("Tower height (HAAT)"));
}

// Each generated test name joins the panel's name to the layout's name.
INSTANTIATE_TEST_SUITE_P(Coverage, CoverageResultsPanel, ::testing::ValuesIn(all_panels()), [](const auto& info) {
  return std::string(info.param.panel.name) + info.param.layout.name;
});

class CoverageResultsKeys : public ::testing::TestWithParam<Layout> {};

TEST_P(CoverageResultsKeys, RecalculateAsksAgainOverTheSamePlot) {
  const Layout& layout = GetParam();
  const int off = layout.panel_offset;
  // x and {Up} are neither R nor M and change nothing; lowercase r then recalculates, and the
  // second entry uses HAAT 150 with tilt -3.
  const HeadlessRun run =
      run_headless("C1000{Enter}7{Enter}-8{Enter}x{Up}r{snap again}150{Enter}7{Enter}-3{Enter}{snap second}",
                   layout.offered);
  const Snapshot& again = run.at("again");
  EXPECT_EQ(panel_text(again, 5 - off), padded("          ENTER ANTENNA SITE DATA", kPanelWidth));
  EXPECT_EQ(panel_text(again, 8 - off), padded("Enter the HAAT(ft)-or <ENTER> for table:", kPanelWidth));
  // Every panel row but the heading and the HAAT prompt is blanked: nothing of the previous
  // results stays.
  for (int row : {4, 6, 7, 9, 10, 11, 12, 13}) EXPECT_EQ(panel_text(again, row - off), padded("", kPanelWidth)) << "row " << row;
  EXPECT_TRUE(again.shows("Horizon line"));

  const Snapshot& second = run.at("second");
  EXPECT_EQ(panel_text(second, 4 - off), padded("For:               HAAT= 150 ft", kPanelWidth));
  // sqrt(2 x 150) = 17.32 miles.
  EXPECT_EQ(panel_text(second, 7 - off), padded("Radio Horizon:  17.32 miles out", kPanelWidth));
  EXPECT_EQ(panel_text(second, 8 - off), padded("Lower half power point hits   0.25 miles out", kPanelWidth));
  EXPECT_EQ(panel_text(second, 11 - off), padded("Major lobe hits   0.54 miles out", kPanelWidth));
}

TEST_P(CoverageResultsKeys, MainMenuGoesThroughTheSetUpToTheTitleScreen) {
  const Layout& layout = GetParam();
  // Lowercase m leaves the panel; "C" typed at the title screen then starts a fresh entry.
  const HeadlessRun run = run_headless("C1000{Enter}7{Enter}-8{Enter}m{snap title}C{snap entry}", layout.offered);
  const Snapshot& title = run.at("title");
  // The menu sits on a different row in each layout, taken from menu_row.
  EXPECT_EQ(title.row(layout.menu_row).substr(9, 62),
            "(C)alculate range  (D)isplay patterns  (H)elp   (Q)uit program");
  EXPECT_FALSE(title.shows("ENTER ANTENNA SITE DATA"));
  // The title screen keeps the graphics mode's pixel height.
  EXPECT_EQ(title.height_px, layout.height_px);
  EXPECT_TRUE(run.at("entry").shows("ENTER ANTENNA SITE DATA"));
}

TEST_P(CoverageResultsKeys, EscapeClearsTheScreenAndEndsWithStatus0InTheGraphicsMode) {
  const Layout& layout = GetParam();
  const HeadlessRun run = run_headless("C1000{Enter}7{Enter}-8{Enter}{Esc}", layout.offered);
  EXPECT_EQ(run.exit_status, 0);
  const Snapshot& exit = run.at("exit");
  EXPECT_EQ(exit.height_px, layout.height_px) << "no switch back to the text mode";
  // Rows are counted from 1, so the loop runs to the snapshot's row count inclusive.
  for (int row = 1; row <= static_cast<int>(exit.text.size()); ++row) {
    EXPECT_EQ(exit.row(row), std::string(80, ' ')) << "row " << row;
  }
  // Counts the pixels matching the top-left one; equalling width times height means one colour
  // fills the screen.
  EXPECT_EQ(exit.count(exit.pixel(0, 0)), exit.width_px * exit.height_px) << "every pixel in the background";
}

INSTANTIATE_TEST_SUITE_P(Coverage, CoverageResultsKeys, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentab
