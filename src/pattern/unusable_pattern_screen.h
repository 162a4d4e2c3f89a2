#pragma once

// The screen side of a pattern load: what the user sees when a pattern file
// turns out to be unusable.

#include <optional>
#include <string>
#include <string_view>

#include "session/screen_flow.h"
#include "pattern/pattern_loader.h"

namespace zentab {

struct Console;
struct SessionState;

// Loads the session's pattern file. Returns nothing when the pattern is
// usable (the caller goes on to the plot). Otherwise the previous pattern is
// kept, a short message naming the file waits for any key, and the result is
// where to go next: the catalog on the Display patterns path, the main menu
// (through the display set-up) on the Calculate path.
std::optional<NextScreen> load_pattern_or_report(Console& console, SessionState& state);

// Why a file is unusable, as the end of a sentence that starts with its
// name (" cannot be opened."); empty for a usable pattern.
std::string_view unusable_pattern_reason(LoadOutcome outcome);

// The line that tells the user why the named file cannot be plotted; empty
// for a usable pattern. Long names are shortened so the line fits a row.
std::string unusable_pattern_text(const std::string& file_name, LoadOutcome outcome);

// A second line under it that says what to do, or empty when there is none.
std::string unusable_pattern_hint(LoadOutcome outcome);

}  // namespace zentab
