#pragma once

#include "session/screen_flow.h"
#include "session/session_state.h"
#include "screen/console.h"

namespace zentab {

// The main menu's Display choice: the product screen, then the catalog.
NextScreen display_patterns(Console& console, SessionState& session);

// The catalog's choice, loaded and plotted; the tower-height prompt follows.
NextScreen plot_chosen_pattern(Console& console, SessionState& session);

// The main menu's Calculate choice: the default pattern, loaded and plotted;
// the site data entry follows.
NextScreen plot_default_pattern(Console& console, SessionState& session);

}  // namespace zentab
