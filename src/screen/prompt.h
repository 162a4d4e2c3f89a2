#pragma once

// The one way a screen asks for a typed value: the prompt is written at its
// place, the answer read with read_line, and a rejected answer blanked and
// asked again without a message. Each screen keeps only its acceptance rule.

#include <string>
#include <string_view>

#include "screen/console.h"
#include "screen/text_ops.h"

namespace zentab {

struct PromptField {
  Cursor at;              // where the prompt starts
  std::string_view text;  // the prompt
  int blank_column;       // a rejected answer is blanked from this column of the row...
  int blank_width;        // ...over this many columns
};

// Asks until `accept` (the answer text -> std::optional of a value) gives a
// value, and returns it.
template <typename Accept>
auto ask_until_accepted(Console& console, const PromptField& field, Accept accept) {
  for (;;) {
    console.text.locate(field.at.row, field.at.column);
    if (auto accepted = accept(console.keyboard.read_line(field.text))) return *accepted;
    console.text.locate(field.at.row, field.blank_column);
    console.text.print_line(blanks(field.blank_width));
  }
}

}  // namespace zentab
