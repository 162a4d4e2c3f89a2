// The text grid over the graphics screen.
//
// The cursor's column runs from 1 to 81: 81 means "just behind the last
// column", where print_text leaves it after writing column 80. The next
// character written then goes to column 1 of the next row through a line end.
// Every byte of a text is a code page 437 character and is drawn as its glyph;
// no byte is taken as a control code.

#include "screen/text_screen.h"

#include <algorithm>

namespace zentab {

TextScreen::TextScreen(Display& display)
    : display_(display), current_colour_(display.mode().default_foreground) {}

bool TextScreen::set_display_mode(DisplayMode mode) {
  if (!display_.enter_mode(mode)) return false;
  cursor_ = Cursor{};
  current_colour_ = display_.mode().default_foreground;
  return true;
}

// A position outside the grid is the caller's error. It is clamped to the
// nearest cell of the grid (rows 1 to the last row, columns 1 to 80), so that
// nothing is ever written outside the grid and the text lands where it is
// easiest to see.
void TextScreen::locate(int row, int column) {
  cursor_.row = std::clamp(row, 1, display_.mode().rows);
  cursor_.column = std::clamp(column, 1, display_.mode().columns);
}

void TextScreen::print_text(std::string_view text) {
  const int columns = display_.mode().columns;
  // A text that does not fit in the rest of the row starts on a fresh row,
  // unless it already starts at the left edge.
  if (static_cast<long long>(text.size()) > columns + 1 - cursor_.column && cursor_.column != 1) line_end();
  for (char ch : text) {
    if (cursor_.column > columns) line_end();
    put_char(static_cast<std::uint8_t>(ch));
  }
}

void TextScreen::print_line(std::string_view text) {
  print_text(text);
  line_end();
}

void TextScreen::set_colour(int foreground) {
  // Outside 0..15 is the caller's error; keep the colour a drawable number.
  current_colour_ = std::clamp(foreground, 0, 15);
}

void TextScreen::set_colour(int foreground, int background) {
  set_colour(foreground);
  // Display ignores the background outside mode 9.
  display_.set_background(background);
}

void TextScreen::clear_screen() {
  display_.clear();
  cursor_ = Cursor{};
}

// The rows above the last one form the viewport that scrolls; the last row
// never moves, so a line end there scrolls the viewport and leaves the cursor
// at the viewport's bottom row.
void TextScreen::line_end() {
  const int bottom = viewport_bottom_row();
  if (cursor_.row >= bottom) {
    display_.scroll_up(1, bottom);
    cursor_ = Cursor{bottom, 1};
  } else {
    cursor_ = Cursor{cursor_.row + 1, 1};
  }
}

void TextScreen::put_char(std::uint8_t code) {
  display_.put_char(cursor_.row, cursor_.column, code, static_cast<std::uint8_t>(current_colour_));
  ++cursor_.column;
}

}  // namespace zentab
