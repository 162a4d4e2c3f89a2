#include "app/display_patterns.h"

#include "app/product_screen.h"
#include "pattern/catalog_screen.h"
#include "pattern/unusable_pattern_screen.h"
#include "pattern/pattern_plot.h"

namespace zentab {

NextScreen display_patterns(Console& console, SessionState&) {
  show_product_screen(console);
  return go_to(ScreenId::PatternCatalog);
}

NextScreen plot_chosen_pattern(Console& console, SessionState& session) {
  if (auto left = select_pattern_file(console, session)) return *left;
  if (auto unusable = load_pattern_or_report(console, session)) return *unusable;
  plot_pattern(console, session);
  return go_to(ScreenId::TowerHeight);
}

NextScreen plot_default_pattern(Console& console, SessionState& session) {
  // The plot takes the tilt and the name from the file's name without its folder.
  if (!session.calculate_pattern_file.empty()) {
    session.pattern_file_name = session.calculate_pattern_file.filename().string();
  }
  if (auto unusable = load_pattern_or_report(console, session)) return *unusable;
  plot_pattern(console, session);
  return go_to(ScreenId::SiteEntry);
}

}  // namespace zentab
