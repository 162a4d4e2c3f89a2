// The profile chart keeps to its frame: a level below the floor of the dB
// axis is cut at the frame's bottom edge, in the picture and in the SVG, and
// the marks' tags, crowded near the tower on the default range, stay apart
// and beside their lines without covering the site line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/batch/profile_report.h"
#include "support/headless_run.h"

namespace zentab {
namespace {

constexpr std::uint8_t kCurveColour = 11;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

struct ChartCase {
  const char* name;
  Units units;
  float haat;
  float rx_height;
  const char* site_line;
};

// A low site: the level falls below -40 dB well before the radio horizon,
// and every mark lies within the first few columns of the chart.
const ChartCase kCharts[] = {
    {"Us", Units::Us, 148, 5, "HAAT 148 ft, receiver 5 ft, tilt -5.94 degrees"},
    {"Metric", Units::Metric, 45, 1.5f, "HAAT 45 m, receiver 1.5 m, tilt -5.94 degrees"},
};

class ProfileChart : public ::testing::TestWithParam<ChartCase> {
 protected:
  void SetUp() override {
    const PatternSourceRead read = read_pattern_source((kDataDir / "S6-512.msi").string(), PatternPlane::Vertical);
    ASSERT_TRUE(read.source) << read.error;
    ProfileSite site;
    site.units = GetParam().units;
    site.haat = GetParam().haat;
    site.rx_height = GetParam().rx_height;
    ProfileReportMade made = make_profile_report(*read.source, site);
    ASSERT_TRUE(made.report) << made.error;
    report = std::move(*made.report);
    ASSERT_LT(report.profile.points.back().level_db, -40);
    draw_profile_chart(drawing, report, true);
    ASSERT_TRUE(drawing.svg);
  }
  const Display& display() const { return drawing.screen.console->display; }
  bool in_frame(double x, double y) const {
    return x >= frame.left && x <= frame.right && y >= frame.top && y <= frame.bottom;
  }

  ProfileReport report;
  PlotDrawing drawing{DisplayMode::Mode12};
  const ProfileChartFrame frame = profile_chart_frame();
};

TEST_P(ProfileChart, CurveStopsAtTheFrame) {
  // The title is written in the curve's colour; any other pixel of that
  // colour outside the frame is the curve run astray.
  int astray = 0;
  int on_bottom_edge = 0;
  std::string first;
  for (int y = 0; y < display().height_px(); ++y) {
    for (int x = 0; x < display().width_px(); ++x) {
      if (display().pixel(x, y) != kCurveColour) continue;
      if (y == frame.bottom && x > frame.left && x < frame.right) ++on_bottom_edge;
      if (in_frame(x, y)) continue;
      const TextCell& cell = display().cell(y / kCellHeight + 1, x / kCellWidth + 1);
      if (cell.written && cell.colour == kCurveColour) continue;
      if (astray++ == 0) first = std::to_string(x) + ", " + std::to_string(y);
    }
  }
  EXPECT_EQ(astray, 0) << "first at " << first;
  // Cut, not left out: the curve comes down to the bottom edge.
  EXPECT_GE(on_bottom_edge, 1);

  const Rgb rgb = display().rgb(kCurveColour);
  char stroke[32];
  std::snprintf(stroke, sizeof stroke, "stroke=\"#%02x%02x%02x\"", rgb.r, rgb.g, rgb.b);
  const std::string& svg = *drawing.svg;
  int polylines = 0;
  for (std::size_t at = svg.find("<polyline points=\""); at != std::string::npos;
       at = svg.find("<polyline points=\"", at + 1)) {
    const std::size_t end = svg.find("/>", at);
    const std::string element = svg.substr(at, end - at);
    if (element.find(stroke) == std::string::npos) continue;
    ++polylines;
    const std::size_t first_point = std::string("<polyline points=\"").size();
    const std::string points = element.substr(first_point, element.find('"', first_point) - first_point);
    double x = 0, y = 0;
    int used = 0;
    for (const char* p = points.c_str(); std::sscanf(p, "%lf,%lf %n", &x, &y, &used) == 2; p += used) {
      // Lines pass through the pixels' centres.
      EXPECT_TRUE(in_frame(x - 0.5, y - 0.5)) << "SVG curve point " << x << "," << y;
    }
  }
  EXPECT_GE(polylines, 1);
}

TEST_P(ProfileChart, TagsStandApartBesideTheirLines) {
  const std::set<std::string> known{"P", "3", "10", "N", "L", "M", "U"};
  std::set<std::string> shown;
  const int lowest_tag_row = frame.top / kCellHeight;
  for (int row = lowest_tag_row - 2; row <= lowest_tag_row; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const TextCell& cell = display().cell(row, column);
      if (!cell.written || cell.code == ' ') continue;
      // A word: the cells up to the next blank. Two tags touching would read as one.
      std::string word;
      const int first = column;
      const std::uint8_t colour = cell.colour;
      for (; column <= 80 && display().cell(row, column).written && display().cell(row, column).code != ' '; ++column) {
        word += static_cast<char>(display().cell(row, column).code);
        EXPECT_EQ(display().cell(row, column).colour, colour) << word << " on row " << row;
      }
      EXPECT_TRUE(known.contains(word)) << "'" << word << "' on row " << row;
      shown.insert(word);
      // Its line, in its colour, runs within three columns of it.
      bool beside = false;
      for (int x = std::max(0, (first - 4) * kCellWidth); x < std::min(640, (column + 2) * kCellWidth); ++x) {
        for (int y = frame.top + 1; y < frame.bottom; ++y) beside = beside || display().pixel(x, y) == colour;
      }
      EXPECT_TRUE(beside) << "'" << word << "' at column " << first << " of row " << row;
    }
  }
  // Every kind of mark on the chart keeps its tag, crowded as they are.
  EXPECT_EQ(shown, known);

  std::string site_line;
  for (int column = 1; column <= static_cast<int>(std::string(GetParam().site_line).size()); ++column) {
    site_line += static_cast<char>(display().cell(2, column).code);
  }
  EXPECT_EQ(site_line, GetParam().site_line);
}

INSTANTIATE_TEST_SUITE_P(LowSite, ProfileChart, ::testing::ValuesIn(kCharts),
                         [](const ::testing::TestParamInfo<ChartCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentab
