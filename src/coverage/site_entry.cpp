// The site entry panel. Each answer is checked as soon as it is given; a
// rejected one is erased with blanks and asked again, without a message.

#include "coverage/site_entry.h"

#include <optional>
#include <string>
#include <string_view>

#include "coverage/coverage_geometry.h"
#include "coverage/panel_layout.h"
#include "screen/number_parse.h"
#include "screen/prompt.h"

namespace zentab {
namespace {

constexpr std::string_view kHeading = "ENTER ANTENNA SITE DATA";
constexpr std::string_view kHaatPrompt = "Enter the HAAT(ft)-or <ENTER> for table:";
constexpr std::string_view kBeamwidthPrompt = "Enter half power beamwidth (degrees):";
constexpr std::string_view kBeamtiltPrompt = "Enter antenna beamtilt (+/- degrees):";
constexpr std::string_view kTableHint = "Enter T to print table";

// The frame surrounds the cleared text area with about a cell to spare; the
// heading is underlined.
struct EntryPanelLayout {
  FrameCorners inner;
  FrameCorners outer;
  float underline_y;
};
constexpr ByLayout<EntryPanelLayout> kEntryPanel{
    {{{75, 65}, {195, 9}}, {{74, 66}, {196, 8}}, 53},
    {{{75, 75}, {195, 5}}, {{74, 76}, {196, 4}}, 61},
};

// Rows of the 30-row layout; kPanelRowOffset moves them up in the other.
constexpr int kHeadingRow = 5;
constexpr int kHeadingColumn = 42;
constexpr int kHaatRow = 8;
constexpr int kBeamwidthRow = 9;
constexpr int kBeamtiltRow = 10;
constexpr int kHintRow = 12;
constexpr int kHintColumn = 41;
// A rejected beamwidth is erased from the prompt's closing colon (printed
// again with the prompt) over the start of the answer.
constexpr int kBeamwidthEraseColumn = 68;
constexpr int kBeamwidthEraseWidth = 7;
// A rejected beamtilt is erased over the eight columns after the prompt.
constexpr int kBeamtiltEraseColumn = 69;
constexpr int kBeamtiltEraseWidth = 8;

void draw_frame_and_heading(Console& console, DisplayMode mode) {
  const EntryPanelLayout& panel = kEntryPanel[mode];
  draw_double_frame(console.graphics, panel.inner, panel.outer);
  TextScreen& text = console.text;
  clear_panel(text, mode);

  text.locate(kHeadingRow - kPanelRowOffset[mode], kHeadingColumn);
  set_screen_colour(text, mode, kFrameColour);
  text.print_line(kHeading);
  console.graphics.draw_line({103, panel.underline_y}, {160, panel.underline_y});
  set_screen_colour(text, mode, kTextColour);
}

struct HaatAnswer {
  float haat_ft;
  bool asks_for_table;  // the answer was empty
};

std::optional<HaatAnswer> accepted_haat(const std::string& answer) {
  const std::optional<float> haat_ft = parse_single(answer);
  if (!haat_ft) return std::nullopt;
  // Only an empty answer may stand for 0: it asks for the heights table.
  if (!answer.empty() && *haat_ft == 0) return std::nullopt;
  if (*haat_ft > kHighestHaatFt) return std::nullopt;
  return HaatAnswer{*haat_ft, answer.empty()};
}

std::optional<float> accepted_beamwidth(const std::string& answer) {
  const std::optional<float> beamwidth_deg = parse_single(answer);
  if (!beamwidth_deg || *beamwidth_deg == 0) return std::nullopt;
  return beamwidth_deg;
}

std::optional<float> accepted_beamtilt(const std::string& answer) {
  if (answer == "T" || answer == "t") return kBeamtiltTableRequest;
  // Only the lone digit gives a level beam: 0.0, -0 and an empty answer do not.
  if (answer == "0") return 0.0f;
  const std::optional<float> beamtilt_deg = parse_single(answer);
  if (!beamtilt_deg || *beamtilt_deg == 0) return std::nullopt;
  if (*beamtilt_deg > kHighestBeamtiltDeg || *beamtilt_deg < kLowestBeamtiltDeg) return std::nullopt;
  return beamtilt_deg;
}

}  // namespace

SiteRequest enter_site_data(Console& console, SessionState& session) {
  const DisplayMode mode = session.display_mode;
  const int offset = kPanelRowOffset[mode];
  TextScreen& text = console.text;

  draw_frame_and_heading(console, mode);
  // A long rejected answer runs over the frame's right side; it is drawn again.
  const EntryPanelLayout& panel = kEntryPanel[mode];
  const auto redraw_frame = [&] { draw_double_frame(console.graphics, panel.inner, panel.outer); };

  const HaatAnswer haat = ask_until_accepted(
      console, {{kHaatRow - offset, kPanelColumn}, kHaatPrompt, kPanelColumn, kPanelWidth, redraw_frame},
      accepted_haat);
  session.site.haat_ft = haat.haat_ft;

  session.site.beamwidth_deg = ask_until_accepted(
      console, {{kBeamwidthRow - offset, kPanelColumn}, kBeamwidthPrompt, kBeamwidthEraseColumn, kBeamwidthEraseWidth,
                redraw_frame},
      accepted_beamwidth);

  // The hint shows between the beamwidth and the beamtilt prompts, and only
  // when a height was given (an empty or negative one shows none).
  if (session.site.haat_ft > 0) {
    text.locate(kHintRow - offset, kHintColumn);
    set_screen_colour(text, mode, kHighlightColour);
    text.print_line(kTableHint);
    set_screen_colour(text, mode, kTextColour);
  }

  session.site.beamtilt_deg = ask_until_accepted(
      console, {{kBeamtiltRow - offset, kPanelColumn}, kBeamtiltPrompt, kBeamtiltEraseColumn, kBeamtiltEraseWidth,
                redraw_frame},
      accepted_beamtilt);

  if (haat.asks_for_table) return SiteRequest::HeightsTable;
  if (session.site.beamtilt_deg == kBeamtiltTableRequest) return SiteRequest::BeamtiltTable;
  return SiteRequest::Coverage;
}

NextScreen calculate_range(Console& console, SessionState& session) {
  switch (enter_site_data(console, session)) {
    case SiteRequest::HeightsTable: return go_to(ScreenId::HeightsTable);
    case SiteRequest::BeamtiltTable: return go_to(ScreenId::BeamtiltTable);
    case SiteRequest::Coverage: break;
  }
  session.coverage = compute_coverage(session.site, session.pi);
  return go_to(ScreenId::Results);
}

}  // namespace zentab
