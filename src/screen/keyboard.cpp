// Key polling, line entry and the pause, on top of the platform's backend.
//
// Line entry edits one row: the echo starts where the prompt left the cursor
// and never goes past column 80, so an entry is at most as long as the rest
// of that row (a prompt that fills the row moves the echo to the next row
// first). Besides the editing keys Backspace, Delete, Left, Right, Home, End
// and Insert, Escape empties the entry. Other keys without a character and
// control characters are ignored.

#include "screen/keyboard.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace zentab {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The entry a typed line gives, or nothing when the line must be typed again
// because more than blanks follows the entry.
std::optional<std::string> take_entry(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && is_blank(line[at])) ++at;
  std::string entry;
  std::string_view rest;
  if (at < line.size() && line[at] == '"') {
    const std::size_t close = line.find('"', at + 1);
    if (close == std::string_view::npos) {
      entry = line.substr(at + 1);
    } else {
      entry = line.substr(at + 1, close - at - 1);
      rest = line.substr(close + 1);
    }
  } else {
    const std::size_t comma = line.find(',', at);
    if (comma == std::string_view::npos) {
      entry = line.substr(at);
    } else {
      entry = line.substr(at, comma - at);
      rest = line.substr(comma);
    }
    while (!entry.empty() && entry.back() == ' ') entry.pop_back();
  }
  if (!std::all_of(rest.begin(), rest.end(), is_blank)) return std::nullopt;
  return entry;
}

}  // namespace

Keyboard::Keyboard(Backend& backend, TextScreen& screen) : backend_(backend), screen_(screen) {}

std::string Keyboard::poll_key() {
  backend_.reading_key(screen_.display());
  if (std::optional<std::string> key = backend_.take_key()) return *key;
  backend_.idle(screen_.display());
  return {};
}

std::string Keyboard::wait_key() {
  for (;;) {
    std::string key = poll_key();
    if (!key.empty()) return key;
  }
}

std::string Keyboard::read_line(std::string_view prompt) {
  for (;;) {
    screen_.print_text(prompt);
    const std::string line = edit_line();
    screen_.line_end();
    if (std::optional<std::string> entry = take_entry(line)) return *entry;
    screen_.print_line("Redo from start");
  }
}

// A negative count is taken as 0: wait for a key press only.
void Keyboard::wait_seconds(int seconds) { backend_.pause(screen_.display(), std::max(seconds, 0)); }

std::string Keyboard::edit_line() {
  const int columns = screen_.display().mode().columns;
  if (screen_.cursor().column > columns) screen_.line_end();
  const Cursor start = screen_.cursor();
  const std::size_t longest = static_cast<std::size_t>(columns + 1 - start.column);

  std::string line;
  std::size_t shown = 0;  // characters on the screen from `start`
  std::size_t at = 0;     // editing position within the line
  bool inserting = true;

  // The backend learns where typing goes after every key, and that the entry
  // is over however edit_line is left (a closed window throws).
  auto show_caret = [&] {
    backend_.set_entry_caret(EntryCaret{start.row, start.column + static_cast<int>(std::min(at, longest - 1)),
                                        inserting, screen_.current_colour()});
  };
  struct CaretHider {
    Backend& backend;
    ~CaretHider() { backend.set_entry_caret(std::nullopt); }
  } hider{backend_};

  // Writes the line from `from` on and blanks what is left of a longer one.
  auto redraw = [&](std::size_t from) {
    screen_.locate(start.row, start.column + static_cast<int>(from));
    screen_.print_text(std::string_view(line).substr(std::min(from, line.size())));
    if (shown > line.size()) {
      screen_.locate(start.row, start.column + static_cast<int>(line.size()));
      screen_.print_text(std::string(shown - line.size(), ' '));
    }
    shown = line.size();
    screen_.locate(start.row, start.column + static_cast<int>(std::min(at, longest - 1)));
  };

  for (;;) {
    show_caret();
    const std::string key = wait_key();
    if (const std::optional<int> scan_code = scan_code_of(key)) {
      switch (*scan_code) {
        case scan::kLeft:
          if (at > 0) --at;
          break;
        case scan::kRight:
          if (at < line.size()) ++at;
          break;
        case scan::kHome:
          at = 0;
          break;
        case scan::kEnd:
          at = line.size();
          break;
        case scan::kInsert:
          inserting = !inserting;
          break;
        case scan::kDelete:
          if (at < line.size()) {
            line.erase(at, 1);
            redraw(at);
          }
          break;
        default:
          break;
      }
      continue;
    }
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c == kEnter) {
      // The line end that follows starts from the end of the typed line.
      screen_.locate(start.row, start.column + static_cast<int>(std::min(line.size(), longest - 1)));
      return line;
    }
    if (c == kBackspace) {
      if (at > 0) {
        line.erase(--at, 1);
        redraw(at);
      }
    } else if (c == kEscape) {
      line.clear();
      at = 0;
      redraw(0);
    } else if (static_cast<unsigned char>(c) >= 32) {
      if (!inserting && at < line.size()) {
        line[at] = c;
        redraw(at++);
      } else if (line.size() < longest) {
        line.insert(at, 1, c);
        redraw(at++);
      }
    }
  }
}

}  // namespace zentab
