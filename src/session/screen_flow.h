#pragma once

#include <string_view>

namespace zentab {

// The screens that take control for good. A screen returns the next one
// instead of calling it, so nothing builds up however long a run lasts.
enum class ScreenId {
  SetupDisplay,     // display set-up with the mode fallback, then the title screen
  Title,            // title screen and main menu (no set-up)
  CalculatePlot,    // load and plot the default pattern, then the site entry
  DisplayPatterns,  // product screen, then the catalog
  PatternCatalog,   // catalog, load and plot the chosen pattern, then the tower height
  SiteEntry,        // site data entry over the plot (calculate_range)
  TowerHeight,      // tower-height prompt over the plot
  Results,          // coverage results panel
  HeightsTable,
  BeamtiltTable,
  Exit,
};

struct NextScreen {
  ScreenId screen = ScreenId::Exit;
  int exit_status = 0;
  std::string_view reason;  // why the run ends early, for the front end to tell the user
  friend bool operator==(const NextScreen&, const NextScreen&) = default;
};

inline constexpr NextScreen go_to(ScreenId screen) { return {screen, 0, {}}; }
inline constexpr NextScreen exit_with(int status, std::string_view reason = {}) {
  return {ScreenId::Exit, status, reason};
}

}  // namespace zentab
