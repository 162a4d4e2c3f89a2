#pragma once

// The screen on which the user picks the pattern file to display: the
// catalog's retained lines, each with a description built from fixed
// characters of the name, and a prompt for the number of the wanted entry.

#include <optional>
#include <string>

#include "session/screen_flow.h"
#include "pattern/catalog_reader.h"
#include "screen/display_mode.h"

namespace zentab {

struct Console;
struct SessionState;

// Rows of the catalog screen in the given mode: the heading on the bottom
// row, the prompt two rows above it, the listing on the rows above the prompt.
int catalog_bottom_row(DisplayMode mode);
int catalog_prompt_row(DisplayMode mode);
// How many entries have a listing row. Later entries are not shown, and rows
// are cut at the screen's edge, so no row overlaps the prompt or the heading;
// the numbers of unlisted entries can still be chosen.
int catalog_listed_rows(DisplayMode mode);

// Where the typed keys are echoed: from column 56 on, at most up to column 80.
inline constexpr int kFirstEchoColumn = 56;
inline constexpr int kLastEchoColumn = 80;

// Reads the catalog, lists it and reads the number of an entry. Returns
// nothing once an entry is chosen (pattern_file_name then holds its line);
// after Escape, returns the display set-up that leads to the main menu.
std::optional<NextScreen> select_pattern_file(Console& console, SessionState& state);

}  // namespace zentab
