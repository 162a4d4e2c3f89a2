#pragma once

#include "session/screen_flow.h"
#include "session/session_state.h"
#include "screen/console.h"

namespace zentab {

// Writes the site values and the coverage lines that apply to the beamtilt
// into the panel area over the plot (the frame of the entry panel stays),
// then waits for R (the entry or the tower-height prompt again, by app_mode),
// M (display set-up and title screen) or Escape (screen cleared, exit status
// 0, the graphics mode kept). Other keys are ignored; letters in either case.
NextScreen show_coverage_results(Console& console, SessionState& session);

}  // namespace zentab
