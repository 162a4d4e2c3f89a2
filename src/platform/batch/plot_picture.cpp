#include "platform/batch/plot_picture.h"

#include <fstream>

#include "platform/batch/plot_drawing.h"
#include "platform/shared/output_file.h"
#include "platform/shared/png_writer.h"

namespace zentab {

bool write_plot_picture(const PatternSource& source, const PlotRequest& request) {
  PlotDrawing drawing(request.mode);
  draw_source_plot(drawing, source, request.calculate, request.format == PictureFormat::Svg);
  return write_drawing_file(drawing, request.output, request.format);
}

bool write_drawing_file(const PlotDrawing& drawing, const std::filesystem::path& output, PictureFormat format) {
  return write_whole_file(output, [&](const std::filesystem::path& temporary) {
    if (format == PictureFormat::Png) return write_display_png(temporary, drawing.screen.console->display);
    if (!drawing.svg) return false;
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << *drawing.svg;
    file.close();
    return static_cast<bool>(file);
  });
}

}  // namespace zentab
