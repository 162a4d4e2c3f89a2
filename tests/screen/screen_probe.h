#pragma once

// Small readers of the display state for the screen tests.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "screen/display.h"
#include "screen/graphics_surface.h"
#include "screen/text_dump.h"
#include "screen/text_screen.h"

namespace zentab::testing {

// The characters of one text row, a blank where nothing was written, with
// trailing blanks removed.
inline std::string row_text(const Display& display, int row) {
  std::string text = snapshot_text(display).at(static_cast<std::size_t>(row - 1));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

// The smallest rectangle holding every pixel whose index is not 0, within the
// given pixel rectangle (the whole screen by default).
inline std::optional<Box> ink_box(const Display& display, int left = 0, int top = 0, int right = -1,
                                  int bottom = -1) {
  if (right < 0) right = display.width_px() - 1;
  if (bottom < 0) bottom = display.height_px() - 1;
  std::optional<Box> box;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (display.pixel(x, y) == 0) continue;
      if (!box) {
        box = Box{x, y, x, y};
      } else {
        box->left = std::min(box->left, x);
        box->top = std::min(box->top, y);
        box->right = std::max(box->right, x);
        box->bottom = std::max(box->bottom, y);
      }
    }
  }
  return box;
}

inline int count_pixels(const Display& display, std::uint8_t index) {
  return static_cast<int>(std::count(display.pixels().begin(), display.pixels().end(), index));
}

// A display offering every graphics mode, with its text grid and drawing
// surface, for tests that draw without a backend.
class DrawingTest : public ::testing::Test {
 protected:
  void enter(DisplayMode mode) { ASSERT_TRUE(screen.set_display_mode(mode)); }
  const PenPosition& pen() const { return display.graphics().pen; }

  Display display{{DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2}};
  TextScreen screen{display};
  GraphicsSurface graphics{screen};
};

}  // namespace zentab::testing
