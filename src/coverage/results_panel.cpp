#include "coverage/results_panel.h"

#include <string>
#include <string_view>

#include "coverage/panel_layout.h"
#include "screen/number_format.h"
#include "screen/text_ops.h"

namespace zentab {
namespace {

// Rows of the 30-row layout; kPanelRowOffset moves them up in the other.
constexpr int kHaatRow = 4;
constexpr int kBeamwidthRow = 5;
constexpr int kBeamtiltRow = 6;
constexpr int kRadioHorizonRow = 7;
constexpr int kLowerPointRow = 8;
constexpr int kLobeAngleRow = 9;
constexpr int kLobeAboveRow = 10;
constexpr int kLobeHitsRow = 11;
constexpr int kUpperPointRow = 12;
constexpr int kKeyRow = 13;
constexpr int kKeyColumn = 38;

constexpr std::string_view kMilesOut = " miles out";
constexpr std::string_view kKeyLine = "(R)ecalculate   or   (M)ain menu";

// Which of the mutually exclusive major-lobe lines applies.
enum class LobeLine { AngleToHorizon, AboveHorizon, Hits };

LobeLine lobe_line(const SiteInputs& site, const CoverageResult& coverage) {
  if (site.beamtilt_deg > 0) return LobeLine::AboveHorizon;
  // A level beam (negative zero included) always reaches the horizon exactly.
  if (site.beamtilt_deg == 0) return LobeLine::AngleToHorizon;
  return coverage.major_lobe_mi > coverage.radio_horizon_mi ? LobeLine::AboveHorizon : LobeLine::Hits;
}

class PanelWriter {
 public:
  PanelWriter(TextScreen& text, DisplayMode mode) : text_(text), offset_(kPanelRowOffset[mode]) {}

  void line(int row, std::string_view label, std::string_view value, std::string_view ending) {
    text_.locate(row - offset_, kPanelColumn);
    text_.print_text(label);
    text_.print_text(value);
    text_.print_line(ending);
  }

 private:
  TextScreen& text_;
  int offset_;
};

void draw_results(TextScreen& text, const SessionState& session) {
  const DisplayMode mode = session.display_mode;
  const SiteInputs& site = session.site;
  const CoverageResult& coverage = session.coverage;
  const std::string& pattern = session.result_pattern;

  clear_panel(text, mode);
  PanelWriter panel(text, mode);
  // The echo keeps the colour left by the entry or the tower-height prompt.
  panel.line(kHaatRow, "For:               HAAT=", format_plain(site.haat_ft), "ft");
  panel.line(kBeamwidthRow, "     Vertical Beamwidth=", format_plain(site.beamwidth_deg), "degrees");
  panel.line(kBeamtiltRow, "               Beamtilt=", format_plain(site.beamtilt_deg), "degrees");

  set_screen_colour(text, mode, kHighlightColour);
  panel.line(kRadioHorizonRow, "Radio Horizon:", format_using(pattern, coverage.radio_horizon_mi), kMilesOut);
  panel.line(kLowerPointRow, "Lower half power point hits", format_using(pattern, coverage.lower_point_mi),
             kMilesOut);
  switch (lobe_line(site, coverage)) {
    case LobeLine::AngleToHorizon:
      panel.line(kLobeAngleRow, "Angle of major lobe to horizon", format_using(pattern, coverage.lobe_to_horizon_deg),
                 " degrees");
      break;
    case LobeLine::AboveHorizon:
      panel.line(kLobeAboveRow, "Major lobe is above the horizon", "", "");
      break;
    case LobeLine::Hits:
      panel.line(kLobeHitsRow, "Major lobe hits", format_using(pattern, coverage.major_lobe_mi), kMilesOut);
      if (upper_point_within_horizon(coverage)) {
        panel.line(kUpperPointRow, "Upper half power point hits", format_using(pattern, coverage.upper_point_mi),
                   kMilesOut);
      }
      break;
  }

  text.locate(kKeyRow - kPanelRowOffset[mode], kKeyColumn);
  set_screen_colour(text, mode, kTextColour);
  text.print_line(kKeyLine);
}

}  // namespace

NextScreen show_coverage_results(Console& console, SessionState& session) {
  draw_results(console.text, session);
  for (;;) {
    // Whole-key comparison: keys without a character code (Insert is code 0
    // and "R") never match a letter.
    const std::string key = upper_case(console.keyboard.wait_key());
    if (key == char_text(kEscape)) {
      console.text.clear_screen();
      return exit_with(0);
    }
    if (key == "R") {
      return go_to(session.app_mode == AppMode::Display ? ScreenId::TowerHeight : ScreenId::SiteEntry);
    }
    if (key == "M") return go_to(ScreenId::SetupDisplay);
  }
}

}  // namespace zentab
