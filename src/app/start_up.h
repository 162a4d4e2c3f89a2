#pragma once

#include "session/screen_flow.h"
#include "session/session_state.h"
#include "screen/console.h"

namespace zentab {

// Gives the session its initial values and arms the display-mode fallback;
// the display set-up follows.
NextScreen start_up(SessionState& session);

// Enters the session's display mode (stepping down 12, 9, 2 while the
// fallback is armed), sets the title window and colours, resets app_mode;
// the title screen follows.
NextScreen setup_display(Console& console, SessionState& session);

}  // namespace zentab
