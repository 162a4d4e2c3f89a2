#include "platform/batch/profile_report.h"

namespace zentab {

std::optional<std::string> profile_picture(const ProfileReport& report, PictureFormat format) {
  PlotDrawing drawing(DisplayMode::Mode12);
  draw_profile_chart(drawing, report, format == PictureFormat::Svg);
  return drawing_picture(drawing, format);
}

}  // namespace zentab
