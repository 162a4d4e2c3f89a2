/*
 * Builds plain-line snapshots of the display's text grid. One walk goes over every row and column
 * of the current mode, and a per-cell mapping turns each cell into one character. The text
 * snapshot and the colour snapshot share that walk and differ only in the mapping they pass.
 */
#include "screen/text_dump.h"

namespace zentab {
namespace {

template <typename CellToChar>
std::vector<std::string> text_layer(const Display& display, CellToChar to_char) {
  const ModeInfo& mode = display.mode();
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(mode.rows));
  for (int row = 1; row <= mode.rows; ++row) {
    std::string line;
    line.reserve(static_cast<std::size_t>(mode.columns));
    for (int column = 1; column <= mode.columns; ++column) {
      line.push_back(to_char(display.cell(row, column)));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::vector<std::string> snapshot_text(const Display& display) {
  return text_layer(display, [](const TextCell& cell) {
    if (!cell.written) return ' ';
    return cell.code >= 32 && cell.code <= 126 ? static_cast<char>(cell.code) : '?';
  });
}

std::vector<std::string> snapshot_colours(const Display& display) {
  return text_layer(display, [](const TextCell& cell) {
    // Masking with 15 keeps the index inside the 16-digit table, so colour 27 shows as 'b'.
    return cell.written ? "0123456789abcdef"[cell.colour & 15] : '.';
  });
}

}  // namespace zentab
