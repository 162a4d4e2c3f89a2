#pragma once

// Loading a pattern file for the screens: the program's own format, or a
// maker's (.msi, .pln, .adf, .nsm: its vertical plane, with the tilt its
// samples measure).

#include <filesystem>
#include <optional>
#include <string>

#include "pattern/pattern_loader.h"
#include "session/pattern_data.h"

namespace zentab {

struct AnyPatternLoad {
  LoadOutcome outcome = LoadOutcome::Usable;
  // For a maker's file that is refused: where and what ("Line 2: the
  // HORIZONTAL block has 1 of its 2 lines"); empty otherwise.
  std::string detail;
};

// The format is told by the file's name. `stated_tilt` gets the measured
// tilt of a maker's file and is cleared for the program's own, whose tilt the
// plot reads from the name. When the outcome is not Usable, neither
// `pattern` nor `stated_tilt` changes.
AnyPatternLoad load_any_pattern_file(const std::filesystem::path& path, PatternData& pattern,
                                     std::optional<float>& stated_tilt);

}  // namespace zentab
