/*
 * Tests the coverage results panel. Each test gives a PanelRig, often prefilled with X, a session
 * whose coverage was computed from the site inputs, and snapshots the panel while it waits for a
 * key. Parameterised cases check which result lines appear on which rows in each display mode:
 * mode 12 uses the 30-row layout and the other modes sit two rows higher. Further tests check
 * colours, the overflow form, extreme inputs, and where R, M and Escape lead on each application
 * path.
 */
#include "coverage/results_panel.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "coverage/coverage_geometry.h"
#include "coverage/panel_rig.h"
#include "screen/keyboard.h"

namespace zentab {
namespace {

using testing::PanelRig;

const std::string kKeyLine = "(R)ecalculate   or   (M)ain menu";
const DisplayMode kModes[] = {DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2};

// In modes 9 and 2 each panel row sits two rows above its mode 12 row; for example, row 4 of the
// 30-row layout becomes row 2.
int offset_of(DisplayMode mode) { return mode == DisplayMode::Mode12 ? 0 : 2; }

// Fills every row but the last with X, so the panel's clearing shows.
void fill_screen(PanelRig& rig) {
  for (int row = 1; row < rig.display().mode().rows; ++row) {
    rig.console.text.locate(row, 1);
    rig.console.text.print_text(std::string(80, 'X'));
  }
  // Colour 15 is set again after printing, as PanelRig sets it, except in mode 2, which sets no
  // colours.
  if (rig.session.display_mode != DisplayMode::Mode2) rig.console.text.set_colour(15);
}

// A row of the filled screen after the panel cleared columns 32 to 77 and
// wrote `line` from column 32.
std::string panel_row(const std::string& line) {
  // The row is 31 X for columns 1 to 31, 46 blanks for the cleared columns 32 to 77 and 3 X for
  // columns 78 to 80. An empty line leaves only the cleared gap.
  std::string row = std::string(31, 'X') + std::string(46, ' ') + "XXX";
  row.replace(31, line.size(), line);
  return row;
}

struct PanelCase {
  std::string name;
  SiteInputs site;
  std::map<int, std::string> lines;  // by row of the 30-row layout
};

// Each case lists only the lines the panel should write; any of rows 4 to 12 absent from a map
// must be blank. At tilt -8 the panel shows rows 8, 11 and 12. The level beam shows the lobe angle
// on row 9 in place of the lobe distance. Raised or far lobes use row 10. Upper rays above the
// horizontal or points past the horizon drop row 12.
const PanelCase kPanels[] = {
    {"TiltMinus8",
     {1000, 7, -8},
     {{4, "For:               HAAT= 1000 ft"},
      {5, "     Vertical Beamwidth= 7 degrees"},
      {6, "               Beamtilt=-8 degrees"},
      {7, "Radio Horizon:  44.72 miles out"},
      {8, "Lower half power point hits   0.93 miles out"},
      {11, "Major lobe hits   1.36 miles out"},
      {12, "Upper half power point hits   2.41 miles out"}}},
    {"LevelBeam",
     {1000, 7, 0},
     {{4, "For:               HAAT= 1000 ft"},
      {5, "     Vertical Beamwidth= 7 degrees"},
      {6, "               Beamtilt= 0 degrees"},
      {7, "Radio Horizon:  44.72 miles out"},
      {8, "Lower half power point hits   3.10 miles out"},
      {9, "Angle of major lobe to horizon   0.56 degrees"}}},
    {"RaisedBeam",
     {1000, 7, 0.5f},
     {{4, "For:               HAAT= 1000 ft"},
      {5, "     Vertical Beamwidth= 7 degrees"},
      {6, "               Beamtilt= .5 degrees"},
      {7, "Radio Horizon:  44.72 miles out"},
      {8, "Lower half power point hits   3.61 miles out"},
      {10, "Major lobe is above the horizon"}}},
    {"LobeBeyondTheHorizon",
     {1000, 7, -0.01f},
     {{4, "For:               HAAT= 1000 ft"},
      {5, "     Vertical Beamwidth= 7 degrees"},
      {6, "               Beamtilt=-.01 degrees"},
      {7, "Radio Horizon:  44.72 miles out"},
      {8, "Lower half power point hits   3.09 miles out"},
      {10, "Major lobe is above the horizon"}}},
    {"UpperRayAboveTheHorizontal",
     {1000, 7, -3},
     {{4, "For:               HAAT= 1000 ft"},
      {5, "     Vertical Beamwidth= 7 degrees"},
      {6, "               Beamtilt=-3 degrees"},
      {7, "Radio Horizon:  44.72 miles out"},
      {8, "Lower half power point hits   1.66 miles out"},
      {11, "Major lobe hits   3.62 miles out"}}},
    {"UpperPointBeyondTheHorizon",
     {1000, 7, -3.6f},
     {{4, "For:               HAAT= 1000 ft"},
      {5, "     Vertical Beamwidth= 7 degrees"},
      {6, "               Beamtilt=-3.6 degrees"},
      {7, "Radio Horizon:  44.72 miles out"},
      {8, "Lower half power point hits   1.52 miles out"},
      {11, "Major lobe hits   3.02 miles out"}}},
    // A valley site counts as a mast of the same height: sqrt(100) miles of
    // horizon; 50 ft x tan 78.5, 50 ft / sin 8 and 50 ft x tan 85.5 on the ground.
    {"ValleySite",
     {-50, 7, -8},
     {{4, "For:               HAAT=-50 ft"},
      {5, "     Vertical Beamwidth= 7 degrees"},
      {6, "               Beamtilt=-8 degrees"},
      {7, "Radio Horizon:  10.00 miles out"},
      {8, "Lower half power point hits   0.05 miles out"},
      {11, "Major lobe hits   0.07 miles out"},
      {12, "Upper half power point hits   0.12 miles out"}}},
};

struct PanelInMode {
  PanelCase panel;
  DisplayMode mode;
};

// Pairs every panel case with each of the three modes, giving 21 cases.
std::vector<PanelInMode> panels_in_modes() {
  std::vector<PanelInMode> cases;
  for (const PanelCase& panel : kPanels) {
    for (DisplayMode mode : kModes) cases.push_back({panel, mode});
  }
  return cases;
}

class ResultsPanel : public ::testing::TestWithParam<PanelInMode> {};

TEST_P(ResultsPanel, ShowsTheLinesThatApplyOnTheirRows) {
  const auto& [panel, mode] = GetParam();
  const int off = offset_of(mode);
  PanelRig rig(mode);
  fill_screen(rig);
  rig.session.site = panel.site;
  // The panel reads the precomputed session.coverage, so it is filled from the site before the
  // run.
  rig.session.coverage = compute_coverage(rig.session.site, rig.session.pi);
  rig.keys.snap("panel");

  // No key follows the snapshot, so the panel is still waiting when the keys run out and run
  // yields std::nullopt.
  EXPECT_EQ(rig.run(show_coverage_results), std::nullopt);
  const auto& shot = rig.keys.shot("panel");
  for (int row = 4; row <= 12; ++row) {
    const auto line = panel.lines.find(row);
    EXPECT_EQ(shot.row(row - off), panel_row(line == panel.lines.end() ? "" : line->second)) << "row " << row;
  }
  // The key line is indented by six spaces within the panel.
  EXPECT_EQ(shot.row(13 - off), panel_row(std::string(6, ' ') + kKeyLine));
  // The rows just outside the panel keep their X, which shows the clearing stays within rows 4 to
  // 13.
  EXPECT_EQ(shot.row(3 - off), std::string(80, 'X'));
  EXPECT_EQ(shot.row(14 - off), std::string(80, 'X'));
}

INSTANTIATE_TEST_SUITE_P(Coverage, ResultsPanel, ::testing::ValuesIn(panels_in_modes()), [](const auto& info) {
  return info.param.panel.name + "Mode" + std::to_string(static_cast<int>(info.param.mode));
});

TEST(ResultsPanelColours, EchoKeepsTheColourResultsAreCyanKeyLineWhite) {
  PanelRig rig(DisplayMode::Mode12);
  rig.session.site = {1000, 7, -8};
  rig.session.coverage = compute_coverage(rig.session.site, rig.session.pi);
  rig.keys.snap("panel");
  EXPECT_EQ(rig.run(show_coverage_results), std::nullopt);
  const auto& shot = rig.keys.shot("panel");
  // Echoed inputs keep colour 15 ('f'). Result lines read 'b' both at their start and at column
  // 55. The key line is 'f' again.
  for (int row : {4, 5, 6}) EXPECT_EQ(shot.colour_at(row, 32), 'f') << "row " << row;
  for (int row : {7, 8, 11, 12}) {
    EXPECT_EQ(shot.colour_at(row, 32), 'b') << "row " << row;
    EXPECT_EQ(shot.colour_at(row, 55), 'b') << "row " << row;
  }
  EXPECT_EQ(shot.colour_at(13, 38), 'f');
}

TEST(ResultsPanelColours, ModeTwoSetsNone) {
  PanelRig rig(DisplayMode::Mode2);
  rig.session.site = {1000, 7, -8};
  rig.session.coverage = compute_coverage(rig.session.site, rig.session.pi);
  rig.keys.snap("panel");
  EXPECT_EQ(rig.run(show_coverage_results), std::nullopt);
  const auto& shot = rig.keys.shot("panel");
  for (int row = 2; row <= 11; ++row) {
    // In mode 2, rows 2 to 11 are panel rows 4 to 13 shifted by two, and every cell there carries
    // colour digit 1.
    for (int column = 32; column <= 77; ++column) EXPECT_EQ(shot.colour_at(row, column), '1');
  }
}

TEST(ResultsPanelLimits, LowerPointOf10000MilesTakesTheOverflowForm) {
  // A valley 100 million feet deep: about 93083 miles for the lower ray.
  PanelRig rig(DisplayMode::Mode12);
  // Depth -1e8 ft is treated as a 1e8 ft mast.
  rig.session.site = {-1e8f, 7, -8};
  rig.session.coverage = compute_coverage(rig.session.site, rig.session.pi);
  rig.keys.snap("panel");
  EXPECT_EQ(rig.run(show_coverage_results), std::nullopt);
  const std::string row = rig.keys.shot("panel").row(8);
  // Wider than the pattern: "%", all five integer digits and the decimals.
  EXPECT_EQ(row.substr(31, 32), "Lower half power point hits%9308");
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(row[63])));
  EXPECT_EQ(row[64], '.');
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(row[65])) && std::isdigit(static_cast<unsigned char>(row[66])));
  // The number ends at column 67 and " miles out" ends at column 77, still inside the cleared
  // area.
  EXPECT_EQ(row.substr(67, 10), " miles out");
}

