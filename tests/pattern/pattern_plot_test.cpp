#include "pattern/pattern_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "session/session_state.h"
#include "support/fake_backend.h"
#include "pattern/plot_footer.h"
#include "screen/console.h"
#include "screen/text_dump.h"

namespace zentab {
namespace {

using namespace std::string_literals;

constexpr DisplayMode kAllModes[] = {DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2};

std::string mode_name(DisplayMode mode) { return "mode" + std::to_string(static_cast<int>(mode)); }

PatternData pattern_of(std::string plane, const std::vector<PatternSample>& samples, float gain_dbd = 0) {
  PatternData pattern;
  pattern.plane = std::move(plane);
  pattern.gain_dbd = gain_dbd;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    pattern.angles[i] = samples[i].angle_deg;
    pattern.levels[i] = samples[i].level_db;
  }
  pattern.last_index = static_cast<int>(samples.size()) - 1;
  return pattern;
}

// A vertical-plane outline 20 units round the antenna (level 30): it stays
// clear of everything the tests look at unless a test needs it there.
PatternData small_diamond() {
  return pattern_of("V", {{0, 30}, {90, 30}, {180, 30}, {270, 30}, {360, 30}});
}

struct Px {
  double x = 0;
  double y = 0;
};

// A console in one mode and a session as start-up and the loader leave them.
struct PlotBench {
  explicit PlotBench(DisplayMode mode)
      : console(backend, {DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2}) {
    EXPECT_TRUE(console.text.set_display_mode(mode));
    session.display_mode = mode;
    session.pi = kProgramPi;
    session.world_half_width = 105;
    session.world_half_height = 80;
    session.pattern_file_name = "S6ZENTAB.DAT";
    session.pattern = small_diamond();
  }

  void plot() { plot_pattern(console, session); }

  const Display& display() const { return console.display; }
  int height() const { return display().height_px(); }

  // The plot's window maps x 0..200 onto columns 0..639 and y 80..-80 onto
  // rows 0..H-1, each rounded to the nearest pixel.
  Px to_px(double x, double y) const {
    const double sx = 639.0 / 200.0;
    const double sy = (height() - 1) / 160.0;
    return {std::round(x * sx), std::round((80.0 - y) * sy)};
  }
  int row_of(double y) const { return static_cast<int>(to_px(0, y).y); }

  int pixel(int x, int y) const { return display().pixel(x, y); }
  int pixel(Px p) const { return pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }

  // Whether the pixel or one of its eight neighbours has the palette index:
  // for points inside a line, where the rasterisation may step either way.
  bool lit_near(Px p, int index) const {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (pixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy) == index) return true;
      }
    }
    return false;
  }

  // The palette index a colour number of the program shows as in this mode.
  int ink(int colour) const { return display().map_colour(colour); }

  // The cells' text, a NUL for a cell nothing was written to.
  std::string text_at(int row, int column, std::size_t length) const {
    const auto index = [](int from_1) { return static_cast<std::size_t>(from_1 - 1); };
    std::string text = snapshot_text(display()).at(index(row)).substr(index(column), length);
    const std::string colours = snapshot_colours(display()).at(index(row)).substr(index(column), length);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (colours[i] == '.') text[i] = '\0';
    }
    return text;
  }
  bool written(int row, int column) const { return display().cell(row, column).written; }

  testing::FakeBackend backend;  // no keys: any wait for one ends the test
  Console console;
  SessionState session;
};

Px along(Px from, Px to, double fraction) {
  return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
}

class PlotInEveryMode : public ::testing::TestWithParam<DisplayMode> {};

INSTANTIATE_TEST_SUITE_P(Modes, PlotInEveryMode, ::testing::ValuesIn(kAllModes),
                         [](const auto& info) { return mode_name(info.param); });

