#pragma once

// A pattern in the program's own file format: seven header lines (model,
// frequency, reference level 0, gain, description, a note, the plane), then
// one sample a line with the angle right-aligned in columns 1 to 6 and the
// level ending the line, as the loader reads them; CR LF line ends.

#include <optional>
#include <string>

#include "session/pattern_data.h"

namespace zentab {

// The file's text, or nothing when a sample's angle does not fit the six
// columns of its field (more than two decimals).
std::optional<std::string> own_format_text(const PatternData& pattern, const std::string& note);

}  // namespace zentab
