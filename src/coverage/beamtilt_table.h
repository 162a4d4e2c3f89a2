#pragma once

#include "session/screen_flow.h"
#include "session/session_state.h"
#include "screen/console.h"

namespace zentab {

// On a cleared screen, the distances of the entered HAAT and beamwidth for
// beamtilts 0, -0.5, ... -10 degrees (down to -8 only in the 25-row modes; the
// last tilt shown stays in session.site.beamtilt_deg), then any key leads to
// the display set-up and the title screen.
NextScreen show_beamtilt_table(Console& console, SessionState& session);

}  // namespace zentab
