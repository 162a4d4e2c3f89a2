// The pattern plot is drawn in a fixed order, and the order matters: later
// items overdraw earlier ones (the site lines cross the outline, the rays and
// the dipole reference cross the site lines, text cells blank what lies under
// them, and the ring is drawn over the footer's "c").
//
// Every named intermediate of the geometry (r, theta, x, y, f) is a float:
// each is worked out in double precision and rounded when it is stored, and
// the later steps use the rounded value, as the numbers of the system are kept.

#include "pattern/pattern_plot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "session/session_state.h"
#include "pattern/plot_footer.h"
#include "screen/console.h"
#include "screen/number_format.h"
#include "screen/screen_colours.h"

namespace zentab {
namespace {

// The plot's world: the antenna at the origin on the left edge, half-way up.
constexpr float kWindowLeft = 0;
constexpr float kWindowTop = 80;
constexpr float kWindowRight = 200;
constexpr float kWindowBottom = -80;

// Polar scale: 0 dB on this radius, 2 world units per dB, so 40 dB falls on the antenna.
constexpr double kZeroDbRadius = 80;
constexpr double kUnitsPerDb = 2;

constexpr int kDipolePoints = 361;

constexpr int kBackgroundColour = 0;
constexpr int kOutlineColour = 14;
constexpr int kDipoleColour = 12;
constexpr int kKeepColour = -1;  // the item uses the colour already current

struct PlacedText {
  std::string_view text;
  ByLayout<int> row;
  int column;
  int colour;  // set just before the text (16-colour modes only), or kKeepColour
};

struct SiteLine {
  WorldPoint from;
  WorldPoint to;
  int colour;
};

constexpr SiteLine kSiteLines[] = {
    {{0, 0}, {200, 0}, 4},       // horizon
    {{0, -65}, {200, -65}, 10},  // terrain
    {{0, 0}, {0, -65}, 11},      // tower
};

// From top to bottom they name the rays at t + 3, t and t - 3; their rows
// suit the tilt of the default pattern, the only one plotted with labels.
constexpr PlacedText kBeamLabels[] = {
    {"-3 dB", {17, 14}, 75, kKeepColour},
    {"Major", {19, 16}, 75, kKeepColour},
    {"-3 dB", {21, 19}, 75, kKeepColour},
};

constexpr PlacedText kLegend[] = {
    {"Dipole Reference", {22, 18}, 23, 4},
    {"Horizon line", {16, 13}, 65, kKeepColour},
    {"Terrain level", {27, 23}, 65, 10},
    {"Tower height (HAAT)", {27, 22}, 2, 11},
};

// The three rays, relative to the beamtilt: the lower -3 dB ray, the major
// lobe and the upper -3 dB ray.
constexpr float kRaySteps[] = {-3, 0, 3};
constexpr const char* kRayCommand = "R640";  // a ray 640 pixels long: past any screen edge

// The ring round the footer's "c", as fractions of the start-up window's
// half-width and half-height; its centre falls on that character's cell.
constexpr double kRingCentreX = 1.774;
constexpr ByLayout<double> kRingCentreY{-0.905, -0.887};
constexpr double kRingRadius = 0.025;

// The file name in the upper right corner fits the 30-row layout only.
constexpr ByLayout<bool> kShowsFileName{true, false};
// With the start-up window's half-width of 105 the ring's centre lies in the
// footer's copyright column (pixel x = 186.27 x 639 / 200, 8 pixels a column).
static_assert(static_cast<int>(kRingCentreX * 105 * 639 / 200 / 8) + 1 == kCopyrightMarkColumn);

// The screen as the plot uses it: colours are set only in the 16-colour
// modes, and rows follow the layout of the mode.
class PlotScreen {
 public:
  PlotScreen(Console& console, const SessionState& session)
      : text(console.text),
        graphics(console.graphics),
        mode_(session.display_mode) {}

  template <typename T>
  const T& in_layout(const ByLayout<T>& values) const { return values[mode_]; }

  void set_colour(int colour) {
    if (colour != kKeepColour) set_screen_colour(text, mode_, colour);
  }

  void print_line_at(const PlacedText& item) {
    set_colour(item.colour);
    text.locate(in_layout(item.row), item.column);
    text.print_line(item.text);
  }

  TextScreen& text;
  GraphicsSurface& graphics;

