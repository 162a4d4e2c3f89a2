#include <fstream>

#include "platform/batch/profile_report.h"
#include "platform/shared/output_file.h"
#include "platform/shared/png_writer.h"

namespace zentab {

bool write_profile_picture(const ProfileReport& report, const std::filesystem::path& output, PictureFormat format) {
  PlotDrawing drawing(DisplayMode::Mode12);
  draw_profile_chart(drawing, report, format == PictureFormat::Svg);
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
