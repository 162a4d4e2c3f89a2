#pragma once

#include "session/screen_flow.h"
#include "session/session_state.h"
#include "screen/console.h"

namespace zentab {

// What the user asked for on the site entry panel.
enum class SiteRequest {
  Coverage,       // one result for the entered values
  HeightsTable,   // the HAAT was left empty
  BeamtiltTable,  // the beamtilt was answered with T
};

// The limits of the typed values; a HAAT of 0 and a beamwidth of 0 are
// refused as well, and only an empty HAAT means the heights table.
inline constexpr float kHighestHaatFt = 20000;
inline constexpr float kHighestBeamtiltDeg = 1;
inline constexpr float kLowestBeamtiltDeg = -15;

// The beamtilt that records a request for the beamtilt table.
inline constexpr float kBeamtiltTableRequest = 100;

// Draws the framed entry panel over the plot (in the plot's world window),
// asks for HAAT, beamwidth and beamtilt until each is acceptable, and stores
// them in session.site. All three are asked before any table is chosen; an
// empty HAAT wins over a T beamtilt.
SiteRequest enter_site_data(Console& console, SessionState& session);

// The Calculate range step after the plot: the entry, then the table asked
// for, or the coverage geometry and the results panel.
NextScreen calculate_range(Console& console, SessionState& session);

}  // namespace zentab
