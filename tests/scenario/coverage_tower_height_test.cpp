// The tower-height prompt of the Display patterns path through the whole
// program: "D", any key past the product screen, a catalog number, the plot,
// then the prompt over it and the results panel with its keys. A snapshot
// shows the screen at its place in the script, before the keys after it are read.

#include <gtest/gtest.h>

#include <fstream>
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

const std::string kHeading = "ENTER TOWER HEIGHT FOR INFO ON THIS ANTENNA";
const std::string kPrompt = "Height of antenna above terrain:";
const std::string kMenu = "(C)alculate range  (D)isplay patterns  (H)elp   (Q)uit program";

// The catalog number of the first listed pattern whose name carries this
// tilt digit as its second character, as the catalog numbers its entries.
std::string catalog_number_for_tilt(char tilt_digit) {
  std::ifstream catalog(kDataDir / "TEMP.DAT");
  int number = 0;
  for (std::string line; std::getline(catalog, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 3 || line.compare(line.size() - 3, 3, "860") != 0) continue;
    ++number;
    if (line.size() > 1 && line[1] == tilt_digit) return std::to_string(number);
  }
  ADD_FAILURE() << "no catalog entry with tilt " << tilt_digit;
  return "1";
}

std::string display_path_to(char tilt_digit) { return "D " + catalog_number_for_tilt(tilt_digit) + "{Enter}"; }

// Columns 32 to 77 of a row: the panel's text area.
std::string panel_text(const Snapshot& snap, int row) { return snap.row(row).substr(31, kPanelWidth); }

// Heading and prompt have rows of their own in each layout: the prompt moves
// up three rows in the 25-row layout, the cleared rows two.
struct TowerRows {
  Layout layout;
  int heading_row, prompt_row;
};

const TowerRows kTowerRows[] = {
    {kLayouts[0], 5, 8},
    {kLayouts[1], 3, 5},
};

class TowerHeightScenario : public ::testing::TestWithParam<TowerRows> {};

TEST_P(TowerHeightScenario, RefusedHeightsAreBlankedAndAskedAgain) {
  const TowerRows& tower = GetParam();
  const Layout& layout = tower.layout;
  const HeadlessRun run = run_headless(display_path_to('6') +
                                           "{snap prompt}0{Enter}{snap zero}abc{Enter}{snap text}"
                                           "{Enter}{snap empty}1000{Enter}{snap results}",
                                       layout.offered);
  const Snapshot& prompt = run.at("prompt");
  for (int row = 4 - layout.panel_offset; row <= 13 - layout.panel_offset; ++row) {
    std::string expected = padded("", kPanelWidth);
    if (row == tower.heading_row) expected = padded(" " + kHeading, kPanelWidth);
    if (row == tower.prompt_row) expected = padded(kPrompt, kPanelWidth);
    EXPECT_EQ(panel_text(prompt, row), expected) << "row " << row;
  }
  EXPECT_EQ(prompt.colour_at(tower.heading_row, 33), 'e');
  EXPECT_EQ(prompt.colour_at(tower.prompt_row, 32), 'f');
  for (const char* name : {"zero", "text", "empty"}) {
    EXPECT_EQ(panel_text(run.at(name), tower.prompt_row), padded(kPrompt, kPanelWidth)) << name;
    EXPECT_EQ(panel_text(run.at(name), tower.prompt_row + 1), padded("", kPanelWidth)) << name;
  }

  // Beamwidth 7 and the tilt -6 of the pattern's name.
  const Snapshot& results = run.at("results");
  const int off = layout.panel_offset;
  const std::map<int, std::string> lines{{4, "For:               HAAT= 1000 ft"},
                                         {5, "     Vertical Beamwidth= 7 degrees"},
                                         {6, "               Beamtilt=-6 degrees"},
                                         {7, "Radio Horizon:  44.72 miles out"},
                                         {8, "Lower half power point hits   1.13 miles out"},
                                         {11, "Major lobe hits   1.81 miles out"},
                                         {12, "Upper half power point hits   4.34 miles out"}};
  for (int row = 4; row <= 12; ++row) {
    const auto line = lines.find(row);
    EXPECT_EQ(panel_text(results, row - off), padded(line == lines.end() ? "" : line->second, kPanelWidth)) << "row " << row;
  }
  EXPECT_EQ(panel_text(results, 13 - off), padded("      (R)ecalculate   or   (M)ain menu", kPanelWidth));
}

