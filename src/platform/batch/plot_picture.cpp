#include "platform/batch/plot_picture.h"

#include <fstream>

#include "pattern/pattern_plot.h"
#include "platform/batch/offscreen_screen.h"
#include "platform/shared/output_file.h"
#include "platform/batch/svg_recorder.h"
#include "platform/shared/png_writer.h"

namespace zentab {

bool write_plot_picture(const PatternSource& source, const PlotRequest& request) {
  OffscreenScreen screen(request.mode);
  SessionState& session = *screen.session;
  session.app_mode = request.calculate ? AppMode::Calculate : AppMode::Display;
  session.pattern_file_name = source.file_name;
  session.pattern = *source.data;
  session.stated_beamtilt = source.stated_tilt_deg;

  Display& display = screen.console->display;
  SvgRecorder recorder(display);
  if (request.format == PictureFormat::Svg) display.set_recorder(&recorder);
  plot_pattern(*screen.console, session);
  display.set_recorder(nullptr);

  return write_display_picture(display, recorder, request.output, request.format);
}

bool write_display_picture(const Display& display, SvgRecorder& recorder, const std::filesystem::path& output,
                           PictureFormat format) {
  return write_whole_file(output, [&](const std::filesystem::path& temporary) {
    if (format == PictureFormat::Png) return write_display_png(temporary, display);
    if (!recorder.complete()) return false;
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << recorder.document();
    file.close();
    return static_cast<bool>(file);
  });
}

}  // namespace zentab
