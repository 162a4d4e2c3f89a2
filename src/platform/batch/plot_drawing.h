#pragma once

// The pattern plot of a source drawn into memory as the program draws it,
// for the batch commands' pictures and the page's planner alike.

#include <optional>
#include <string>

#include "platform/batch/offscreen_screen.h"
#include "platform/batch/pattern_source.h"

namespace zentab {

struct PlotDrawing {
  explicit PlotDrawing(DisplayMode mode) : screen(mode) {}
  OffscreenScreen screen;  // its display holds the picture
  std::optional<std::string> svg;  // kept only when asked for, and only when whole
};

// `calculate`: as Calculate range draws it, else as Display patterns. The
// rays take the source's tilt unless `ray_tilt_deg` gives another.
void draw_source_plot(PlotDrawing& drawing, const PatternSource& source, bool calculate, bool keep_svg,
                      std::optional<float> ray_tilt_deg = std::nullopt);

}  // namespace zentab
