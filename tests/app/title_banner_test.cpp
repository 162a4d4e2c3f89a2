#include <gtest/gtest.h>

#include "app/program.h"
#include "recording_backend.h"

namespace zentab {
namespace {

using testing::RecordingBackend;
using testing::TimedKey;

const std::vector<DisplayMode> kAllModes{DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2};

// The banner shows on the menu row from column 5 during the only pause of the run.
TEST(TitleBanner, ShowsOnceForThreeSecondsOnTheMenuRow) {
  RecordingBackend backend({{5, "H"}, {6, "x"}, {7, "Q"}}, 24);
  EXPECT_EQ(run_program(backend, kAllModes), 0);

  ASSERT_EQ(backend.pauses.size(), 1u) << "the title after Help shows no banner";
  const auto& pause = backend.pauses.front();
  EXPECT_DOUBLE_EQ(pause.started_s, 0);
  EXPECT_DOUBLE_EQ(pause.ended_s, 3);
  EXPECT_EQ(pause.row_text.substr(0, 4), "    ");
  EXPECT_NE(pause.row_text[4], ' ') << "banner starts in column 5: " << pause.row_text;
}

TEST(TitleBanner, AKeyTypedAheadDoesNotShortenThePause) {
  RecordingBackend backend({{0, "q"}}, 24);
  EXPECT_EQ(run_program(backend, kAllModes), 0);
  ASSERT_EQ(backend.pauses.size(), 1u);
  EXPECT_DOUBLE_EQ(backend.pauses.front().ended_s, 3);
}

TEST(TitleBanner, AKeyDuringThePauseEndsItAndIsActedOn) {
  RecordingBackend backend({{1, "Q"}}, 24);
  EXPECT_EQ(run_program(backend, kAllModes), 0);
  ASSERT_EQ(backend.pauses.size(), 1u);
  EXPECT_DOUBLE_EQ(backend.pauses.front().ended_s, 1);
  EXPECT_EQ(backend.ended_status, 0);
  EXPECT_EQ(backend.ended_mode, DisplayMode::Mode0) << "Q returns to the text mode";
}

TEST(TitleBanner, AModifierAloneEndsThePauseAndQueuesNothing) {
  RecordingBackend backend({{1, ""}, {10, "Q"}}, 24);
  EXPECT_EQ(run_program(backend, kAllModes), 0);
  ASSERT_EQ(backend.pauses.size(), 1u);
  EXPECT_DOUBLE_EQ(backend.pauses.front().ended_s, 1);
}

}  // namespace
}  // namespace zentab
