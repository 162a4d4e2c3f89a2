#pragma once

#include <array>

#include "session/screen_flow.h"
#include "session/session_state.h"
#include "screen/console.h"

namespace zentab {

// The heights of the table, in this order, every time it is shown.
inline constexpr std::array<float, 12> kStandardHeightsFt{150,  300,  450,  600,  750,  1000,
                                                          1500, 2000, 2500, 3000, 3500, 4000};

// On a cleared screen, the distances of the entered beamwidth and beamtilt for
// each standard height (the last height stays in session.site.haat_ft), then
// any key leads to the display set-up and the title screen.
NextScreen show_heights_table(Console& console, SessionState& session);

}  // namespace zentab
