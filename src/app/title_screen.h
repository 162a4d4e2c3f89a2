#pragma once

#include "session/screen_flow.h"
#include "session/session_state.h"
#include "screen/console.h"

namespace zentab {

// The program's home: frames, name, explanation, the one-time build banner
// and the main menu. Returns the screen that the chosen key leads to.
NextScreen show_title_screen(Console& console, SessionState& session);

}  // namespace zentab
