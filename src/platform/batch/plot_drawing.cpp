#include "platform/batch/plot_drawing.h"

#include "pattern/pattern_plot.h"
#include "platform/batch/svg_recorder.h"

namespace zentab {

void draw_source_plot(PlotDrawing& drawing, const PatternSource& source, bool calculate, bool keep_svg,
                      std::optional<float> ray_tilt_deg) {
  SessionState& session = *drawing.screen.session;
  session.app_mode = calculate ? AppMode::Calculate : AppMode::Display;
  session.pattern_file_name = source.file_name;
  session.pattern = *source.data;
  session.stated_beamtilt = ray_tilt_deg ? ray_tilt_deg : source.stated_tilt_deg;

  Display& display = drawing.screen.console->display;
  SvgRecorder recorder(display);
  if (keep_svg) display.set_recorder(&recorder);
  plot_pattern(*drawing.screen.console, session);
  display.set_recorder(nullptr);
  if (keep_svg && recorder.complete()) drawing.svg = recorder.document();
}

}  // namespace zentab
