#pragma once

// Loading a digitized antenna pattern from its text file.
//
// The file holds seven header lines (model text, frequency, reference level,
// gain, description, a line that is not kept, the plane "V" or "H") and then
// one sample per line: the angle in the first six characters, the raw level
// in the last six. Levels are stored as dB below the reference level, at most
// 40. The sample arrays are never cleared: a load overwrites the slots it
// reads, walks back from the slot after its last sample over slots whose
// angle is 0, and closes the trace there with a sample at 360 degrees.

#include <filesystem>
#include <string>

#include "pattern/file_line_reader.h"
#include "session/pattern_data.h"

namespace zentab {

// At most this many samples are read; the slot after them takes the closing sample.
inline constexpr int kMaxPatternSamples = kPatternSlots - 1;

// Levels lie at most this far below the reference.
inline constexpr float kLowestLevelDb = 40;

enum class LoadOutcome {
  Usable,            // the pattern is loaded and closed at 360 degrees
  CannotOpen,        // the file could not be opened
  IncompleteHeader,  // the reading ended inside the seven header lines
  BadHeaderNumber,   // a header number could not be read or stored
  NoSampleAngle,     // no slot up to the one after the last sample has a nonzero angle
  NotRegularFile,    // a folder, device or pipe, which is never opened
  LineTooLong,       // a line ran past the longest line of the format
  TooLarge,          // the file ran past the largest text file read
  LineFeedsOnly,     // refused, and its lines end with LF alone instead of CR LF
  TooManySamples,    // a sample with a nonzero angle follows the 3000th
  BadSharedFormat,   // a maker's file (.msi, .pln, .adf, .nsm) that its reader refuses
};

// Reads a pattern from `lines` into `pattern`. The end of the file or a
// number that cannot be read or stored ends the reading of the samples
// quietly and the pattern is finished with what was read; a line or file
// too long for the format, or more samples than the arrays hold, makes the
// file unusable instead of showing a part of it as the whole. When the
// outcome is not Usable, `pattern` is left exactly as it was, so the previous
// pattern stays intact.
LoadOutcome load_pattern_lines(LineReader& lines, PatternData& pattern);

// The same for the file of that name; the file is opened once and closed
// before this returns. When it cannot be opened and `open_failure` is given,
// that gets the system's reason ("No such file or directory").
LoadOutcome load_pattern_file(const std::filesystem::path& name, PatternData& pattern,
                              std::string* open_failure = nullptr);

}  // namespace zentab
