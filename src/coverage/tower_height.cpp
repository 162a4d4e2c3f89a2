#include "coverage/tower_height.h"

#include <optional>
#include <string>
#include <string_view>

#include "coverage/coverage_geometry.h"
#include "coverage/panel_layout.h"
#include "screen/number_parse.h"
#include "screen/prompt.h"

namespace zentab {
namespace {

constexpr std::string_view kHeading = "ENTER TOWER HEIGHT FOR INFO ON THIS ANTENNA";
constexpr std::string_view kPrompt = "Height of antenna above terrain:";

// Unlike the cleared rows, heading and prompt have their own rows per layout:
// the prompt moves up three rows in the 25-row layout, not two. The frame's
// lower edges lie a little higher than those of the site entry frame.
struct TowerPanelLayout {
  FrameCorners inner;
  FrameCorners outer;
  int heading_row;
  int prompt_row;
};
constexpr ByLayout<TowerPanelLayout> kTowerPanel{
    {{{75, 65}, {195, 10}}, {{74, 66}, {196, 9}}, 5, 8},
    {{{75, 75}, {195, 8}}, {{74, 76}, {196, 7}}, 3, 5},
};
constexpr int kHeadingColumn = 33;

}  // namespace

NextScreen ask_tower_height(Console& console, SessionState& session) {
  const DisplayMode mode = session.display_mode;
  const TowerPanelLayout& panel = kTowerPanel[mode];
  TextScreen& text = console.text;

  draw_double_frame(console.graphics, panel.inner, panel.outer);
  clear_panel(text, mode);

  text.locate(panel.heading_row, kHeadingColumn);
  set_screen_colour(text, mode, kFrameColour);
  text.print_line(kHeading);
  set_screen_colour(text, mode, kTextColour);

  // Any non-zero height passes: no upper limit here, and a valley site may be negative.
  const auto accepted_height = [](const std::string& answer) -> std::optional<float> {
    const std::optional<float> haat_ft = parse_single(answer);
    if (!haat_ft || *haat_ft == 0) return std::nullopt;
    return haat_ft;
  };
  session.site.haat_ft = ask_until_accepted(
      console, {{panel.prompt_row, kPanelColumn}, kPrompt, kPanelColumn, kPanelWidth,
                [&] { draw_double_frame(console.graphics, panel.inner, panel.outer); }},
      accepted_height);

  session.site.beamwidth_deg = kDisplayedBeamwidthDeg;
  session.site.beamtilt_deg = session.plot_beamtilt;
  session.coverage = compute_coverage(session.site, session.pi);
  return go_to(ScreenId::Results);
}

}  // namespace zentab