TEST_P(PlotInEveryMode, SiteLinesLieOnTheirRowsAndColumnsInTheirColours) {
  PlotBench bench(GetParam());
  bench.session.pattern = pattern_of("V", {});  // no outline at all
  bench.plot();

  for (const double x : {120.0, 150.0}) {
    EXPECT_EQ(bench.pixel(bench.to_px(x, 0)), bench.ink(4)) << "horizon at x " << x;
    EXPECT_EQ(bench.pixel(bench.to_px(x, -65)), bench.ink(10)) << "terrain at x " << x;
    EXPECT_EQ(bench.pixel(bench.to_px(x, 1)), 0) << "only one row of horizon";
  }
  for (const double y : {-30.0, -50.0}) {
    EXPECT_EQ(bench.pixel(bench.to_px(0, y)), bench.ink(11)) << "tower at y " << y;
    EXPECT_EQ(bench.pixel(1, bench.row_of(y)), 0) << "the tower is one column wide";
  }
  EXPECT_EQ(bench.pixel(bench.to_px(0, -66)), 0) << "the tower stops at the terrain";
}

TEST_P(PlotInEveryMode, NoSamplesDrawNoOutlineButEverythingElse) {
  PlotBench bench(GetParam());
  bench.session.pattern = pattern_of("V", {});
  bench.plot();
  if (bench.ink(14) != bench.ink(4)) {
    EXPECT_EQ(std::count(bench.display().pixels().begin(), bench.display().pixels().end(), 14), 0);
  }
  EXPECT_EQ(bench.pixel(bench.to_px(80, 0)), bench.ink(12)) << "dipole reference";
  EXPECT_EQ(bench.session.plot_beamtilt, -6);
}

TEST_P(PlotInEveryMode, LevelZeroLiesOnTheZeroDbRingAndLevelFortyOnTheAntenna) {
  PlotBench bench(GetParam());
  // Straight down at level 0, back to the antenna at level 40, straight up
  // at level 0: two vertical strokes along the left edge that meet at the
  // antenna and reach the bottom and top window edges.
  bench.session.pattern = pattern_of("V", {{0, 20}, {90, 0}, {180, 40}, {270, 0}, {360, 20}});
  bench.plot();

  EXPECT_EQ(bench.pixel(0, bench.height() - 1), bench.ink(14)) << "level 0 at 90 degrees: bottom edge";
  EXPECT_EQ(bench.pixel(0, 0), bench.ink(14)) << "level 0 at 270 degrees: top edge";
  EXPECT_EQ(bench.pixel(0, bench.row_of(-72)), bench.ink(14)) << "stroke up from the bottom edge";
  EXPECT_EQ(bench.pixel(0, bench.row_of(40)), bench.ink(14)) << "stroke up from the antenna";
  EXPECT_EQ(bench.pixel(1, bench.row_of(40)), 0) << "the stroke is vertical: the level-40 sample is at x 0";
}

TEST_P(PlotInEveryMode, OutlineStartsAtTheScreenCentreUnlessTheFirstAngleIsZero) {
  const struct {
    const char* name;
    std::vector<PatternSample> samples;
    bool from_centre;
  } cases[] = {
      {"first angle 300", {{300, 0}, {330, 20}}, true},
      {"first angle 0", {{0, 40}, {300, 0}, {330, 20}}, false},
  };
  for (const auto& c : cases) {
    PlotBench bench(GetParam());
    bench.session.pattern = pattern_of("V", c.samples);
    bench.plot();
    const Px centre{320, static_cast<double>(bench.height() / 2)};
    const Px first_sample = bench.to_px(40, 80 * std::sqrt(3.0) / 2);  // 300 degrees on the 0 dB ring
    EXPECT_EQ(bench.pixel(first_sample), bench.ink(14)) << c.name;
    for (const double fraction : {0.2, 0.5, 0.8}) {
      EXPECT_EQ(bench.lit_near(along(centre, first_sample, fraction), bench.ink(14)), c.from_centre)
          << c.name << ", at " << fraction << " of the way from the centre";
    }
  }
}