TEST_P(TowerHeightScenario, TiltThreePutsTheUpperRayAboveTheHorizontal) {
  const TowerRows& tower = GetParam();
  const Layout& layout = tower.layout;
  const int off = layout.panel_offset;
  const Snapshot results =
      run_headless(display_path_to('3') + "1000{Enter}{snap results}", layout.offered).at("results");
  EXPECT_EQ(panel_text(results, 6 - off), padded("               Beamtilt=-3 degrees", kPanelWidth));
  EXPECT_EQ(panel_text(results, 11 - off), padded("Major lobe hits   3.62 miles out", kPanelWidth));
  EXPECT_EQ(panel_text(results, 12 - off), padded("", kPanelWidth));
}

TEST_P(TowerHeightScenario, HeightsAbove20000FeetAreAccepted) {
  const TowerRows& tower = GetParam();
  const Layout& layout = tower.layout;
  const int off = layout.panel_offset;
  const Snapshot results =
      run_headless(display_path_to('6') + "25000{Enter}{snap results}", layout.offered).at("results");
  EXPECT_EQ(panel_text(results, 4 - off), padded("For:               HAAT= 25000 ft", kPanelWidth));
  EXPECT_EQ(panel_text(results, 11 - off), padded("Major lobe hits  45.30 miles out", kPanelWidth));
}

TEST_P(TowerHeightScenario, RecalculateAsksForANewHeightOverTheSamePlot) {
  const TowerRows& tower = GetParam();
  const Layout& layout = tower.layout;
  const int off = layout.panel_offset;
  const HeadlessRun run = run_headless(
      display_path_to('6') + "1000{Enter}{snap results}r{snap again}150{Enter}{snap second}",
      layout.offered);
  const Snapshot& again = run.at("again");
  EXPECT_EQ(panel_text(again, tower.heading_row), padded(" " + kHeading, kPanelWidth));
  EXPECT_EQ(panel_text(again, tower.prompt_row), padded(kPrompt, kPanelWidth));
  EXPECT_FALSE(again.shows("Radio Horizon"));
  EXPECT_TRUE(again.shows("Dipole Reference"));
  const Snapshot& second = run.at("second");
  EXPECT_EQ(panel_text(second, 4 - off), padded("For:               HAAT= 150 ft", kPanelWidth));
  EXPECT_EQ(panel_text(second, 6 - off), padded("               Beamtilt=-6 degrees", kPanelWidth));
}

TEST_P(TowerHeightScenario, MainMenuLeavesTheDisplayPathForGood) {
  const TowerRows& tower = GetParam();
  const Layout& layout = tower.layout;
  const HeadlessRun run =
      run_headless(display_path_to('6') + "1000{Enter}M{snap title}C{snap entry}", layout.offered);
  EXPECT_EQ(run.at("title").row(layout.menu_row).substr(9, kMenu.size()), kMenu);
  // The set-up made the next Calculate range ask for all three site values.
  EXPECT_TRUE(run.at("entry").shows("ENTER ANTENNA SITE DATA"));
  EXPECT_FALSE(run.at("entry").shows(kHeading));
}

TEST_P(TowerHeightScenario, EscapeEndsTheRunWithStatus0InTheGraphicsMode) {
  const TowerRows& tower = GetParam();
  const Layout& layout = tower.layout;
  const HeadlessRun run = run_headless(display_path_to('6') + "1000{Enter}{Esc}", layout.offered);
  EXPECT_EQ(run.exit_status, 0);
  const Snapshot& exit = run.at("exit");
  EXPECT_EQ(exit.height_px, layout.height_px);
  for (int row = 1; row <= static_cast<int>(exit.text.size()); ++row) {
    EXPECT_EQ(exit.row(row), std::string(80, ' ')) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Coverage, TowerHeightScenario, ::testing::ValuesIn(kTowerRows),
                         [](const auto& info) { return std::string(info.param.layout.name); });

}  // namespace
}  // namespace zentab
