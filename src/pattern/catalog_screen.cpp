#include "pattern/catalog_screen.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "pattern/data_files.h"
#include "session/session_state.h"
#include "screen/console.h"
#include "screen/number_format.h"
#include "screen/number_parse.h"
#include "screen/screen_colours.h"
#include "screen/text_ops.h"

namespace zentab {
namespace {

constexpr int kHeadingColumn = 25;
constexpr int kPromptColumn = 25;
constexpr int kNoteColour = 12;  // light red: a note about the file, not an entry
constexpr int kNoteGap = 2;      // the note sits one empty row below the listing
// The 18 blanks after the prompt text also wipe an earlier echo up to column 72.
constexpr std::string_view kPrompt = "Select number of desired file:                  ";

// Rounds to the nearest whole number, halves to the even one.
int round_half_even(float value) {
  const float below = std::floor(value);
  const float fraction = value - below;
  int whole = static_cast<int>(below);
  if (fraction > 0.5f || (fraction == 0.5f && whole % 2 != 0)) ++whole;
  return whole;
}

void show_heading(TextScreen& text) {
  const DisplayMode mode = text.display_mode();
  text.clear_screen();
  set_screen_colour(text, mode, kHighlightColour);
  text.locate(catalog_bottom_row(mode), kHeadingColumn);
  text.print_line("DIGITIZED PATTERN FILE CATALOG");
  set_screen_colour(text, mode, kTextColour);
}

// One listing row: number, name, model digits, plane, frequency and, when
// character 2 is a digit from 1 to 9, the downtilt. A row longer than the
// screen is cut at its edge instead of wrapping, so the listing never runs
// into the prompt or scrolls the heading away.
void show_entry(TextScreen& text, int number, const CatalogEntry& entry) {
  std::string row = format_using("##", static_cast<float>(number)) + ". " + entry + " - " + "KRN" +
                    take_middle(entry, 3, 4);
  const std::string plane = take_middle(entry, 7, 1);
  if (plane == "V") row += " Vert ";
  if (plane == "H") row += " Horiz ";
  row += "pattern at " + take_right(entry, 3) + " MHz";

  const std::string tilt = take_middle(entry, 2, 1);
  const ParsedNumber tilt_value = parse_number(tilt);
  const bool shows_tilt = tilt_value.ok() && tilt_value.value > 0;
  if (shows_tilt) row += ", " + tilt + " degrees downtilt";

  text.locate(number, 1);
  const std::string shown = take_left(row, mode_info(text.display_mode()).columns);
  // Only the downtilt text ends its row with a line end.
  if (shows_tilt) {
    text.print_line(shown);
  } else {
    text.print_text(shown);
  }
}

// What is wrong with the catalog file, when something is; empty otherwise.
// Line ends of the wrong kind matter only when they left the list empty.
std::string catalog_note(const CatalogRead& read, int count) {
  std::string reason;
  if (read.open == OpenOutcome::NotRegularFile) reason = kNotRegularFileReason;
  if (read.fault == ReadFault::LineTooLong) reason = kLineTooLongReason;
  if (read.fault == ReadFault::TooLarge) reason = kTooLargeReason;
  if (reason.empty() && read.open == OpenOutcome::Opened && count <= 0 && read.line_feeds_only) {
    reason = std::string(kLineFeedsOnlyReason) + " It needs CR LF.";
  }
  if (reason.empty()) return {};
  return kCatalogFileName + reason;
}

// Lists the entries, and the note under them.
void show_listing(TextScreen& text, const CatalogList& catalog, const std::string& note) {
  const DisplayMode mode = text.display_mode();
  const int rows = catalog_listed_rows(mode) - (note.empty() ? 0 : kNoteGap);
  const int listed = std::min(catalog.count(), rows);
  for (int number = 1; number <= listed; ++number) {
    show_entry(text, number, catalog.entries.at(number));
  }
  if (note.empty()) return;
  set_screen_colour(text, mode, kNoteColour);
  text.locate(std::max(listed, 0) + kNoteGap, 1);
  text.print_text(note);
  set_screen_colour(text, mode, kTextColour);
}

void show_prompt(TextScreen& text) {
  text.locate(catalog_prompt_row(text.display_mode()), kPromptColumn);
  text.print_text(kPrompt);
}

// The entry's slot, or nothing when the entry is refused. The range test
// looks at the value before rounding.
std::optional<int> chosen_slot(const std::string& entry, const CatalogList& catalog) {
  const std::optional<float> parsed = parse_single(entry);
  if (!parsed) return std::nullopt;
  const float choice = *parsed;
  if (choice < 1 || choice > static_cast<float>(catalog.count())) return std::nullopt;
  return round_half_even(choice);
}

}  // namespace

int catalog_bottom_row(DisplayMode mode) { return mode_info(mode).rows; }
int catalog_prompt_row(DisplayMode mode) { return catalog_bottom_row(mode) - 2; }
int catalog_listed_rows(DisplayMode mode) { return catalog_prompt_row(mode) - 1; }

std::optional<NextScreen> select_pattern_file(Console& console, SessionState& state) {
  TextScreen& text = console.text;
  show_heading(text);
  const CatalogRead read = read_catalog_file(find_data_file(kCatalogFileName, state.installed_data_dir), state.catalog);
  show_listing(text, state.catalog, catalog_note(read, state.catalog.count()));

  const int prompt_row = catalog_prompt_row(text.display_mode());
  for (;;) {
    show_prompt(text);
    std::string entry;
    int echo_column = kFirstEchoColumn;
    for (;;) {
      const std::string key = console.keyboard.wait_key();
      if (key == char_text(kEscape)) return go_to(ScreenId::SetupDisplay);
      if (key == char_text(kEnter)) break;
      // A key whose echo would run past the last column is not taken.
      if (echo_column + static_cast<int>(key.size()) - 1 > kLastEchoColumn) continue;
      text.locate(prompt_row, echo_column);
      text.print_line(key);
      entry += key;
      ++echo_column;
    }
    if (const auto slot = chosen_slot(entry, state.catalog)) {
      state.pattern_file_name = state.catalog.entries.at(*slot);
      return std::nullopt;
    }
  }
}

}  // namespace zentab