TEST_P(PlotInEveryMode, ASampleAtAngleZeroBreaksTheOutline) {
  const struct {
    const char* name;
    float restart_angle;
    bool joined;
  } cases[] = {
      {"angle 0 starts a new trace", 0, false},
      {"angle 360 at the same point continues it", 360, true},
  };
  for (const auto& c : cases) {
    PlotBench bench(GetParam());
    // Horizontal plane: 0 degrees points up. The fourth sample lies on the
    // 0 dB ring straight above the antenna.
    bench.session.pattern =
        pattern_of("H", {{0, 20}, {45, 0}, {135, 0}, {c.restart_angle, 0}, {45, 20}});
    bench.plot();
    const double d = 80 / std::sqrt(2.0);
    const Px before_break = bench.to_px(d, -d);  // the 135-degree sample
    const Px restart = bench.to_px(0, 80);
    const Px after_break = bench.to_px(d / 2, d / 2);
    for (const double fraction : {0.3, 0.5, 0.7}) {
      EXPECT_EQ(bench.lit_near(along(before_break, restart, fraction), bench.ink(14)), c.joined)
          << c.name << ", at " << fraction << " of the gap";
    }
    EXPECT_TRUE(bench.lit_near(along(restart, after_break, 0.5), bench.ink(14)))
        << c.name << ": the outline goes on from the restart point";
  }
}

// Checked in the 16-colour modes, where the reference's colour differs from the horizon's.
TEST(DipoleReference, PeaksGainBelowTheZeroDbRing) {
  const struct {
    const char* plane;
    float gain_dbd;
    double peak_x;  // world x where the reference crosses the horizon
  } cases[] = {{"V", 0, 80}, {"V", 10, 60}, {"H", 0, 80}, {"H", 10, 60}};
  for (const DisplayMode mode : {DisplayMode::Mode12, DisplayMode::Mode9}) {
    for (const auto& c : cases) {
      PlotBench bench(mode);
      bench.session.pattern = small_diamond();
      bench.session.pattern.plane = c.plane;
      bench.session.pattern.gain_dbd = c.gain_dbd;
      bench.plot();
      const std::string label = mode_name(mode) + " " + c.plane + " gain " + std::to_string(c.gain_dbd);
      const Px peak = bench.to_px(c.peak_x, 0);
      EXPECT_EQ(bench.pixel(peak), 12) << label;
      EXPECT_EQ(bench.pixel(static_cast<int>(peak.x) + 1, static_cast<int>(peak.y)), 4)
          << label << ": nothing beyond the peak but the horizon";
      // Half-way up: the vertical-plane lobe is narrowed by the square root
      // of |sin|, the horizontal-plane reference is a circle.
      const double s45 = std::sqrt(0.5);
      const double r45 = c.peak_x * (std::string(c.plane) == "V" ? std::sqrt(s45) : 1.0);
      EXPECT_TRUE(bench.lit_near(bench.to_px(s45 * r45, s45 * r45), 12)) << label << " at 45 degrees";
    }
  }
}

TEST_P(PlotInEveryMode, TheFooterCarriesTheMarkAndTheRingEnclosesIt) {
  PlotBench bench(GetParam());
  bench.plot();
  const bool tall = GetParam() == DisplayMode::Mode12;
  const int footer_row = tall ? 29 : 24;
  const int current = bench.ink(bench.console.text.current_colour());

  EXPECT_EQ(bench.text_at(footer_row, kPlotFooterColumn, kPlotFooterText.size()), kPlotFooterText);
  EXPECT_NE(bench.text_at(footer_row, 1, 80).find("THE HALVARD CO.  c"), std::string::npos);
  EXPECT_EQ(bench.display().cell(footer_row, 75).code, 'c');
  EXPECT_EQ(bench.display().cell(footer_row, 75).colour, current);
  EXPECT_EQ(bench.display().cell(footer_row, 74).code, ' ');
  EXPECT_EQ(bench.display().cell(footer_row, 76).code, ' ');
  // Written without a line end: nothing above the footer scrolled.
  EXPECT_EQ(bench.text_at(tall ? 27 : 22, 2, 19), "Tower height (HAAT)");

  // Ring centre (186.27, -72.4) or (186.27, -70.96); 8 pixels wide each side.
  const Px centre = bench.to_px(1.774 * 105, (tall ? -0.905 : -0.887) * 80);
  const int cell_height = bench.display().mode().cell_height_px;
  EXPECT_EQ(static_cast<int>(centre.x) / 8 + 1, 75) << "the centre lies in the column of the c";
  EXPECT_EQ(static_cast<int>(centre.y) / cell_height + 1, footer_row) << "and in the footer row";
  const int y = static_cast<int>(centre.y);
  EXPECT_EQ(bench.pixel(static_cast<int>(centre.x) - 8, y), current) << "left side of the ring";
  EXPECT_EQ(bench.pixel(static_cast<int>(centre.x) + 8, y), current) << "right side of the ring";
  EXPECT_EQ(bench.pixel(static_cast<int>(centre.x) - 10, y), 0) << "the ring is no wider";
  EXPECT_EQ(bench.pixel(static_cast<int>(centre.x) + 10, y), 0) << "the ring is no wider";
}

