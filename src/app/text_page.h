#pragma once

#include <span>

#include "screen/console.h"

namespace zentab {

// One line of a fixed page of text.
struct PageLine {
  int row;
  int column;
  const char* text;
};

// Clears the screen, writes the lines in the current colour, and waits for
// any key (consumed, with no further meaning).
void show_text_page(Console& console, std::span<const PageLine> lines);

}  // namespace zentab
