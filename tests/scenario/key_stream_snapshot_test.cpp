// Snapshots at their place in the key stream: with every key typed ahead and
// no {wait}, each snapshot shows the screen as it was when the program read
// the first key after it.

#include <gtest/gtest.h>

#include <string>

#include "support/headless_run.h"
#include "support/layouts.h"

namespace zentab {
namespace {

using testing::padded;

constexpr std::size_t kToRowEnd = 49;    // columns 32 to 80

const std::string kHaatPrompt = "Enter the HAAT(ft)-or <ENTER> for table:";
const std::string kMenu = "(C)alculate range  (D)isplay patterns  (H)elp   (Q)uit program";

// Columns 32 to 80 of a row: the site entry's prompts and answers, and the results panel.
std::string from_column_32(const Snapshot& snap, int row) { return snap.row(row).substr(31); }

TEST(KeyStreamSnapshots, ShowEachScreenBeforeTheKeysAfterThem) {
  const HeadlessRun run = run_headless("C{snap a}500{Enter}7{Enter}-6{Enter}{snap b}M{snap c}Q");
  EXPECT_EQ(run.exit_status, 0);

  const Snapshot& entry = run.at("a");
  EXPECT_EQ(from_column_32(entry, 8), padded(kHaatPrompt, kToRowEnd));
  EXPECT_EQ(from_column_32(entry, 9), padded("", kToRowEnd));
  EXPECT_EQ(entry.row(5).substr(41, 23), "ENTER ANTENNA SITE DATA");

  const Snapshot& results = run.at("b");
  EXPECT_EQ(from_column_32(results, 4), padded("For:               HAAT= 500 ft", kToRowEnd));
  EXPECT_EQ(from_column_32(results, 5), padded("     Vertical Beamwidth= 7 degrees", kToRowEnd));
  EXPECT_EQ(from_column_32(results, 6), padded("               Beamtilt=-6 degrees", kToRowEnd));
  EXPECT_TRUE(results.shows("Major lobe hits")) << results.row(11);

  const Snapshot& title = run.at("c");
  EXPECT_EQ(title.row(1).substr(36, 6), "ZENTAB");
  EXPECT_TRUE(title.shows(kMenu));
}

// Every step of line entry reads a key, so a snapshot can fall inside an answer.
TEST(KeyStreamSnapshots, FallInsideALineBeingTyped) {
  const HeadlessRun run = run_headless("C5{snap one}0{snap two}0{Enter}");
  EXPECT_EQ(from_column_32(run.at("one"), 8), padded(kHaatPrompt + "5", kToRowEnd));
  EXPECT_EQ(from_column_32(run.at("two"), 8), padded(kHaatPrompt + "50", kToRowEnd));
}

// The banner's pause is no read of a key: a snapshot before the first key
// shows the title with its menu, after the banner.
TEST(KeyStreamSnapshots, TheBannerPauseDoesNotTakeThem) {
  const HeadlessRun run = run_headless("{snap start}Q");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(run.at("start").shows(kMenu));
}

}  // namespace
}  // namespace zentab
