#include "app/program.h"

#include <memory>

#include "app/display_patterns.h"
#include "app/start_up.h"
#include "app/title_screen.h"
#include "coverage/beamtilt_table.h"
#include "coverage/heights_table.h"
#include "coverage/results_panel.h"
#include "coverage/site_entry.h"
#include "coverage/tower_height.h"
#include "screen/console.h"

namespace zentab {

namespace {

// Runs one screen until it hands control on. Screens never call the screen
// that follows them, so the call depth stays the same however long the run.
NextScreen run_screen(ScreenId screen, Console& console, SessionState& session) {
  switch (screen) {
    case ScreenId::SetupDisplay: return setup_display(console, session);
    case ScreenId::Title: return show_title_screen(console, session);
    case ScreenId::CalculatePlot: return plot_default_pattern(console, session);
    case ScreenId::DisplayPatterns: return display_patterns(console, session);
    case ScreenId::PatternCatalog: return plot_chosen_pattern(console, session);
    case ScreenId::SiteEntry: return calculate_range(console, session);
    case ScreenId::TowerHeight: return ask_tower_height(console, session);
    case ScreenId::Results: return show_coverage_results(console, session);
    case ScreenId::HeightsTable: return show_heights_table(console, session);
    case ScreenId::BeamtiltTable: return show_beamtilt_table(console, session);
    case ScreenId::Exit: break;
  }
  return exit_with(0);
}

}  // namespace

ProgramEnd run_program(Backend& backend, const std::vector<DisplayMode>& offered_modes,
                       const std::filesystem::path& installed_data_dir,
                       const std::filesystem::path& calculate_pattern_file) {
  // The session holds the pattern arrays; keep it off the stack.
  auto console = std::make_unique<Console>(backend, offered_modes);
  auto session = std::make_unique<SessionState>();
  session->installed_data_dir = installed_data_dir;
  session->calculate_pattern_file = calculate_pattern_file;
  try {
    NextScreen next = start_up(*session);
    while (next.screen != ScreenId::Exit) next = run_screen(next.screen, *console, *session);
    backend.program_ended(console->display, next.exit_status);
    return {next.exit_status, next.reason};
  } catch (const RunAborted& aborted) {
    return {aborted.exit_status, {}};
  }
}

}  // namespace zentab
