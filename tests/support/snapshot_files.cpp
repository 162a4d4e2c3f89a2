#include "support/snapshot_files.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "support/png_reader.h"

namespace zentab {
namespace {

std::optional<std::vector<std::string>> read_lines(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

[[noreturn]] void outside(const std::string& what) {
  throw std::out_of_range("snapshot: " + what + " is outside the snapshot");
}

}  // namespace

Rgb Snapshot::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_px || y >= height_px) {
    outside("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")");
  }
  return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px) +
             static_cast<std::size_t>(x)];
}

char Snapshot::colour_at(int row, int col) const {
  if (row < 1 || static_cast<std::size_t>(row) > colors.size() || col < 1 ||
      static_cast<std::size_t>(col) > colors[static_cast<std::size_t>(row) - 1].size()) {
    outside("cell (" + std::to_string(row) + ", " + std::to_string(col) + ")");
  }
  return colors[static_cast<std::size_t>(row) - 1][static_cast<std::size_t>(col) - 1];
}

std::string Snapshot::row(int r) const {
  if (r < 1 || static_cast<std::size_t>(r) > text.size()) outside("row " + std::to_string(r));
  return text[static_cast<std::size_t>(r) - 1];
}

bool Snapshot::shows(std::string_view words) const {
  return std::any_of(text.begin(), text.end(), [words](const std::string& line) {
    return line.find(words) != std::string::npos;
  });
}

int Snapshot::count(Rgb colour) const { return count(colour, PixelRect{0, 0, width_px, height_px}); }

int Snapshot::count(Rgb colour, PixelRect area) const {
  int found = 0;
  for (int y = std::max(area.y0, 0); y < std::min(area.y1, height_px); ++y) {
    for (int x = std::max(area.x0, 0); x < std::min(area.x1, width_px); ++x) {
      if (pixel(x, y) == colour) ++found;
    }
  }
  return found;
}

int Snapshot::colour_number_at(int x, int y) const { return standard_colour_number(pixel(x, y)); }

int standard_colour_number(Rgb colour) {
  for (int number = 0; number < 16; ++number) {
    if (standard_colour(number) == colour) return number;
  }
  return -1;
}

std::optional<Snapshot> read_snapshot(const std::filesystem::path& directory, const std::string& name) {
  auto text = read_lines(directory / (name + ".txt"));
  auto colors = read_lines(directory / (name + ".colors"));
  auto image = read_png(directory / (name + ".png"));
  if (!text || !colors || !image) return std::nullopt;
  Snapshot snapshot;
  snapshot.text = std::move(*text);
  snapshot.colors = std::move(*colors);
  snapshot.width_px = image->width_px;
  snapshot.height_px = image->height_px;
  snapshot.rgb = std::move(image->pixels);
  return snapshot;
}

}  // namespace zentab
