#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "screen/backend.h"
#include "screen/display_mode.h"

namespace zentab {

// How a run ended: its exit status and, when it could not run as it should,
// the reason for the front end to tell the user (the core writes nothing).
struct ProgramEnd {
  int exit_status = 0;
  std::string_view reason;
};

// Runs the whole program on the given backend, on a display that offers the
// given graphics modes. Data files missing from the current directory are
// looked for in `installed_data_dir` when it is given. Calculate range plots
// `calculate_pattern_file` (either pattern format) when it is given.
ProgramEnd run_program(Backend& backend, const std::vector<DisplayMode>& offered_modes,
                       const std::filesystem::path& installed_data_dir = {},
                       const std::filesystem::path& calculate_pattern_file = {});

}  // namespace zentab
