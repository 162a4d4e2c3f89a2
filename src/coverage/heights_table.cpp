#include "coverage/heights_table.h"

#include <string>
#include <string_view>

#include "coverage/coverage_geometry.h"
#include "coverage/panel_layout.h"
#include "screen/number_format.h"
#include "screen/text_ops.h"

namespace zentab {
namespace {

constexpr std::string_view kHeightPattern = "####";
constexpr std::string_view kDistancePattern = "###.##";
constexpr std::string_view kAboveHorizon = "above horizon";

// The layout is the same in every display mode.
constexpr int kTitleRow = 3;
constexpr int kTitleColumn = 30;
constexpr int kSettingsRow = 5;
constexpr int kSettingsColumn = 12;
constexpr int kHeadingRow = 7;
constexpr int kHeadingColumn = 8;
constexpr int kUnitsRow = 8;
constexpr int kUnitsColumn = 9;
constexpr int kFirstDataRow = 10;

void draw_headings(TextScreen& text, const SessionState& session) {
  const DisplayMode mode = session.display_mode;
  text.locate(kTitleRow, kTitleColumn);
  set_screen_colour(text, mode, kHighlightColour);
  text.print_line("TABLE FOR SELECTED HEIGHTS");

  text.locate(kSettingsRow, kSettingsColumn);
  text.print_text("Vertical beamwidth:");
  text.print_text(format_plain(session.site.beamwidth_deg));
  text.print_text("degrees");
  text.print_text(blanks(10));
  text.print_text("Beamtilt:");
  text.print_text(format_plain(session.site.beamtilt_deg));
  text.print_line("degrees");

  text.locate(kHeadingRow, kHeadingColumn);
  set_screen_colour(text, mode, kTextColour);
  text.print_text("HAAT");
  text.print_text(blanks(5));
  text.print_text("Lower -3 dB point");
  text.print_text(blanks(5));
  text.print_text("Major lobe center");
  text.print_text(blanks(5));
  text.print_line("Upper -3 dB point");

  text.locate(kUnitsRow, kUnitsColumn);
  text.print_text("ft");
  text.print_text(blanks(13));
  text.print_line("--------------------miles----------------------");
}

// One row: height in columns 8-11, lower point 22-27, major lobe 44-49 and the
// upper point from column 63. The upper point counts only when it meets the
// ground before the horizon.
void draw_row(TextScreen& text, const SiteInputs& site, const CoverageResult& coverage) {
  text.print_text(blanks(7));
  text.print_text(format_using(kHeightPattern, site.haat_ft));
  text.print_text(blanks(10));
  text.print_text(format_using(kDistancePattern, coverage.lower_point_mi));
  text.print_text(blanks(16));
  text.print_text(format_using(kDistancePattern, coverage.major_lobe_mi));
  text.print_text(blanks(13));
  text.print_line(upper_point_within_horizon(coverage) ? format_using(kDistancePattern, coverage.upper_point_mi) : std::string(kAboveHorizon));
}

}  // namespace

NextScreen show_heights_table(Console& console, SessionState& session) {
  TextScreen& text = console.text;
  text.clear_screen();
  draw_headings(text, session);

  text.locate(kFirstDataRow, 1);
  for (const float height_ft : kStandardHeightsFt) {
    session.site.haat_ft = height_ft;
    session.coverage = compute_coverage(session.site, session.pi);
    draw_row(text, session.site, session.coverage);
  }

  text.print_line("");
  text.print_text(blanks(30));
  text.print_line("Press any key to continue");
  console.keyboard.wait_key();
  return go_to(ScreenId::SetupDisplay);
}

}  // namespace zentab
