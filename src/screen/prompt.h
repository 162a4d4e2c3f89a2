#pragma once

// The one way a screen asks for a typed value: the prompt is written at its
// place, the answer read with read_line, and a rejected answer blanked and
// asked again without a message. Each screen keeps only its acceptance rule.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/console.h"
#include "screen/text_ops.h"

namespace zentab {

struct PromptField {
  Cursor at;              // where the prompt starts
  std::string_view text;  // the prompt
  int blank_column;       // a rejected answer is blanked from this column of the row...
  int blank_width;        // ...over this many columns
  // Draws again what lies under the row beyond the blanked columns (a frame
  // line), once a long rejected answer that covered it has been erased.
  std::function<void()> redraw_under = {};
};

namespace prompt_detail {

// The cells of the prompt's row after the blanked columns, as they stand.
inline std::vector<TextCell> cells_after_field(const Console& console, const PromptField& field) {
  std::vector<TextCell> cells;
  const int last_column = console.display.mode().columns;
  for (int column = field.blank_column + field.blank_width; column <= last_column; ++column) {
    cells.push_back(console.display.cell(field.at.row, column));
  }
  return cells;
}

// Erases what a rejected answer wrote beyond the blanked columns, so the row
// looks as it did before the answer.
inline void erase_beyond_field(Console& console, const PromptField& field, const std::vector<TextCell>& before) {
  const std::vector<TextCell> after = cells_after_field(console, field);
  std::size_t reach = 0;  // cells from the first one after the field to the last one changed
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] != before[i]) reach = i + 1;
  }
  if (reach == 0) return;
  console.text.locate(field.at.row, field.blank_column + field.blank_width);
  console.text.print_text(blanks(static_cast<int>(reach)));
  if (field.redraw_under) field.redraw_under();
}

}  // namespace prompt_detail

// Asks until `accept` (the answer text -> std::optional of a value) gives a
// value, and returns it.
template <typename Accept>
auto ask_until_accepted(Console& console, const PromptField& field, Accept accept) {
  for (;;) {
    console.text.locate(field.at.row, field.at.column);
    const std::vector<TextCell> before = prompt_detail::cells_after_field(console, field);
    if (auto accepted = accept(console.keyboard.read_line(field.text))) return *accepted;
    console.text.locate(field.at.row, field.blank_column);
    console.text.print_line(blanks(field.blank_width));
    prompt_detail::erase_beyond_field(console, field, before);
  }
}

}  // namespace zentab
