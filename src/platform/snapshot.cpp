#include "platform/snapshot.h"

#include <fstream>

#include "platform/png_writer.h"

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

bool write_lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) file << line << '\n';
  file.close();
  return static_cast<bool>(file);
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
    return cell.written ? "0123456789abcdef"[cell.colour & 15] : '.';
  });
}

std::optional<std::filesystem::path> write_snapshot(const Display& display,
                                                    const std::filesystem::path& directory,
                                                    std::string_view name) {
  const std::string stem(name);
  const std::filesystem::path text_path = directory / (stem + ".txt");
  if (!write_lines(text_path, snapshot_text(display))) return text_path;
  const std::filesystem::path colours_path = directory / (stem + ".colors");
  if (!write_lines(colours_path, snapshot_colours(display))) return colours_path;
  const std::filesystem::path png_path = directory / (stem + ".png");
  if (!write_display_png(png_path, display)) {
    return png_path;
  }
  return std::nullopt;
}

}  // namespace zentab