TEST_P(PlotInEveryMode, LeavesThePlotWindowAndTheTextColour) {
  PlotBench bench(GetParam());
  const int colour_before = bench.console.text.current_colour();
  bench.plot();
  const WorldWindow& window = bench.display().graphics().window;
  EXPECT_TRUE(window.active);
  EXPECT_EQ(window.xmin, 0);
  EXPECT_EQ(window.xmax, 200);
  EXPECT_EQ(window.ymin, -80);
  EXPECT_EQ(window.ymax, 80);
  if (GetParam() == DisplayMode::Mode2) {
    EXPECT_EQ(bench.console.text.current_colour(), colour_before) << "mode 2 sets no colour";
  } else {
    EXPECT_EQ(bench.console.text.current_colour(), 15);
  }
}

TEST_P(PlotInEveryMode, LegendStandsInItsPlacesAndColours) {
  PlotBench bench(GetParam());
  bench.plot();
  const bool tall = GetParam() == DisplayMode::Mode12;
  const struct {
    const char* text;
    int row, column, colour;
  } legend[] = {
      {"Dipole Reference", tall ? 22 : 18, 23, 4},
      {"Horizon line", tall ? 16 : 13, 65, 4},
      {"Terrain level", tall ? 27 : 23, 65, 10},
      {"Tower height (HAAT)", tall ? 27 : 22, 2, 11},
  };
  for (const auto& item : legend) {
    const std::string text = item.text;
    EXPECT_EQ(bench.text_at(item.row, item.column, text.size()), text);
    EXPECT_EQ(bench.display().cell(item.row, item.column).colour, bench.ink(item.colour)) << text;
  }
}

// Far end of a ray from the antenna: 640 pixels long at `angle_deg`, the
// vertical part scaled by the mode's pixel ratio, clipped at the right edge.
Px ray_end(const PlotBench& bench, double angle_deg) {
  const double radians = angle_deg * std::numbers::pi / 180;
  const double ratio = bench.display().mode().pixel_ratio_256 / 256.0;
  const Px antenna = bench.to_px(0, 0);
  const double dx = std::round(640 * std::cos(radians));
  const double dy = std::round(-640 * std::sin(radians) * ratio);
  EXPECT_TRUE(dx <= 639 || dy == 0) << "the test clips only level rays";
  return {std::min(antenna.x + dx, 639.0), antenna.y + dy};
}

struct RayCase {
  const char* name;
  DisplayMode mode;
  const char* file_name;
  float beamtilt_deg;
};

class BeamRays : public ::testing::TestWithParam<RayCase> {};

