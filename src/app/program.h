#pragma once

#include <vector>

#include "screen/backend.h"
#include "screen/display_mode.h"

namespace zentab {

// Runs the whole program on the given backend, on a display that offers the
// given graphics modes, and returns its exit status.
int run_program(Backend& backend, const std::vector<DisplayMode>& offered_modes);

}  // namespace zentab
