#pragma once

// The pattern plot of a file as a picture: the program's own plot drawn into
// memory in the chosen mode, written as a PNG of the mode's pixels or as the
// same drawing in SVG.

#include <filesystem>
#include <string>

#include "pattern/pattern_loader.h"
#include "screen/display_mode.h"

namespace zentab {

enum class PictureFormat { Png, Svg };

struct PlotRequest {
  std::filesystem::path pattern_file;
  DisplayMode mode = DisplayMode::Mode12;
  bool calculate = false;  // as Calculate range draws it, else as Display patterns
  std::filesystem::path output;
  PictureFormat format = PictureFormat::Png;
};

struct PlotOutcome {
  LoadOutcome load = LoadOutcome::Usable;
  bool written = false;
};

// The tilt and the name on the plot come from the file's name without its
// folder, as if the file lay in the current folder.
PlotOutcome write_plot_picture(const PlotRequest& request);

}  // namespace zentab
