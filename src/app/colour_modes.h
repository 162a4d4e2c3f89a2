#pragma once

#include "app/session_state.h"
#include "screen/text_screen.h"

namespace zentab {

// Screens set colours only in the 16-colour modes; mode 2 draws everything
// in its one foreground colour.
inline bool sets_colours(const SessionState& session) {
  return session.display_mode != DisplayMode::Mode2;
}

inline void set_colour_if_shown(TextScreen& text, const SessionState& session, int colour) {
  if (sets_colours(session)) text.set_colour(colour);
}

}  // namespace zentab