 private:
  DisplayMode mode_;
};

float to_radians(double degrees, float pi) { return static_cast<float>(degrees * pi / 180.0); }

// Returns the radius of the last sample drawn (0 when there was none); a
// plane the plot does not know leaves it in force for the dipole reference.
float draw_outline(GraphicsSurface& graphics, const PatternData& pattern, float offset_deg, float pi) {
  float r = 0;
  const int last = std::min(pattern.last_index, kPatternSlots - 1);
  for (int i = 0; i <= last; ++i) {
    const float angle_deg = pattern.angles[i];
    r = static_cast<float>(kZeroDbRadius - static_cast<double>(pattern.levels[i]) * kUnitsPerDb);
    const float theta = to_radians(static_cast<double>(angle_deg) + offset_deg, pi);
    const float x = static_cast<float>(std::sin(static_cast<double>(theta)) * r);
    const float y = static_cast<float>(std::cos(static_cast<double>(theta)) * r);
    // A sample at exactly 0 degrees starts a new trace: a point in the
    // background colour only moves the pen there.
    if (angle_deg == 0) graphics.plot_point({x, y}, kBackgroundColour);
    graphics.draw_line_to({x, y}, kOutlineColour);
  }
  return r;
}

void draw_site_lines(GraphicsSurface& graphics) {
  for (const SiteLine& line : kSiteLines) graphics.draw_line(line.from, line.to, line.colour);
}

void draw_beam_labels(PlotScreen& screen) {
  for (const PlacedText& label : kBeamLabels) {
    screen.text.locate(screen.in_layout(label.row), label.column);
    screen.text.print_text(label.text);
  }
}

void draw_legend(PlotScreen& screen) {
  for (const PlacedText& item : kLegend) screen.print_line_at(item);
  screen.set_colour(kTextColour);
}

void draw_beam_rays(GraphicsSurface& graphics, float beamtilt_deg) {
  for (const float step : kRaySteps) {
    // The turtle reads the ray angle from this variable when the command runs.
    const float ray_angle_deg = beamtilt_deg + step;
    graphics.turtle_draw("TA=" + graphics.turtle_reference(ray_angle_deg));
    graphics.plot_point({0, 0});
    graphics.turtle_draw(kRayCommand);
  }
}

// `r` is the radius of the last outline sample; for a plane that is neither
// "V" nor "H" every point of the reference keeps it, giving a circle.
void draw_dipole_reference(GraphicsSurface& graphics, const PatternData& pattern, float pi, float r) {
  const double peak_radius = kZeroDbRadius - kUnitsPerDb * static_cast<double>(pattern.gain_dbd);
  for (int d = 0; d < kDipolePoints; ++d) {
    const float rho = to_radians(d, pi);
    const float f = static_cast<float>(std::pow(std::fabs(std::sin(static_cast<double>(rho))), 0.5));
    if (pattern.plane == "V") {
      r = static_cast<float>(peak_radius * f);
    } else if (pattern.plane == "H") {
      r = static_cast<float>(peak_radius);
    }
    const float x = static_cast<float>(std::sin(static_cast<double>(rho)) * r);
    const float y = static_cast<float>(std::cos(static_cast<double>(rho)) * r);
    if (d == 0) {
      graphics.plot_point({x, y});
    } else {
      graphics.draw_line_to({x, y}, kDipoleColour);
    }
  }
}

void draw_header(TextScreen& text, const PatternData& pattern) {
  text.locate(1, 1);
  text.print_line("-Model: " + pattern.model_text);
  text.locate(2, 1);
  text.print_line(" " + pattern.description_text);
  text.locate(3, 1);
  text.print_text("-Freqency:");
  text.print_text(format_plain(pattern.frequency_mhz));
  // A maker's range shows both ends: "806 - 896 MHz".
  if (pattern.frequency_max_mhz != 0) text.print_text("-" + format_plain(pattern.frequency_max_mhz));
  text.print_line("MHz");
  text.locate(4, 1);
  text.print_text("-Gain (dBd):");
  text.print_line(format_plain(pattern.gain_dbd));
  if (pattern.plane == "V") {
    text.locate(5, 1);
    text.print_line("-E Plane");
  } else if (pattern.plane == "H") {
    text.locate(5, 1);
    text.print_line("-H Plane");
  }
}

void draw_footer(PlotScreen& screen) {
  // No line end: on the viewport's bottom row it would scroll the plot up.
  screen.text.locate(screen.in_layout(kPlotFooterRow), kPlotFooterColumn);
  screen.text.print_text(kPlotFooterText);
}

void draw_copyright_ring(PlotScreen& screen, const SessionState& session) {
  const double centre_y = screen.in_layout(kRingCentreY);
  const WorldPoint centre{static_cast<float>(kRingCentreX * session.world_half_width),
                          static_cast<float>(centre_y * session.world_half_height)};
  screen.graphics.draw_circle(centre, static_cast<float>(kRingRadius * session.world_half_width));
}

void draw_file_name(TextScreen& text, const std::string& file_name) {
  text.locate(1, 70);
  text.print_line("Diskfile");
  text.locate(2, 68);
  text.print_line(file_name);
}

}  // namespace

float beamtilt_from_file_name(std::string_view file_name) {
  if (file_name.size() < 2) return 0;
  const char tilt = file_name[1];
  if (tilt < '0' || tilt > '9') return 0;
  return -static_cast<float>(tilt - '0');
}

float plane_angle_offset(std::string_view plane, float previous_offset_deg) {
  if (plane == "V") return 90;
  if (plane == "H") return 0;
  return previous_offset_deg;
}

void plot_pattern(Console& console, SessionState& session) {
  PlotScreen screen(console, session);
  const PatternData& pattern = session.pattern;
  const bool display_path = session.app_mode != AppMode::Calculate;

  screen.text.clear_screen();
  screen.graphics.set_window(kWindowLeft, kWindowTop, kWindowRight, kWindowBottom);

  session.plot_angle_offset = plane_angle_offset(pattern.plane, session.plot_angle_offset);
  const float last_radius = draw_outline(screen.graphics, pattern, session.plot_angle_offset, session.pi);

  draw_site_lines(screen.graphics);
  if (!display_path) draw_beam_labels(screen);
  draw_legend(screen);

  session.plot_beamtilt = session.stated_beamtilt.value_or(beamtilt_from_file_name(session.pattern_file_name));
  draw_beam_rays(screen.graphics, session.plot_beamtilt);
  draw_dipole_reference(screen.graphics, pattern, session.pi, last_radius);

  if (display_path) draw_header(screen.text, pattern);
  draw_footer(screen);
  draw_copyright_ring(screen, session);
  if (display_path && screen.in_layout(kShowsFileName)) draw_file_name(screen.text, session.pattern_file_name);
}

}  // namespace zentab
