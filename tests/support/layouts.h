#pragma once

// The two screen layouts as the scenario tests meet them: which modes a
// display offers to get each, and the rows that differ between them.

#include <cstddef>
#include <string>
#include <vector>

#include "screen/display_mode.h"

namespace zentab::testing {

struct Layout {
  const char* name;                   // for test names
  std::vector<DisplayMode> offered;   // what the display offers; the program settles on the first
  int panel_offset;                   // rows the panels over the plot sit higher than in mode 12
  int height_px;                      // of the graphics mode in use
  int menu_row;                       // of the title screen
};

inline const Layout kLayouts[] = {
    {"Mode12", {DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2}, 0, 480, 24},
    {"Mode9", {DisplayMode::Mode9, DisplayMode::Mode2}, 2, 350, 21},
};

// `text` followed by blanks up to `width` columns.
inline std::string padded(const std::string& text, std::size_t width = 80) {
  return text + std::string(width - text.size(), ' ');
}

}  // namespace zentab::testing
