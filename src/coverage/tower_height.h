#pragma once

#include "session/screen_flow.h"
#include "session/session_state.h"
#include "screen/console.h"

namespace zentab {

// The beamwidth assumed for every displayed pattern.
inline constexpr float kDisplayedBeamwidthDeg = 7;

// On the Display patterns path: asks over the plot for the antenna's height
// (any non-zero value, no upper limit), takes beamwidth 7 and the beamtilt of
// the plotted pattern, runs the coverage geometry and leads to the results.
NextScreen ask_tower_height(Console& console, SessionState& session);

}  // namespace zentab
