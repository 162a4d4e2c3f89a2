// The site data entry through the whole program: every answer it rejects is
// erased and asked again on its row, every answer it accepts leads on, and an
// empty HAAT or a T asks for a table. A snapshot shows the screen at its place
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

constexpr std::size_t kToRowEnd = 49;    // columns 32 to 80
constexpr std::size_t kPanelWidth = 46;  // columns 32 to 77, the panel's text area

const std::string kHaatPrompt = "Enter the HAAT(ft)-or <ENTER> for table:";
const std::string kBeamwidthPrompt = "Enter half power beamwidth (degrees):";
const std::string kBeamtiltPrompt = "Enter antenna beamtilt (+/- degrees):";

// Columns 32 to 80 of a row: the prompt and its answer.
std::string from_column_32(const Snapshot& snap, int row) { return snap.row(row).substr(31); }

// Columns 32 to 77 of a row: the panel's text area.
std::string panel_text(const Snapshot& snap, int row) { return snap.row(row).substr(31, kPanelWidth); }

class SiteEntryScenario : public ::testing::TestWithParam<Layout> {};

TEST_P(SiteEntryScenario, RejectedAnswersAreErasedAndAskedAgain) {
  const Layout& layout = GetParam();
  const int off = layout.panel_offset;
  const HeadlessRun run = run_headless(
      "C0{Enter}{snap haat_zero}abc{Enter}{snap haat_text}"
      "20000.01{Enter}{snap haat_high}20000{Enter}"
      "{Enter}{snap width_empty}0{Enter}{snap width_zero}-7{Enter}{snap tilt}"
      "1.01{Enter}{snap tilt_high}-15.01{Enter}{snap tilt_low}0.0{Enter}{snap tilt_zero}"
      "-0{Enter}{snap tilt_minus_zero}{Enter}{snap tilt_empty}1{Enter}{snap results}",
      layout.offered);
  EXPECT_EQ(run.exit_status, 3);

  for (const char* name : {"haat_zero", "haat_text"}) {
    EXPECT_EQ(from_column_32(run.at(name), 8 - off), padded(kHaatPrompt, kToRowEnd)) << name;
  }
  // Columns 32 to 77 are blanked, and the end of the longer answer with them.
  EXPECT_EQ(from_column_32(run.at("haat_high"), 8 - off), padded(kHaatPrompt, kToRowEnd));

  for (const char* name : {"width_empty", "width_zero"}) {
    const Snapshot& snap = run.at(name);
    // Nothing of the rejected answer is left beside the accepted one.
    EXPECT_EQ(from_column_32(snap, 8 - off), padded(kHaatPrompt + "20000", kToRowEnd)) << name;
    EXPECT_EQ(from_column_32(snap, 9 - off), padded(kBeamwidthPrompt, kToRowEnd)) << name;
  }

  const Snapshot& tilt = run.at("tilt");
  EXPECT_EQ(from_column_32(tilt, 9 - off), padded(kBeamwidthPrompt + "-7", kToRowEnd));
  EXPECT_EQ(from_column_32(tilt, 10 - off), padded(kBeamtiltPrompt, kToRowEnd));
  EXPECT_EQ(tilt.row(12 - off).substr(40, 22), "Enter T to print table");
  EXPECT_EQ(tilt.colour_at(12 - off, 41), 'b');
  EXPECT_EQ(tilt.row(5 - off).substr(41, 23), "ENTER ANTENNA SITE DATA");
  EXPECT_EQ(tilt.colour_at(5 - off, 42), 'e');

  for (const char* name : {"tilt_high", "tilt_low", "tilt_zero", "tilt_minus_zero", "tilt_empty"}) {
    EXPECT_EQ(from_column_32(run.at(name), 10 - off), padded(kBeamtiltPrompt, kToRowEnd)) << name;
  }

  const Snapshot& results = run.at("results");
  EXPECT_EQ(panel_text(results, 4 - off), padded("For:               HAAT= 20000 ft", kPanelWidth));
  EXPECT_EQ(panel_text(results, 5 - off), padded("     Vertical Beamwidth=-7 degrees", kPanelWidth));
  EXPECT_EQ(panel_text(results, 6 - off), padded("               Beamtilt= 1 degrees", kPanelWidth));
  EXPECT_EQ(panel_text(results, 7 - off), padded("Radio Horizon: 200.00 miles out", kPanelWidth));
  EXPECT_EQ(panel_text(results, 10 - off), padded("Major lobe is above the horizon", kPanelWidth));
}

