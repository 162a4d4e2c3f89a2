#pragma once

// A snapshot as the headless run wrote it, read back from its three files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/display.h"

namespace zentab {

// A pixel rectangle, right and bottom edges excluded.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Snapshot {
  std::vector<std::string> text;    // NAME.txt, one line per text row
  std::vector<std::string> colors;  // NAME.colors, hex digit of each character's colour or '.'
  int width_px = 0;
  int height_px = 0;
  std::vector<Rgb> rgb;             // NAME.png, rows top to bottom

  // Rows and columns from 1; pixels from 0. Out of range throws std::out_of_range.
  Rgb pixel(int x, int y) const;
  char colour_at(int row, int col) const;
  std::string row(int r) const;

  // Whether the text appears on any row.
  bool shows(std::string_view words) const;
  // How many pixels show this colour, in the whole picture or in an area.
  int count(Rgb colour) const;
  int count(Rgb colour, PixelRect area) const;
  // The standard colour number (0 to 15) a pixel shows, or -1 for any other colour.
  int colour_number_at(int x, int y) const;
};

// Which of the 16 standard colours this is, or -1.
int standard_colour_number(Rgb colour);

// Reads NAME.txt, NAME.colors and NAME.png from the directory; absent when
// one of them is missing or unreadable.
std::optional<Snapshot> read_snapshot(const std::filesystem::path& directory, const std::string& name);

}  // namespace zentab
