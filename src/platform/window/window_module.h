#pragma once

#include <memory>

#include "screen/backend.h"

namespace zentab {

// Opens the window backend from its module (beside the program in the build
// tree, in lib/zentab of an installed one). Only
// a run with a window loads it, so headless runs never map SDL or the window
// system's libraries. Throws std::runtime_error when the module cannot be
// loaded or the window cannot be opened.
std::unique_ptr<Backend> open_window_backend();

}  // namespace zentab