TEST_P(BeamRays, RunAtTheTiltAndThreeDegreesEitherSide) {
  const RayCase& c = GetParam();
  PlotBench bench(c.mode);
  bench.session.pattern_file_name = c.file_name;
  bench.plot();
  EXPECT_EQ(bench.session.plot_beamtilt, c.beamtilt_deg);

  const int current = bench.ink(bench.console.text.current_colour());
  for (int angle = -12; angle <= 6; angle += 3) {
    const bool drawn = std::abs(angle - c.beamtilt_deg) <= 3;
    const Px end = ray_end(bench, angle);
    // In mode 2 the horizon shows in the rays' colour; a level ray cannot be told from it.
    if (!drawn && angle == 0 && bench.ink(4) == current) continue;
    EXPECT_EQ(bench.pixel(end) == current, drawn) << "ray at " << angle << " degrees, end " << end.x << "," << end.y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    FileNames, BeamRays,
    ::testing::Values(RayCase{"default_mode12", DisplayMode::Mode12, "S6ZENTAB.DAT", -6},
                      RayCase{"default_mode9", DisplayMode::Mode9, "S6ZENTAB.DAT", -6},
                      RayCase{"default_mode2", DisplayMode::Mode2, "S6ZENTAB.DAT", -6},
                      RayCase{"tilt3_mode12", DisplayMode::Mode12, "A3PATTRN.860", -3},
                      RayCase{"tilt3_mode9", DisplayMode::Mode9, "A3PATTRN.860", -3},
                      RayCase{"no_digit_mode12", DisplayMode::Mode12, "AXPATTRN.860", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BeamtiltFromFileName, IsMinusTheSecondCharacterWhenItIsADigit) {
  const struct {
    const char* name;
    float tilt;
  } cases[] = {
      {"S6ZENTAB.DAT", -6}, {"A3PATTRN.860", -3}, {"X0", 0},       {"Z9", -9}, {"S", 0},
      {"", 0},              {"SX.DAT", 0},        {"5 TILT", 0},   {"S-1", 0}, {"S.5", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(beamtilt_from_file_name(c.name), c.tilt) << '"' << c.name << '"';
}

struct PathCase {
  const char* name;
  DisplayMode mode;
  AppMode app_mode;
  std::vector<int> label_rows;  // the rows of the mode's layout
  bool labels;
  bool header;
  bool file_name;
};

class PlotPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(PlotPath, ShowsLabelsOrHeaderAndFileName) {
  const PathCase& c = GetParam();
  PlotBench bench(c.mode);
  bench.session.app_mode = c.app_mode;
  bench.session.pattern_file_name = "A3PATTRN.860";
  bench.session.pattern.model_text = "ANT-860 TEST";
  bench.session.pattern.description_text = "Test array, 7 elements";
  bench.session.pattern.frequency_mhz = 860;
  bench.session.pattern.gain_dbd = 6.5f;
  if (c.mode != DisplayMode::Mode2) bench.console.text.set_colour(11);  // what an earlier screen left current
  const int colour_before = bench.ink(bench.console.text.current_colour());
  bench.plot();

  if (!c.labels) {
    for (const int row : c.label_rows) EXPECT_FALSE(bench.written(row, 75)) << "row " << row;
  } else {
    const char* labels[] = {"-3 dB", "Major", "-3 dB"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(bench.text_at(c.label_rows[i], 75, 5), labels[i]);
      EXPECT_EQ(bench.display().cell(c.label_rows[i], 75).colour, colour_before) << "labels keep the colour";
    }
  }

  if (c.header) {
    EXPECT_EQ(bench.text_at(1, 1, 21), "-Model: ANT-860 TEST\0"s);
    EXPECT_EQ(bench.text_at(2, 1, 24), " Test array, 7 elements\0"s);
    EXPECT_EQ(bench.text_at(3, 1, 19), "-Freqency: 860 MHz\0"s);
    EXPECT_EQ(bench.text_at(4, 1, 18), "-Gain (dBd): 6.5 \0"s);
    EXPECT_EQ(bench.text_at(5, 1, 9), "-E Plane\0"s);
    EXPECT_EQ(bench.display().cell(3, 1).colour, bench.ink(15));
  } else {
    for (int row = 1; row <= 5; ++row) EXPECT_FALSE(bench.written(row, 1)) << "row " << row;
  }

  if (c.file_name) {
    EXPECT_EQ(bench.text_at(1, 70, 8), "Diskfile");
    EXPECT_EQ(bench.text_at(2, 68, 12), "A3PATTRN.860");
  } else {
    EXPECT_FALSE(bench.written(1, 70));
    EXPECT_FALSE(bench.written(2, 68));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PlotPath,
    ::testing::Values(PathCase{"calculate_mode12", DisplayMode::Mode12, AppMode::Calculate, {17, 19, 21}, true, false, false},
                      PathCase{"calculate_mode9", DisplayMode::Mode9, AppMode::Calculate, {14, 16, 19}, true, false, false},
                      PathCase{"calculate_mode2", DisplayMode::Mode2, AppMode::Calculate, {14, 16, 19}, true, false, false},
                      PathCase{"display_mode12", DisplayMode::Mode12, AppMode::Display, {17, 19, 21}, false, true, true},
                      PathCase{"display_mode9", DisplayMode::Mode9, AppMode::Display, {14, 16, 19}, false, true, false},
                      PathCase{"display_mode2", DisplayMode::Mode2, AppMode::Display, {14, 16, 19}, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlotHeader, PlaneRowNamesThePlaneOrStaysEmpty) {
  const struct {
    const char* plane;
    const char* row5;
  } cases[] = {{"V", "-E Plane"}, {"H", "-H Plane"}, {"V ", ""}, {"v", ""}};
  for (const auto& c : cases) {
    PlotBench bench(DisplayMode::Mode12);
    bench.session.app_mode = AppMode::Display;
    bench.session.pattern.plane = c.plane;
    bench.plot();
    const std::string expected = c.row5;
    if (expected.empty()) {
      EXPECT_FALSE(bench.written(5, 1)) << '"' << c.plane << '"';
    } else {
      EXPECT_EQ(bench.text_at(5, 1, expected.size()), expected) << '"' << c.plane << '"';
    }
  }
}

// A maker's frequency range shows both its ends.
TEST(PlotHeader, FrequencyRangeShowsBothEnds) {
  PlotBench bench(DisplayMode::Mode12);
  bench.session.app_mode = AppMode::Display;
  bench.session.pattern.frequency_mhz = 806;
  bench.session.pattern.frequency_max_mhz = 896;
  bench.plot();
  EXPECT_EQ(bench.text_at(3, 1, 25), "-Freqency: 806 - 896 MHz\0"s);
}

// A plane text the plot does not know keeps the angle offset of the previous
// plot, and its dipole reference keeps the radius of the last outline sample.
TEST(UnknownPlane, KeepsThePreviousOffsetAndTheLastSampleRadius) {
  const struct {
    const char* previous_plane;  // nullptr: no plot before
    double lit_x, lit_y;         // where the 30-degree sample must lie
  } cases[] = {
      {"V", 80 * std::sqrt(3.0) / 2, -40},  // 30 degrees below the horizon
      {"H", 40, 80 * std::sqrt(3.0) / 2},   // 30 degrees right of straight up
      {nullptr, 40, 80 * std::sqrt(3.0) / 2},
  };
  for (const auto& c : cases) {
    const std::string label = c.previous_plane ? c.previous_plane : "none";
    PlotBench bench(DisplayMode::Mode12);
    const std::vector<PatternSample> samples{{30, 0}, {60, 10}};  // last sample: radius 60
    if (c.previous_plane) {
      bench.session.pattern = pattern_of(c.previous_plane, samples);
      bench.plot();
    }
    bench.session.pattern = pattern_of("E", samples, 0);
    bench.plot();
    EXPECT_EQ(bench.pixel(bench.to_px(c.lit_x, c.lit_y)), 14) << "previous plane " << label;
    // The reference is a circle of radius 60, whatever the gain says.
    EXPECT_EQ(bench.pixel(bench.to_px(60, 0)), 12) << "previous plane " << label;
    EXPECT_TRUE(bench.lit_near(bench.to_px(60 / std::sqrt(2.0), -60 / std::sqrt(2.0)), 12))
        << "previous plane " << label;
    EXPECT_EQ(bench.pixel(bench.to_px(80, 0)), 4) << "previous plane " << label << ": no lobe to the 0 dB ring";
  }
}

TEST(Mode2Plot, DrawsEverythingInTheOneForegroundColour) {
  PlotBench bench(DisplayMode::Mode2);
  bench.session.app_mode = AppMode::Display;
  bench.session.pattern = pattern_of("V", {{0, 20}, {90, 0}, {180, 40}, {270, 0}, {360, 20}}, 0);
  bench.plot();
  for (const std::uint8_t index : bench.display().pixels()) ASSERT_LE(index, 1);
  EXPECT_EQ(bench.pixel(0, bench.height() - 1), 1) << "outline";
  EXPECT_EQ(bench.pixel(bench.to_px(150, 0)), 1) << "horizon";
  EXPECT_EQ(bench.pixel(bench.to_px(150, -65)), 1) << "terrain";
  EXPECT_EQ(bench.pixel(bench.to_px(0, -40)), 1) << "tower";
  EXPECT_EQ(bench.pixel(bench.to_px(80, 0)), 1) << "dipole reference";
  EXPECT_EQ(bench.pixel(ray_end(bench, -6)), 1) << "major-lobe ray";
  EXPECT_EQ(bench.pixel(bench.to_px(150, 10)), 0) << "background stays clear";
}

}  // namespace
}  // namespace zentab