TEST_P(SiteEntryScenario, NegativeHaatShowsNoHintAndCountsAsAMast) {
  const Layout& layout = GetParam();
  const int off = layout.panel_offset;
  const HeadlessRun run = run_headless("C-50{Enter}7{Enter}{snap tilt}-15{Enter}{snap results}", layout.offered);
  EXPECT_EQ(panel_text(run.at("tilt"), 12 - off), padded("", kPanelWidth)) << "no hint";
  const Snapshot& results = run.at("results");
  EXPECT_EQ(panel_text(results, 4 - off), padded("For:               HAAT=-50 ft", kPanelWidth));
  EXPECT_EQ(panel_text(results, 6 - off), padded("               Beamtilt=-15 degrees", kPanelWidth));
  // 50 ft: sqrt(100) miles of horizon, 50 ft x tan 71.5, 50 ft / sin 15, 50 ft x tan 78.5.
  EXPECT_EQ(panel_text(results, 7 - off), padded("Radio Horizon:  10.00 miles out", kPanelWidth));
  EXPECT_EQ(panel_text(results, 8 - off), padded("Lower half power point hits   0.03 miles out", kPanelWidth));
  EXPECT_EQ(panel_text(results, 11 - off), padded("Major lobe hits   0.04 miles out", kPanelWidth));
  EXPECT_EQ(panel_text(results, 12 - off), padded("Upper half power point hits   0.05 miles out", kPanelWidth));
}

TEST_P(SiteEntryScenario, EmptyHaatAsksForTheHeightsTableAfterAllThreeAnswers) {
  const Layout& layout = GetParam();
  const int off = layout.panel_offset;
  const HeadlessRun run = run_headless("C{Enter}7{Enter}{snap tilt}-8{Enter}{snap table}", layout.offered);
  const Snapshot& tilt = run.at("tilt");
  EXPECT_EQ(from_column_32(tilt, 10 - off), padded(kBeamtiltPrompt, kToRowEnd));
  EXPECT_EQ(panel_text(tilt, 12 - off), padded("", kPanelWidth)) << "no hint";
  EXPECT_EQ(run.at("table").row(3).substr(29, 26), "TABLE FOR SELECTED HEIGHTS");
}

TEST_P(SiteEntryScenario, TAsksForTheBeamtiltTableInEitherCaseWithOrWithoutTheHint) {
  const Layout& layout = GetParam();
  for (const char* script : {"C1000{Enter}7{Enter}t{Enter}{snap table}", "C1000{Enter}7{Enter}T{Enter}{snap table}",
                             "C-50{Enter}7{Enter}T{Enter}{snap table}"}) {
    const HeadlessRun run = run_headless(script, layout.offered);
    EXPECT_EQ(run.at("table").row(1).substr(22, 37), "DISTANCE TABLE FOR SELECTED BEAMTILTS") << script;
  }
}

TEST_P(SiteEntryScenario, EmptyHaatWinsOverTAndTheHeightsTableUsesTilt100) {
  const Layout& layout = GetParam();
  const HeadlessRun run = run_headless("C{Enter}7{Enter}T{Enter}{snap table}", layout.offered);
  const Snapshot& table = run.at("table");
  EXPECT_EQ(table.row(3).substr(29, 26), "TABLE FOR SELECTED HEIGHTS");
  EXPECT_EQ(table.row(5).substr(11, 60), "Vertical beamwidth: 7 degrees          Beamtilt: 100 degrees");
  for (int row = 10; row <= 21; ++row) EXPECT_EQ(table.row(row).substr(62, 13), "above horizon") << "row " << row;
  EXPECT_FALSE(table.shows("DISTANCE TABLE"));
}

INSTANTIATE_TEST_SUITE_P(Coverage, SiteEntryScenario, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentab
