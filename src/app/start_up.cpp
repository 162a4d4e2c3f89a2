#include "app/start_up.h"

#include "screen/screen_colours.h"

namespace zentab {

namespace {

// The fallback's step down after a mode the display lacks (12, then 9, then
// 2, as the mode table says). Returns false when there is nothing left to try.
bool step_down(SessionState& session) {
  const DisplayMode next = mode_info(session.display_mode).fallback;
  if (next == session.display_mode) return false;
  session.display_mode = next;
  session.fallback_stage = 1;
  return true;
}

}  // namespace

NextScreen start_up(SessionState& session) {
  session.pi = kProgramPi;
  session.fallback_armed = true;
  session.result_pattern = "####.##";
  session.fallback_stage = 0;
  session.display_mode = DisplayMode::Mode12;
  return go_to(ScreenId::SetupDisplay);
}

NextScreen setup_display(Console& console, SessionState& session) {
  while (!console.text.set_display_mode(session.display_mode)) {
    // Mode 2 failing too would send the fallback round for ever; a display
    // without any of the three graphics modes cannot run the program.
    if (!session.fallback_armed || !step_down(session)) {
      return exit_with(1, "the display offers none of the graphics modes 12, 9 and 2");
    }
  }
  session.world_half_width = 105;
  session.world_half_height = 80;
  console.graphics.set_window(-session.world_half_width, -session.world_half_height,
                              session.world_half_width, session.world_half_height);
  const ModeInfo& mode = mode_info(session.display_mode);
  if (mode.palette_background) console.text.set_colour(kTextColour, mode.setup_background);
  session.fallback_armed = false;
  session.app_mode = AppMode::Calculate;
  return go_to(ScreenId::Title);
}

}  // namespace zentab
