#pragma once

// A pattern in the program's own file format: seven header lines (model,
// frequency, reference level 0, gain, description, a note, the plane), then
// one sample a line with the angle right-aligned in columns 1 to 6 and the
// level, in dB below the reference, ending the line, as the loader reads
// them; CR LF line ends. Only files the loader reads back sample for sample
// are written.

#include <optional>
#include <string>

#include "session/pattern_data.h"

namespace zentab {

struct OwnFormatText {
  std::optional<std::string> text;  // the file's text, or nothing when it cannot hold the pattern
  std::string error;                // why not: "angle 12.125 does not fit the six columns of its field"
};

OwnFormatText own_format_text(const PatternData& pattern, const std::string& note);

}  // namespace zentab
