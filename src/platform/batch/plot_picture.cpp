#include "platform/batch/plot_picture.h"

#include "platform/shared/png_writer.h"

namespace zentab {

std::optional<std::string> plot_picture(const PatternSource& source, const PlotRequest& request) {
  PlotDrawing drawing(request.mode);
  draw_source_plot(drawing, source, request.calculate, request.format == PictureFormat::Svg);
  return drawing_picture(drawing, request.format);
}

std::optional<std::string> drawing_picture(const PlotDrawing& drawing, PictureFormat format) {
  if (format == PictureFormat::Png) return display_png(drawing.screen.console->display);
  return drawing.svg;
}

}  // namespace zentab
