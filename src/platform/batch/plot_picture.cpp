#include "platform/batch/plot_picture.h"

#include "pattern/pattern_plot.h"
#include "platform/batch/offscreen_screen.h"
#include "platform/batch/svg_recorder.h"
#include "platform/shared/png_writer.h"

namespace zentab {

std::optional<std::string> plot_picture(const PatternSource& source, const PlotRequest& request) {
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

  if (request.format == PictureFormat::Png) return display_png(display);
  if (!recorder.complete()) return std::nullopt;
  return recorder.document();
}

}  // namespace zentab
