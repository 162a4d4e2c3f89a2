#include "coverage/site_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coverage/coverage_geometry.h"
#include "coverage/panel_rig.h"

namespace zentab {
namespace {

using testing::blank_row;
using testing::PanelRig;
using testing::Row;

const std::string kHaatPrompt = "Enter the HAAT(ft)-or <ENTER> for table:";
const std::string kBeamwidthPrompt = "Enter half power beamwidth (degrees):";
const std::string kBeamtiltPrompt = "Enter antenna beamtilt (+/- degrees):";

int offset_of(DisplayMode mode) { return mode == DisplayMode::Mode12 ? 0 : 2; }

// Colour digit as it shows: in mode 2 nothing sets a colour, so text is 1.
char shown_colour(DisplayMode mode, char colour) { return mode == DisplayMode::Mode2 ? '1' : colour; }

class SiteEntryPanel : public ::testing::TestWithParam<DisplayMode> {};

TEST_P(SiteEntryPanel, ShowsHeadingPromptsAndHintOnTheirRows) {
  const DisplayMode mode = GetParam();
  const int off = offset_of(mode);
  PanelRig rig(mode);
  rig.keys.answer("1000").answer("7").snap("tilt").answer("-8");

  EXPECT_EQ(rig.run(enter_site_data_screen), std::nullopt);
  const auto& shot = rig.keys.shot("tilt");
  for (int row = 1; row <= shot.rows(); ++row) {
    std::string expected = blank_row();
    if (row == 5 - off) expected = Row().at(42, "ENTER ANTENNA SITE DATA");
    if (row == 8 - off) expected = Row().at(32, kHaatPrompt).at(72, "1000");
    if (row == 9 - off) expected = Row().at(32, kBeamwidthPrompt).at(69, "7");
    if (row == 10 - off) expected = Row().at(32, kBeamtiltPrompt);
    if (row == 12 - off) expected = Row().at(41, "Enter T to print table");
    EXPECT_EQ(shot.row(row), expected) << "row " << row;
  }
  EXPECT_EQ(shot.colour_at(5 - off, 42), shown_colour(mode, 'e'));
  EXPECT_EQ(shot.colour_at(8 - off, 32), shown_colour(mode, 'f'));
  EXPECT_EQ(shot.colour_at(8 - off, 72), shown_colour(mode, 'f'));
  EXPECT_EQ(shot.colour_at(12 - off, 41), shown_colour(mode, 'b'));
  EXPECT_EQ(shot.colour_at(10 - off, 32), shown_colour(mode, 'f'));
}
