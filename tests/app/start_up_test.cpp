#include <gtest/gtest.h>

#include "app/program.h"
#include "app/start_up.h"
#include "support/fake_backend.h"

namespace zentab {
namespace {

using testing::FakeBackend;

TEST(StartUp, GivesTheSessionItsInitialValues) {
  SessionState session;
  EXPECT_EQ(start_up(session), go_to(ScreenId::SetupDisplay));
  EXPECT_EQ(session.pi, 3.14156f);
  EXPECT_EQ(session.result_pattern, "####.##");
  EXPECT_EQ(session.display_mode, DisplayMode::Mode12);
  EXPECT_EQ(session.fallback_stage, 0);
  EXPECT_FALSE(session.banner_shown);
}

struct FallbackCase {
  const char* name;
  std::vector<DisplayMode> offered;
  DisplayMode expected_mode;
  int expected_stage;
};

class DisplayFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(DisplayFallback, SettlesOnTheFirstModeTheDisplayAccepts) {
  const FallbackCase& c = GetParam();
  FakeBackend backend;
  Console console(backend, c.offered);
  SessionState session;
  start_up(session);
  session.app_mode = AppMode::Display;

  EXPECT_EQ(setup_display(console, session), go_to(ScreenId::Title));
  EXPECT_EQ(session.display_mode, c.expected_mode);
  EXPECT_EQ(console.text.display_mode(), c.expected_mode);
  EXPECT_EQ(session.fallback_stage, c.expected_stage);
  EXPECT_EQ(session.app_mode, AppMode::Calculate);
  EXPECT_EQ(session.world_half_width, 105.0f);
  EXPECT_EQ(session.world_half_height, 80.0f);
  EXPECT_FALSE(session.fallback_armed);

  // A later set-up enters the same mode again without stepping down.
  EXPECT_EQ(setup_display(console, session), go_to(ScreenId::Title));
  EXPECT_EQ(session.display_mode, c.expected_mode);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DisplayFallback,
    ::testing::Values(
        FallbackCase{"all_modes", {DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2}, DisplayMode::Mode12, 0},
        FallbackCase{"no_mode12", {DisplayMode::Mode9, DisplayMode::Mode2}, DisplayMode::Mode9, 1},
        FallbackCase{"mode2_only", {DisplayMode::Mode2}, DisplayMode::Mode2, 1},
        FallbackCase{"no_mode9", {DisplayMode::Mode12, DisplayMode::Mode2}, DisplayMode::Mode12, 0}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST(DisplayFallback, Mode9GetsTheDarkBlueBackground) {
  FakeBackend backend;
  Console console(backend, {DisplayMode::Mode9});
  SessionState session;
  start_up(session);
  setup_display(console, session);
  EXPECT_EQ(console.display.rgb(0), ega_colour(8));
  EXPECT_EQ(console.text.current_colour(), 15);
}

TEST(DisplayFallback, NoGraphicsModeEndsTheRunWithAReason) {
  FakeBackend backend;
  backend.key_at(0, "Q");
  ::testing::internal::CaptureStderr();
  const ProgramEnd end = run_program(backend, {});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the core writes nothing itself";
  const int status = end.exit_status;
  const std::string message(end.reason);
  EXPECT_NE(status, 0);
  EXPECT_NE(message.find("none of the graphics modes"), std::string::npos) << message;
}

}  // namespace
}  // namespace zentab
