#include "app/text_page.h"

namespace zentab {

void show_text_page(Console& console, std::span<const PageLine> lines) {
  console.text.clear_screen();
  for (const PageLine& line : lines) {
    console.text.locate(line.row, line.column);
    console.text.print_line(line.text);
  }
  console.keyboard.wait_key();
}

}  // namespace zentab
