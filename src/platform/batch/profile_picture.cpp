#include "platform/batch/profile_report.h"

namespace zentab {

bool write_profile_picture(const ProfileReport& report, const std::filesystem::path& output, PictureFormat format) {
  PlotDrawing drawing(DisplayMode::Mode12);
  draw_profile_chart(drawing, report, format == PictureFormat::Svg);
  return write_drawing_file(drawing, output, format);
}

}  // namespace zentab
