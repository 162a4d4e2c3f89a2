#pragma once

// The pattern plot of a file as a picture: the program's own plot drawn into
// memory in the chosen mode, written as a PNG of the mode's pixels or as the
// same drawing in SVG.

#include <filesystem>

#include "platform/batch/pattern_source.h"
#include "screen/display_mode.h"

namespace zentab {

enum class PictureFormat { Png, Svg };

struct PlotRequest {
  DisplayMode mode = DisplayMode::Mode12;
  bool calculate = false;  // as Calculate range draws it, else as Display patterns
  std::filesystem::path output;
  PictureFormat format = PictureFormat::Png;
};

class Display;
class SvgRecorder;

// Writes what the display shows as a PNG of its pixels, or the drawing the
// recorder kept as SVG, whole or not at all.
bool write_display_picture(const Display& display, SvgRecorder& recorder, const std::filesystem::path& output,
                           PictureFormat format);

// The tilt and the name on the plot come from the source: for the program's
// own files from the file's name without its folder, as if the file lay in
// the current folder. Returns false, leaving no file, when the picture
// cannot be written.
bool write_plot_picture(const PatternSource& source, const PlotRequest& request);

}  // namespace zentab
