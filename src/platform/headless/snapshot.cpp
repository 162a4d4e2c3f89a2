#include "platform/headless/snapshot.h"

#include <fstream>

#include "platform/shared/png_writer.h"

namespace zentab {
namespace {

bool write_lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) file << line << '\n';
  file.close();
  return static_cast<bool>(file);
}

}  // namespace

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
