#pragma once

// The pattern plot of a file as a picture: the program's own plot drawn into
// memory in the chosen mode, written as a PNG of the mode's pixels or as the
// same drawing in SVG.

#include <optional>
#include <string>

#include "platform/batch/pattern_source.h"
#include "platform/batch/plot_drawing.h"
#include "screen/display_mode.h"

namespace zentab {

enum class PictureFormat { Png, Svg };

struct PlotRequest {
  DisplayMode mode = DisplayMode::Mode12;
  bool calculate = false;  // as Calculate range draws it, else as Display patterns
  PictureFormat format = PictureFormat::Png;
};

// The tilt and the name on the plot come from the source: for the program's
// own files from the file's name without its folder, as if the file lay in
// the current folder. Returns the picture file's bytes, or nothing when the
// drawing cannot be recorded in the format.
std::optional<std::string> plot_picture(const PatternSource& source, const PlotRequest& request);

// A drawing made in memory as a PNG of its display's pixels or as its SVG
// (nothing when it kept none).
std::optional<std::string> drawing_picture(const PlotDrawing& drawing, PictureFormat format);

}  // namespace zentab
