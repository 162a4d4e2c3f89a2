#pragma once

#include "session/screen_flow.h"
#include "session/session_state.h"
#include "screen/console.h"

namespace zentab {

// The table's tilts: 0 (a negative zero, which prints as " 0" and is level),
// -0.5, ... -10 degrees, one per step.
inline constexpr int kBeamtiltTableSteps = 21;
inline float beamtilt_table_tilt(int step) { return static_cast<float>(-(step * 5 / 10.0)); }

// On a cleared screen, the distances of the entered HAAT and beamwidth for
// beamtilts 0, -0.5, ... -10 degrees (down to -8 only in the 25-row modes; the
// last tilt shown stays in session.site.beamtilt_deg), then any key leads to
// the display set-up and the title screen.
NextScreen show_beamtilt_table(Console& console, SessionState& session);

}  // namespace zentab
