/*
 * Checks the tower height panel that ask_tower_height runs: where its heading, prompt and double
 * frame land in each display mode, which answers it refuses, and what an accepted height leaves in
 * the session. Each test queues answers and snapshots on a PanelRig, runs the panel, then compares
 * snapshot text, colour digits and pixels. An accepted height ends the panel with a move to the
 * results screen.
 */
#include "coverage/tower_height.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coverage/coverage_geometry.h"
#include "coverage/panel_rig.h"

namespace zentab {
namespace {

using testing::blank_row;
using testing::PanelRig;
using testing::row_with;

const std::string kHeading = "ENTER TOWER HEIGHT FOR INFO ON THIS ANTENNA";
const std::string kPrompt = "Height of antenna above terrain:";

// Text rows are 1-based; the modes share the frame's left pixel columns but not its pixel rows,
// and frame_index is the palette index the frame is drawn with.
struct TowerLayout {
  DisplayMode mode;
  int heading_row;
  int prompt_row;
  int first_cleared_row;
  // Pixel rows of the frame's lower edges (inner, outer) and a pixel column of its left sides.
  int inner_bottom_y, outer_bottom_y;
  int inner_left_x, outer_left_x, side_y;
  int frame_index;
};

const TowerLayout kTowerPanels[] = {
    {DisplayMode::Mode12, 5, 8, 4, 210, 213, 240, 236, 100, 14},
    {DisplayMode::Mode9, 3, 5, 2, 157, 159, 240, 236, 100, 14},
    {DisplayMode::Mode2, 3, 5, 2, 90, 91, 240, 236, 50, 1},
};

class TowerHeightLayout : public ::testing::TestWithParam<TowerLayout> {};

TEST_P(TowerHeightLayout, HeadingPromptAndFrameStandWhereTheModeSays) {
  const TowerLayout& layout = GetParam();
  PanelRig rig(layout.mode);
  // Filling every row but the last with X shows exactly which cells the panel clears and which it
  // leaves.
  for (int row = 1; row < rig.display().mode().rows; ++row) {
    rig.console.text.locate(row, 1);
    rig.console.text.print_text(std::string(80, 'X'));
  }
  if (layout.mode != DisplayMode::Mode2) rig.console.text.set_colour(15);
  rig.keys.snap("height");
  EXPECT_EQ(rig.run(ask_tower_height), std::nullopt);

  const auto& shot = rig.keys.shot("height");
  // Each cleared row keeps columns 1 to 31 and 78 to 80 and blanks the 46 between, for example
  // rows 4 to 13 in mode 12.
  const std::string cleared = std::string(31, 'X') + std::string(46, ' ') + "XXX";
  for (int row = layout.first_cleared_row; row < layout.first_cleared_row + 10; ++row) {
    std::string expected = cleared;
    // The heading starts at column 33 (string index 32), the prompt at column 32 (index 31).
    if (row == layout.heading_row) expected.replace(32, kHeading.size(), kHeading);
    if (row == layout.prompt_row) expected.replace(31, kPrompt.size(), kPrompt);
    EXPECT_EQ(shot.row(row), expected) << "row " << row;
  }
  EXPECT_EQ(shot.row(layout.first_cleared_row - 1), std::string(80, 'X'));
  EXPECT_EQ(shot.row(layout.first_cleared_row + 10), std::string(80, 'X'));
  const bool coloured = layout.mode != DisplayMode::Mode2;
  EXPECT_EQ(shot.colour_at(layout.heading_row, 33), coloured ? 'e' : '1');
  EXPECT_EQ(shot.colour_at(layout.prompt_row, 32), coloured ? 'f' : '1');

  const Display& display = rig.display();
  EXPECT_EQ(display.pixel(400, layout.inner_bottom_y), layout.frame_index);
  EXPECT_EQ(display.pixel(400, layout.outer_bottom_y), layout.frame_index);
  EXPECT_EQ(display.pixel(layout.inner_left_x, layout.side_y), layout.frame_index);
  EXPECT_EQ(display.pixel(layout.outer_left_x, layout.side_y), layout.frame_index);
}

INSTANTIATE_TEST_SUITE_P(Coverage, TowerHeightLayout, ::testing::ValuesIn(kTowerPanels),
                         [](const auto& info) { return "Mode" + std::to_string(static_cast<int>(info.param.mode)); });

class TowerHeightRejects : public ::testing::TestWithParam<std::string> {};

// Every listed answer is refused, and the prompt row must show only the prompt again with the row
// below still blank; the following 1000 is then accepted.
TEST_P(TowerHeightRejects, BlanksThePromptRowAndAsksAgain) {
  for (DisplayMode mode : {DisplayMode::Mode12, DisplayMode::Mode9}) {
    const int prompt_row = mode == DisplayMode::Mode12 ? 8 : 5;
    PanelRig rig(mode);
    rig.session.plot_beamtilt = -6;
    rig.keys.answer(GetParam()).snap("again").answer("1000");
    EXPECT_EQ(rig.run(ask_tower_height), go_to(ScreenId::Results));
    EXPECT_EQ(rig.keys.shot("again").row(prompt_row), row_with({{32, kPrompt}}));
    EXPECT_EQ(rig.keys.shot("again").row(prompt_row + 1), blank_row());
    EXPECT_EQ(rig.session.site.haat_ft, 1000.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Coverage, TowerHeightRejects,
                         ::testing::Values("", "0", "abc", "-0", "1E39", "1E400", "7.5%"),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Heights the site entry would refuse, such as 25000 and -50, pass here; the beamwidth is replaced
// by 7 and the tilt by plot_beamtilt, overwriting the earlier {0, 12, 100}.
TEST(TowerHeight, AnyNonZeroHeightPassesWithBeamwidth7AndThePlottedTilt) {
  const std::vector<std::pair<std::string, float>> answers{{"25000", 25000}, {"-50", -50}, {"1000", 1000}};
  for (const auto& [answer, height_ft] : answers) {
    PanelRig rig(DisplayMode::Mode12);
    rig.session.plot_beamtilt = -3;
    rig.session.site = {0, 12, 100};
    rig.keys.answer(answer);
    EXPECT_EQ(rig.run(ask_tower_height), go_to(ScreenId::Results));
    EXPECT_EQ(rig.session.site, (SiteInputs{height_ft, 7, -3}));
    EXPECT_EQ(rig.session.coverage, compute_coverage(rig.session.site, rig.session.pi));
  }
}

}  // namespace
}  // namespace zentab
