#include "coverage/site_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coverage/coverage_geometry.h"
#include "coverage/panel_rig.h"
#include "screen/text_dump.h"

namespace zentab {
namespace {

using testing::blank_row;
using testing::PanelRig;
using testing::row_with;

const std::string kHaatPrompt = "Enter the HAAT(ft)-or <ENTER> for table:";
const std::string kBeamwidthPrompt = "Enter half power beamwidth (degrees):";
const std::string kBeamtiltPrompt = "Enter antenna beamtilt (+/- degrees):";
const std::string kHint = "Enter T to print table";

const DisplayMode kModes[] = {DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2};

int offset_of(DisplayMode mode) { return mode == DisplayMode::Mode12 ? 0 : 2; }

// A colour digit as it shows: mode 2 sets no colours, so everything is 1.
char shown_colour(DisplayMode mode, char colour) { return mode == DisplayMode::Mode2 ? '1' : colour; }

std::string mode_name(const ::testing::TestParamInfo<DisplayMode>& info) {
  return "Mode" + std::to_string(static_cast<int>(info.param));
}

class SiteEntryLayout : public ::testing::TestWithParam<DisplayMode> {};

TEST_P(SiteEntryLayout, HeadingPromptsAndHintStandOnTheirRowsInTheirColours) {
  const DisplayMode mode = GetParam();
  const int off = offset_of(mode);
  PanelRig rig(mode);
  rig.keys.answer("1000").answer("7").snap("tilt").answer("-8");

  EXPECT_EQ(rig.run(enter_site_data), SiteRequest::Coverage);
  const auto& shot = rig.keys.shot("tilt");
  for (int row = 1; row <= shot.rows(); ++row) {
    std::string expected = blank_row();
    if (row == 5 - off) expected = row_with({{42, "ENTER ANTENNA SITE DATA"}});
    if (row == 8 - off) expected = row_with({{32, kHaatPrompt}, {72, "1000"}});
    if (row == 9 - off) expected = row_with({{32, kBeamwidthPrompt}, {69, "7"}});
    if (row == 10 - off) expected = row_with({{32, kBeamtiltPrompt}});
    if (row == 12 - off) expected = row_with({{41, kHint}});
    EXPECT_EQ(shot.row(row), expected) << "row " << row;
  }
  EXPECT_EQ(shot.colour_at(5 - off, 42), shown_colour(mode, 'e'));
  EXPECT_EQ(shot.colour_at(8 - off, 32), shown_colour(mode, 'f'));
  EXPECT_EQ(shot.colour_at(8 - off, 72), shown_colour(mode, 'f'));
  EXPECT_EQ(shot.colour_at(12 - off, 41), shown_colour(mode, 'b'));
  EXPECT_EQ(shot.colour_at(10 - off, 32), shown_colour(mode, 'f'));
  EXPECT_EQ(rig.session.site, (SiteInputs{1000, 7, -8}));
}

TEST_P(SiteEntryLayout, ClearsTheTenPanelRowsFromColumn32Only) {
  const DisplayMode mode = GetParam();
  const int off = offset_of(mode);
  PanelRig rig(mode);
  for (int row = 1; row <= rig.display().mode().rows - 1; ++row) {
    rig.console.text.locate(row, 1);
    rig.console.text.print_text(std::string(80, 'X'));
  }
  rig.keys.snap("haat");

  EXPECT_EQ(rig.run(enter_site_data), std::nullopt);
  const auto& shot = rig.keys.shot("haat");
  for (int row = 4 - off; row <= 13 - off; ++row) {
    EXPECT_EQ(shot.row(row).substr(0, 31), std::string(31, 'X')) << "row " << row;
    EXPECT_EQ(shot.row(row).substr(77), "XXX") << "row " << row;
  }
  EXPECT_EQ(shot.row(4 - off), row_with({{1, std::string(31, 'X')}, {78, "XXX"}}));
  EXPECT_EQ(shot.row(3 - off), std::string(80, 'X'));
  EXPECT_EQ(shot.row(14 - off), std::string(80, 'X'));
}

// Pixel rows and columns of the frame's edges and the heading's underline,
// worked out from the plot's world window for each mode.
struct FramePixels {
  DisplayMode mode;
  int inner_left_x, inner_right_x, outer_left_x, outer_right_x;
  int inner_top_y, inner_bottom_y, outer_top_y, outer_bottom_y;
  int side_y;       // a pixel row where the sides are not covered by text
  int underline_y;  // the heading's underline, drawn in the heading colour
  int frame_index;  // the palette index colour 14 draws as
};

const FramePixels kEntryFrames[] = {
    {DisplayMode::Mode12, 240, 623, 236, 626, 45, 213, 42, 216, 100, 81, 14},
    {DisplayMode::Mode9, 240, 623, 236, 626, 11, 164, 9, 166, 100, 41, 14},
    {DisplayMode::Mode2, 240, 623, 236, 626, 6, 93, 5, 95, 50, 24, 1},
};

class SiteEntryFrame : public ::testing::TestWithParam<FramePixels> {};

TEST_P(SiteEntryFrame, DoubleFrameAndUnderlineAreDrawnInTheFrameColour) {
  const FramePixels& p = GetParam();
  PanelRig rig(p.mode);
  rig.keys.snap("haat");
  EXPECT_EQ(rig.run(enter_site_data), std::nullopt);

  const Display& display = rig.display();
  for (int y : {p.inner_top_y, p.inner_bottom_y, p.outer_top_y, p.outer_bottom_y}) {
    EXPECT_EQ(display.pixel(400, y), p.frame_index) << "edge at y " << y;
  }
  for (int x : {p.inner_left_x, p.inner_right_x, p.outer_left_x, p.outer_right_x}) {
    EXPECT_EQ(display.pixel(x, p.side_y), p.frame_index) << "side at x " << x;
  }
  // Nothing but the edges: the pixel row between the two lower edges stays dark.
  EXPECT_EQ(display.pixel(400, p.inner_bottom_y + 1), 0);
  EXPECT_EQ(display.pixel(400, p.underline_y), p.frame_index);
  EXPECT_EQ(display.pixel(520, p.underline_y), 0) << "the underline ends at world x 160";
}

INSTANTIATE_TEST_SUITE_P(Coverage, SiteEntryFrame, ::testing::ValuesIn(kEntryFrames),
                         [](const auto& info) { return "Mode" + std::to_string(static_cast<int>(info.param.mode)); });

// Each rejected answer is erased as far as its prompt says and asked again on
// the same row; what a long answer wrote beyond the erased columns is erased too.
struct Rejection {
  std::string name;
  std::vector<std::string> answers_before;  // accepted answers that lead to the prompt
  std::string rejected;
  int prompt_row;        // in the 30-row layout
  std::string expected;  // the prompt row as it shows while the prompt waits again
};

const Rejection kRejections[] = {
    {"HaatZero", {}, "0", 8, row_with({{32, kHaatPrompt}})},
    {"HaatText", {}, "abc", 8, row_with({{32, kHaatPrompt}})},
    // Columns 32 to 77 are blanked, and the tail of an answer from column 72 with them.
    {"HaatAboveLimit", {}, "20000.01", 8, row_with({{32, kHaatPrompt}})},
    {"HaatBeyondDoubleRange", {}, "1E400", 8, row_with({{32, kHaatPrompt}})},
    {"HaatBeyondSingleRange", {}, "1E39", 8, row_with({{32, kHaatPrompt}})},
    {"HaatRefusedTypeMark", {}, "2.5%", 8, row_with({{32, kHaatPrompt}})},
    {"HaatFullRowAnswer", {}, "abcdefghi", 8, row_with({{32, kHaatPrompt}})},
    {"BeamwidthEmpty", {"1000"}, "", 9, row_with({{32, kBeamwidthPrompt}})},
    {"BeamwidthZero", {"1000"}, "0", 9, row_with({{32, kBeamwidthPrompt}})},
    {"BeamwidthBeyondSingleRange", {"1000"}, "-1E39", 9, row_with({{32, kBeamwidthPrompt}})},
    // Columns 68 to 74 are blanked, and the rest of a long answer after them.
    {"BeamwidthLongAnswer", {"1000"}, "000000000000", 9, row_with({{32, kBeamwidthPrompt}})},
    {"BeamtiltAboveOne", {"1000", "7"}, "1.01", 10, row_with({{32, kBeamtiltPrompt}})},
    {"BeamtiltBelowMinus15", {"1000", "7"}, "-15.01", 10, row_with({{32, kBeamtiltPrompt}})},
    {"BeamtiltZeroPointZero", {"1000", "7"}, "0.0", 10, row_with({{32, kBeamtiltPrompt}})},
    {"BeamtiltMinusZero", {"1000", "7"}, "-0", 10, row_with({{32, kBeamtiltPrompt}})},
    {"BeamtiltEmpty", {"1000", "7"}, "", 10, row_with({{32, kBeamtiltPrompt}})},
    {"BeamtiltText", {"1000", "7"}, "abc", 10, row_with({{32, kBeamtiltPrompt}})},
    {"BeamtiltBeyondDoubleRange", {"1000", "7"}, "-1D999", 10, row_with({{32, kBeamtiltPrompt}})},
    // The eight columns after the prompt are blanked, and the rest of a long answer after them.
    {"BeamtiltLongAnswer", {"1000", "7"}, "0.0000000000", 10, row_with({{32, kBeamtiltPrompt}})},
};

struct RejectionCase {
  Rejection rejection;
  DisplayMode mode;
};

std::vector<RejectionCase> rejection_cases() {
  std::vector<RejectionCase> cases;
  for (DisplayMode mode : {DisplayMode::Mode12, DisplayMode::Mode9}) {
    for (const Rejection& rejection : kRejections) cases.push_back({rejection, mode});
  }
  return cases;
}

class SiteEntryRejects : public ::testing::TestWithParam<RejectionCase> {};

TEST_P(SiteEntryRejects, ErasesTheAnswerAndAsksAgainOnTheSameRow) {
  const auto& [rejection, mode] = GetParam();
  const int off = offset_of(mode);
  PanelRig rig(mode);
  for (const std::string& answer : rejection.answers_before) rig.keys.answer(answer);
  rig.keys.answer(rejection.rejected).snap("again");
  // Then a full set of good answers, beginning with the one asked again.
  const std::vector<std::string> good{"1000", "7", "-8"};
  for (std::size_t i = rejection.answers_before.size(); i < good.size(); ++i) rig.keys.answer(good[i]);

  EXPECT_EQ(rig.run(enter_site_data), SiteRequest::Coverage);
  const auto& shot = rig.keys.shot("again");
  EXPECT_EQ(shot.row(rejection.prompt_row - off), rejection.expected);
  // The rows below the prompt are as they were: nothing else was written.
  EXPECT_EQ(shot.row(rejection.prompt_row + 1 - off), blank_row());
  EXPECT_EQ(rig.session.site, (SiteInputs{1000, 7, -8}));
  EXPECT_TRUE(rig.keys.all_keys_taken());
}

INSTANTIATE_TEST_SUITE_P(Coverage, SiteEntryRejects, ::testing::ValuesIn(rejection_cases()),
                         [](const auto& info) {
                           return info.param.rejection.name + "Mode" +
                                  std::to_string(static_cast<int>(info.param.mode));
                         });

// A rejected answer that ran over the frame's right side (columns 78 and 79)
// leaves the row's pixels beyond the panel's text area as they were before it
// was typed: the frame line is whole again and nothing of the answer shows.
struct LongRejection {
  std::string name;
  std::vector<std::string> answers_before;
  std::string rejected;
  int prompt_row;  // in the 30-row layout
};

const LongRejection kLongRejections[] = {
    {"Haat", {}, "20000.01", 8},
    {"Beamwidth", {"1000"}, "000000000000", 9},
    {"Beamtilt", {"1000", "7"}, "0.0000000000", 10},
};

class SiteEntryLongRejection : public ::testing::TestWithParam<LongRejection> {};

TEST_P(SiteEntryLongRejection, LeavesTheFrameAsItWasBeforeTheAnswer) {
  const LongRejection& c = GetParam();
  // Both rigs end waiting at the same prompt: one before any answer to it,
  // the other after the rejected one.
  PanelRig waiting(DisplayMode::Mode12);
  for (const std::string& answer : c.answers_before) waiting.keys.answer(answer);
  ASSERT_FALSE(waiting.run(enter_site_data));
  PanelRig rejected(DisplayMode::Mode12);
  for (const std::string& answer : c.answers_before) rejected.keys.answer(answer);
  rejected.keys.answer(c.rejected);
  ASSERT_FALSE(rejected.run(enter_site_data));

  const int cell_height = 16;
  for (int y = (c.prompt_row - 1) * cell_height; y < c.prompt_row * cell_height; ++y) {
    for (int x = 77 * 8; x < 640; ++x) {
      ASSERT_EQ(rejected.display().pixel(x, y), waiting.display().pixel(x, y)) << "pixel " << x << "," << y;
    }
  }
  EXPECT_EQ(snapshot_text(rejected.display())[c.prompt_row - 1].substr(77), "   ");
}

INSTANTIATE_TEST_SUITE_P(Coverage, SiteEntryLongRejection, ::testing::ValuesIn(kLongRejections),
                         [](const auto& info) { return info.param.name; });

// Accepted answers, what they store and which request they make.
struct Acceptance {
  std::string name;
  std::string haat, beamwidth, beamtilt;
  SiteInputs stored;
  SiteRequest request;
  bool hint_shown;
};

const Acceptance kAcceptances[] = {
    {"HaatAtLimit", "20000", "7", "-8", {20000, 7, -8}, SiteRequest::Coverage, true},
    {"NegativeHaatShowsNoHint", "-50", "7", "-8", {-50, 7, -8}, SiteRequest::Coverage, false},
    {"EmptyHaatAsksForHeightsTable", "", "7", "-8", {0, 7, -8}, SiteRequest::HeightsTable, false},
    {"NegativeBeamwidth", "1000", "-7", "-8", {1000, -7, -8}, SiteRequest::Coverage, true},
    {"HugeBeamwidth", "1000", "1E30", "-8", {1000, 1e30f, -8}, SiteRequest::Coverage, true},
    {"BeamtiltOne", "1000", "7", "1", {1000, 7, 1}, SiteRequest::Coverage, true},
    {"BeamtiltMinus15", "1000", "7", "-15", {1000, 7, -15}, SiteRequest::Coverage, true},
    {"LoneZeroIsALevelBeam", "1000", "7", "0", {1000, 7, 0}, SiteRequest::Coverage, true},
    {"LowerCaseTAsksForBeamtiltTable", "1000", "7", "t", {1000, 7, 100}, SiteRequest::BeamtiltTable, true},
    {"CapitalTAsksForBeamtiltTable", "1000", "7", "T", {1000, 7, 100}, SiteRequest::BeamtiltTable, true},
    {"TWithoutHintStillAsksForTable", "-50", "7", "T", {-50, 7, 100}, SiteRequest::BeamtiltTable, false},
    // The heights request wins; the table then runs with a tilt of 100.
    {"EmptyHaatWinsOverT", "", "7", "T", {0, 7, 100}, SiteRequest::HeightsTable, false},
};

class SiteEntryAccepts : public ::testing::TestWithParam<Acceptance> {};

TEST_P(SiteEntryAccepts, StoresTheValuesAndMakesTheRequest) {
  const Acceptance& a = GetParam();
  for (DisplayMode mode : kModes) {
    PanelRig rig(mode);
    rig.keys.answer(a.haat).answer(a.beamwidth).snap("tilt").answer(a.beamtilt);
    EXPECT_EQ(rig.run(enter_site_data), a.request);
    EXPECT_EQ(rig.session.site, a.stored);
    const std::string hint_row = rig.keys.shot("tilt").row(12 - offset_of(mode));
    EXPECT_EQ(hint_row, a.hint_shown ? (row_with({{41, kHint}})) : blank_row());
  }
}

INSTANTIATE_TEST_SUITE_P(Coverage, SiteEntryAccepts, ::testing::ValuesIn(kAcceptances),
                         [](const auto& info) { return info.param.name; });

TEST(SiteEntry, AllThreeValuesAreAskedBeforeATableIsChosen) {
  PanelRig rig(DisplayMode::Mode12);
  rig.keys.answer("").snap("beamwidth").answer("7").snap("tilt");
  EXPECT_EQ(rig.run(enter_site_data), std::nullopt);
  EXPECT_EQ(rig.keys.shot("beamwidth").row(9), (row_with({{32, kBeamwidthPrompt}})));
  EXPECT_EQ(rig.keys.shot("tilt").row(10), (row_with({{32, kBeamtiltPrompt}})));
}

TEST(SiteEntry, ModeTwoSetsNoColourAtAll) {
  PanelRig rig(DisplayMode::Mode2);
  rig.keys.answer("1000").answer("7").snap("tilt");
  EXPECT_EQ(rig.run(enter_site_data), std::nullopt);
  const auto& shot = rig.keys.shot("tilt");
  for (int row = 1; row <= shot.rows(); ++row) {
    for (char colour : shot.colours.at(static_cast<std::size_t>(row - 1))) {
      EXPECT_TRUE(colour == '.' || colour == '1') << "row " << row << " colour " << colour;
    }
  }
  EXPECT_EQ(rig.console.text.current_colour(), 1);
}

struct CalculateRoute {
  std::string name;
  std::string haat, beamtilt;
  NextScreen next;
};

const CalculateRoute kRoutes[] = {
    {"ResultsAfterAFullEntry", "1000", "-8", go_to(ScreenId::Results)},
    {"HeightsTableForAnEmptyHaat", "", "-8", go_to(ScreenId::HeightsTable)},
    {"BeamtiltTableForT", "1000", "T", go_to(ScreenId::BeamtiltTable)},
};

class CalculateRange : public ::testing::TestWithParam<CalculateRoute> {};

TEST_P(CalculateRange, LeadsToTheScreenAskedFor) {
  const CalculateRoute& route = GetParam();
  PanelRig rig(DisplayMode::Mode12);
  rig.session.coverage = {1, 2, 3, 4, 5, 6};
  rig.keys.answer(route.haat).answer("7").answer(route.beamtilt);
  EXPECT_EQ(rig.run(calculate_range), route.next);
  if (route.next == go_to(ScreenId::Results)) {
    EXPECT_EQ(rig.session.coverage, compute_coverage(rig.session.site, rig.session.pi));
  } else {
    // A table computes its own rows; the entry leaves the result alone.
    EXPECT_EQ(rig.session.coverage, (CoverageResult{1, 2, 3, 4, 5, 6}));
  }
}

INSTANTIATE_TEST_SUITE_P(Coverage, CalculateRange, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Coverage, SiteEntryLayout, ::testing::ValuesIn(kModes), mode_name);

}  // namespace
}  // namespace zentab
