#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/display.h"

namespace zentab {

struct Cursor {
  int row = 1;
  int column = 1;
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

// The text grid over the graphics screen: a cursor, a current colour, writing
// with line ends and a scrolling viewport (all rows but the last).
class TextScreen {
 public:
  explicit TextScreen(Display& display);

  // Fails (returns false, display unchanged) when the display lacks the mode.
  bool set_display_mode(DisplayMode mode);
  DisplayMode display_mode() const { return display_.mode().mode; }

  void locate(int row, int column);
  void print_text(std::string_view text);
  void print_line(std::string_view text);
  void set_colour(int foreground);
  void set_colour(int foreground, int background);  // background only in mode 9
  void clear_screen();

  // Performs a line end: next row, or scroll at the viewport's bottom or the last row.
  void line_end();

  Cursor cursor() const { return cursor_; }
  int current_colour() const { return current_colour_; }
  int viewport_bottom_row() const { return display_.mode().rows - 1; }

  Display& display() { return display_; }
  const Display& display() const { return display_; }

 private:
  void put_char(std::uint8_t code);

  Display& display_;
  Cursor cursor_;
  int current_colour_;
};

}  // namespace zentab
