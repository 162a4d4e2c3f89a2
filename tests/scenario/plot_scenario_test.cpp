// The pattern plot through the whole program: "C" on the title screen loads
// the default pattern and plots it, and the site data entry then asks for the
// HAAT over the plot, which is where the snapshot is taken.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/headless_run.h"

namespace zentab {
namespace {

struct ModeCase {
  const char* name;
  std::vector<DisplayMode> offered;
  int height_px;
  int pixel_ratio_256;
  std::vector<int> label_rows;
  int footer_row;
  int cell_height_px;
};

class CalculatePlot : public ::testing::TestWithParam<ModeCase> {};

std::string text_at(const Snapshot& snap, int row, int column, std::size_t length) {
  return snap.row(row).substr(column - 1, length);
}

// Pixel row of a world y in the plot's window (y 80 at the top, -80 at the bottom).
int row_of(const ModeCase& c, double y) { return static_cast<int>(std::round((80 - y) * ((c.height_px - 1) / 160.0))); }

TEST_P(CalculatePlot, DefaultPatternStaysUnderTheSiteEntry) {
  const ModeCase& c = GetParam();
  const HeadlessRun run = run_headless("C{snap plot}", c.offered);
  const Snapshot& plot = run.at("plot");
  // In mode 2 every colour but the background shows as the foreground, white.
  const bool two_colours = c.offered.front() == DisplayMode::Mode2;
  auto shown = [&](int colour) { return two_colours ? 15 : colour; };

  const char* labels[] = {"-3 dB", "Major", "-3 dB"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(text_at(plot, c.label_rows[i], 75, 5), labels[i]);
  EXPECT_EQ(text_at(plot, 1, 1, 20), std::string(20, ' ')) << "no header on the Calculate path";
  EXPECT_EQ(text_at(plot, c.footer_row, 75, 1), "c");
  EXPECT_NE(plot.row(c.footer_row).find("THE HALVARD CO."), std::string::npos);

  const int horizon = row_of(c, 0);
  EXPECT_EQ(plot.colour_number_at(100, horizon), shown(4)) << "horizon";
  EXPECT_EQ(plot.colour_number_at(100, row_of(c, -65)), shown(10)) << "terrain";
  EXPECT_EQ(plot.colour_number_at(0, row_of(c, -40)), shown(11)) << "tower";

  // The major-lobe ray of "S6ZENTAB.DAT" runs 6 degrees down to (636, antenna row + 67 x ratio).
  const double ratio = c.pixel_ratio_256 / 256.0;
  EXPECT_EQ(plot.colour_number_at(636, horizon + static_cast<int>(std::round(66.9 * ratio))), 15)
      << "major-lobe ray";

  // The ring round the footer's "c": its centre is the middle pixel row of
  // that cell, and it passes 8 pixels left and right of pixel column 595.
  const int ring_y = c.footer_row * c.cell_height_px - c.cell_height_px / 2;
  EXPECT_EQ(plot.colour_number_at(587, ring_y), 15) << "left of the c";
  EXPECT_EQ(plot.colour_number_at(603, ring_y), 15) << "right of the c";
  EXPECT_NE(plot.colour_number_at(585, ring_y), 15) << "background left of the ring";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CalculatePlot,
    ::testing::Values(
        ModeCase{"mode12", {DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2}, 480, 256, {17, 19, 21}, 29, 16},
        ModeCase{"mode9", {DisplayMode::Mode9, DisplayMode::Mode2}, 350, 187, {14, 16, 19}, 24, 14},
        ModeCase{"mode2", {DisplayMode::Mode2}, 200, 107, {14, 16, 19}, 24, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// "D", any key past the product screen, then the first catalog entry,
// "S3-512V.860": the plot carries the file's header, the file name only in
// mode 12, and rays at -6, -3 and 0 degrees for the tilt in the name.
TEST(DisplayPlot, ShowsHeaderFileNameAndTheFilesTilt) {
  const struct {
    const char* name;
    std::vector<DisplayMode> offered;
    bool file_name;
  } cases[] = {
      {"mode12", {DisplayMode::Mode12}, true},
      {"mode9", {DisplayMode::Mode9}, false},
  };
  for (const auto& c : cases) {
    const HeadlessRun run = run_headless("D 1{Enter}{snap plot}", c.offered);
    const Snapshot& plot = run.at("plot");
    EXPECT_EQ(text_at(plot, 1, 1, 25), "-Model: KRN-512 SLIDE-AIM") << c.name;
    EXPECT_EQ(text_at(plot, 3, 1, 18), "-Freqency: 860 MHz") << c.name;
    EXPECT_EQ(text_at(plot, 5, 1, 8), "-E Plane") << c.name;
    EXPECT_EQ(text_at(plot, 1, 70, 8) == "Diskfile", c.file_name) << c.name;
    EXPECT_EQ(text_at(plot, 2, 68, 11) == "S3-512V.860", c.file_name) << c.name;
    const int height = c.offered.front() == DisplayMode::Mode12 ? 480 : 350;
    const int horizon = static_cast<int>(std::round(80 * ((height - 1) / 160.0)));
    EXPECT_EQ(plot.colour_number_at(639, horizon), 15) << c.name << ": level ray over the horizon";
  }
}

}  // namespace
}  // namespace zentab
