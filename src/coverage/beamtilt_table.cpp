#include "coverage/beamtilt_table.h"

#include <string>
#include <string_view>

#include "coverage/coverage_geometry.h"
#include "coverage/panel_layout.h"
#include "screen/number_format.h"
#include "screen/number_parse.h"
#include "screen/text_ops.h"

namespace zentab {
namespace {

constexpr std::string_view kDistancePattern = "###.##";

constexpr int kTitleRow = 1;
constexpr int kTitleColumn = 23;
constexpr int kSettingsRow = 2;
constexpr int kSettingsColumn = 12;
constexpr int kHeadingRow = 3;
constexpr int kHeadingColumn = 8;
constexpr int kFirstDataRow = 5;
constexpr int kBeamtiltColumn = 10;
constexpr int kLowerPointColumn = 22;
constexpr int kMajorLobeColumn = 42;
constexpr int kUpperNumberColumn = 59;
constexpr int kUpperTextColumn = 56;
// The 25-row layout has room down to row 21 only: tilts 0 to -8.
constexpr ByLayout<int> kTiltsShown{kBeamtiltTableSteps, 17};

void draw_headings(TextScreen& text, const SessionState& session) {
  const DisplayMode mode = session.display_mode;
  text.clear_screen();
  set_screen_colour(text, mode, kHighlightColour);
  text.locate(kTitleRow, kTitleColumn);
  text.print_line("DISTANCE TABLE FOR SELECTED BEAMTILTS");

  text.locate(kSettingsRow, kSettingsColumn);
  text.print_text("HAAT =");
  text.print_text(format_plain(session.site.haat_ft));
  text.print_text("ft");
  text.print_text(blanks(15));
  text.print_text("Vertical beamwidth =");
  text.print_text(format_plain(session.site.beamwidth_deg));
  text.print_line("degrees");

  text.locate(kHeadingRow, kHeadingColumn);
  set_screen_colour(text, mode, kTextColour);
  text.print_text("Beamtilt");
  text.print_text(blanks(3));
  text.print_text("Lower -3 dB (mi)");
  text.print_text(blanks(3));
  text.print_text("Major lobe (mi)");
  text.print_text(blanks(3));
  text.print_line("Upper -3dB (mi)");
}

// One row. Unlike the other screens this table shows every upper point that
// meets the ground, however far beyond the horizon. A number leaves the row
// open; the text "above horizon" ends it.
void draw_row(TextScreen& text, int row, const SiteInputs& site, const CoverageResult& coverage) {
  text.locate(row, kBeamtiltColumn);
  text.print_text(format_plain(site.beamtilt_deg));
  text.locate(row, kLowerPointColumn);
  text.print_text(format_using(kDistancePattern, coverage.lower_point_mi));
  text.locate(row, kMajorLobeColumn);
  text.print_text(format_using(kDistancePattern, coverage.major_lobe_mi));

  std::string upper_text = number_text(coverage.upper_point_mi);
  if (coverage.upper_point_ft == kAboveHorizonFt) upper_text = "above horizon";
  text.locate(row, kUpperNumberColumn);
  if (parse_number(upper_text).value > 0) {
    text.print_text(format_using(kDistancePattern, coverage.upper_point_mi));
  } else {
    text.locate(row, kUpperTextColumn);
    text.print_line(upper_text);
  }
}

}  // namespace

NextScreen show_beamtilt_table(Console& console, SessionState& session) {
  TextScreen& text = console.text;
  const DisplayMode mode = session.display_mode;
  draw_headings(text, session);

  const int tilts_shown = kTiltsShown[mode];
  for (int tilt = 0; tilt < tilts_shown; ++tilt) {
    // The first tilt is a negative zero: it prints as " 0" and is level.
    session.site.beamtilt_deg = beamtilt_table_tilt(tilt);
    session.coverage = compute_coverage(session.site, session.pi);
    draw_row(text, kFirstDataRow + tilt, session.site, session.coverage);
  }
  const bool complete = tilts_shown == kBeamtiltTableSteps;

  if (complete) set_screen_colour(text, mode, kHighlightColour);
  // Ends a row left open by a number, or leaves an empty row after a text.
  text.print_line("");
  text.print_text(blanks(30));
  text.print_text("Press any key to continue");
  set_screen_colour(text, mode, kTextColour);
  console.keyboard.wait_key();
  return go_to(ScreenId::SetupDisplay);
}

}  // namespace zentab