// Results for inputs with no real or representable result stay within the
// panel: no infinity or NaN text, and no line spills into the next row.
TEST(ResultsPanelLimits, ExtremeInputsShowSoundTextInPlace) {
  // The cases are the deepest valley, a vanishing tilt at 20000 ft, a huge beamwidth with a raised
  // tilt, and a deep valley with a huge negative beamwidth.
  const SiteInputs extremes[] = {
      {-std::numeric_limits<float>::max(), 7, -8},
      {20000, 7, -std::numeric_limits<float>::denorm_min()},
      {20000, 1e30f, 1},
      {-20908800, -1e30f, -15},
  };
  for (const SiteInputs& site : extremes) {
    PanelRig rig(DisplayMode::Mode12);
    rig.session.site = site;
    rig.session.coverage = compute_coverage(rig.session.site, rig.session.pi);
    rig.keys.snap("panel");
    EXPECT_EQ(rig.run(show_coverage_results), std::nullopt);
    const auto& shot = rig.keys.shot("panel");
    for (int row = 1; row <= shot.rows(); ++row) {
      const std::string& text = shot.row(row);
      EXPECT_EQ(text.find("INF"), std::string::npos) << text;
      EXPECT_EQ(text.find("NAN"), std::string::npos) << text;
      // No fill_screen here, so every row outside 4 to 13, and columns 1 to 31 of those rows, must
      // stay blank.
      if (row < 4 || row > 13) EXPECT_EQ(text, std::string(80, ' ')) << "row " << row;
      else EXPECT_EQ(text.substr(0, 31), std::string(31, ' ')) << "row " << row;
    }
  }
}

struct KeyCase {
  std::string name;
  std::vector<std::string> keys;
  AppMode app_mode;
  NextScreen next;
};

const std::string kInsertKey = scan_key(scan::kInsert);  // code 0, "R"
const std::string kRightKey = scan_key(scan::kRight);    // code 0, "M"

// Recalculate leads to SiteEntry on the Calculate path and to TowerHeight on the Display path; M
// leads to SetupDisplay on either path, and both letters also work in lower case. The ignored-keys
// case includes code-0 keys carrying R or M, so only plain letters count, and it ends with "r".
const KeyCase kKeys[] = {
    {"RecalculateOnTheCalculatePath", {"R"}, AppMode::Calculate, go_to(ScreenId::SiteEntry)},
    {"LowerCaseR", {"r"}, AppMode::Calculate, go_to(ScreenId::SiteEntry)},
    {"RecalculateOnTheDisplayPath", {"R"}, AppMode::Display, go_to(ScreenId::TowerHeight)},
    {"LowerCaseROnTheDisplayPath", {"r"}, AppMode::Display, go_to(ScreenId::TowerHeight)},
    {"MainMenu", {"M"}, AppMode::Calculate, go_to(ScreenId::SetupDisplay)},
    {"LowerCaseMFromTheDisplayPath", {"m"}, AppMode::Display, go_to(ScreenId::SetupDisplay)},
    {"OtherKeysAreIgnored", {"x", "\r", " ", "Q", kInsertKey, kRightKey, "r"}, AppMode::Calculate,
     go_to(ScreenId::SiteEntry)},
    {"EscapeEnds", {"\x1b"}, AppMode::Display, exit_with(0)},
};

class ResultsPanelKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ResultsPanelKeys, LeadWhereTheyShould) {
  const KeyCase& key_case = GetParam();
  PanelRig rig(DisplayMode::Mode12);
  rig.session.app_mode = key_case.app_mode;
  rig.session.site = {1000, 7, -8};
  rig.session.coverage = compute_coverage(rig.session.site, rig.session.pi);
  for (const std::string& key : key_case.keys) rig.keys.key(key);
  EXPECT_EQ(rig.run(show_coverage_results), key_case.next);
  // all_keys_taken shows every scripted key was read, so no ignored key ended the panel early.
  EXPECT_TRUE(rig.keys.all_keys_taken());
}

INSTANTIATE_TEST_SUITE_P(Coverage, ResultsPanelKeys, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return info.param.name; });

TEST(ResultsPanelKeys, EscapeClearsTheScreenButKeepsTheGraphicsMode) {
  PanelRig rig(DisplayMode::Mode9);
  rig.session.site = {1000, 7, -8};
  rig.session.coverage = compute_coverage(rig.session.site, rig.session.pi);
  rig.keys.key("\x1b");
  EXPECT_EQ(rig.run(show_coverage_results), exit_with(0));
  EXPECT_EQ(rig.display().mode().mode, DisplayMode::Mode9);
  const Display& display = rig.display();
  for (int row = 1; row <= display.mode().rows; ++row) {
    // Every text cell is unwritten and every pixel is 0, while the display mode stays 9.
    for (int column = 1; column <= 80; ++column) ASSERT_FALSE(display.cell(row, column).written);
  }
  for (std::uint8_t pixel : display.pixels()) ASSERT_EQ(pixel, 0);
}

TEST(ResultsPanelKeys, KeysBeforeTheLastDoNotChangeTheScreen) {
  PanelRig rig(DisplayMode::Mode12);
  rig.session.site = {1000, 7, -8};
  rig.session.coverage = compute_coverage(rig.session.site, rig.session.pi);
  // The keys x, Q and Enter are all ignored, so the grid after them must match the grid before.
  rig.keys.snap("before").keys("xQ\r").snap("after");
  EXPECT_EQ(rig.run(show_coverage_results), std::nullopt);
  EXPECT_EQ(rig.keys.shot("after").text, rig.keys.shot("before").text);
}

}  // namespace
}  // namespace zentab
