#pragma once

// Loading a pattern file of either format for the screens: the program's own,
// or the shared plain-text format of .msi and .pln files (its vertical
// plane, with the tilt it states or measures).

#include <filesystem>
#include <optional>
#include <string>

#include "pattern/pattern_loader.h"
#include "session/pattern_data.h"

namespace zentab {

struct AnyPatternLoad {
  LoadOutcome outcome = LoadOutcome::Usable;
  // For a shared-format file that is refused: where and what ("Line 2: the
  // HORIZONTAL block has 1 of its 2 lines"); empty otherwise.
  std::string detail;
};

// The format is told by the file's name. `stated_tilt` gets the tilt of a
// shared-format file and is cleared for the program's own, whose tilt the
// plot reads from the name. When the outcome is not Usable, neither
// `pattern` nor `stated_tilt` changes.
AnyPatternLoad load_any_pattern_file(const std::filesystem::path& path, PatternData& pattern,
                                     std::optional<float>& stated_tilt);

}  // namespace zentab
