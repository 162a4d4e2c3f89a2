#include <gtest/gtest.h>

#include <string>

#include "app/program.h"
#include "support/fake_backend.h"

namespace zentab {
namespace {

using testing::FakeBackend;

const std::vector<DisplayMode> kAllModes{DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2};
constexpr int kMenuRow = 24;

std::string text_row(const Display& display, int row) {
  std::string text;
  for (int column = 1; column <= display.mode().columns; ++column) {
    const TextCell& cell = display.cell(row, column);
    text += cell.written ? static_cast<char>(cell.code) : ' ';
  }
  return text;
}

// The banner shows on the menu row from column 5 during the only pause of the run.
TEST(TitleBanner, ShowsOnceForThreeSecondsOnTheMenuRow) {
  FakeBackend backend;
  backend.key_at(5, "H");
  backend.key_at(6, "x");
  backend.key_at(7, "Q");
  std::string banner_row;
  backend.on_pause = [&](const Display& display) { banner_row = text_row(display, kMenuRow); };
  EXPECT_EQ(run_program(backend, kAllModes).exit_status, 0);

  ASSERT_EQ(backend.pauses().size(), 1u) << "the title after Help shows no banner";
  EXPECT_DOUBLE_EQ(backend.pauses().front().started_s, 0);
  EXPECT_DOUBLE_EQ(backend.pauses().front().ended_s, 3);
  EXPECT_EQ(banner_row.substr(0, 4), "    ");
  EXPECT_NE(banner_row[4], ' ') << "banner starts in column 5: " << banner_row;
}

TEST(TitleBanner, AKeyTypedAheadDoesNotShortenThePause) {
  FakeBackend backend;
  backend.key_at(0, "q");
  EXPECT_EQ(run_program(backend, kAllModes).exit_status, 0);
  ASSERT_EQ(backend.pauses().size(), 1u);
  EXPECT_DOUBLE_EQ(backend.pauses().front().ended_s, 3);
}

TEST(TitleBanner, AKeyDuringThePauseEndsItAndIsActedOn) {
  FakeBackend backend;
  backend.key_at(1, "Q");
  EXPECT_EQ(run_program(backend, kAllModes).exit_status, 0);
  ASSERT_EQ(backend.pauses().size(), 1u);
  EXPECT_DOUBLE_EQ(backend.pauses().front().ended_s, 1);
  EXPECT_EQ(backend.ended_status(), 0);
  EXPECT_EQ(backend.ended_mode(), DisplayMode::Mode0) << "Q returns to the text mode";
}

TEST(TitleBanner, AModifierAloneEndsThePauseAndQueuesNothing) {
  FakeBackend backend;
  backend.key_at(1, "");
  backend.key_at(10, "Q");
  EXPECT_EQ(run_program(backend, kAllModes).exit_status, 0);
  ASSERT_EQ(backend.pauses().size(), 1u);
  EXPECT_DOUBLE_EQ(backend.pauses().front().ended_s, 1);
  EXPECT_TRUE(backend.pauses().front().ended_by_key);
}

}  // namespace
}  // namespace zentab
