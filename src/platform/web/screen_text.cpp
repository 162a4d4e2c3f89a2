#include "platform/web/screen_text.h"

namespace zentab {

std::string screen_text(const Display& display) {
  const ModeInfo& mode = display.mode();
  std::string text;
  text.reserve(static_cast<std::size_t>(mode.rows * (mode.columns + 1)));
  for (int row = 1; row <= mode.rows; ++row) {
    for (int column = 1; column <= mode.columns; ++column) {
      const TextCell& cell = display.cell(row, column);
      const bool printable = cell.code >= 32 && cell.code <= 126;
      text.push_back(!cell.written ? ' ' : printable ? static_cast<char>(cell.code) : '?');
    }
    text.push_back('\n');
  }
  return text;
}

}  // namespace zentab
