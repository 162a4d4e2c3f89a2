#pragma once

// The profile command's outputs: the relative level along the ground as
// text, CSV, JSON, or a chart drawn with the program's own graphics (PNG or
// SVG, 640 x 480), in US or metric units.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "planning/ground_profile.h"
#include "planning/units.h"
#include "platform/batch/pattern_source.h"
#include "platform/batch/plot_drawing.h"
#include "platform/batch/plot_picture.h"

namespace zentab {

struct ProfileReport {
  std::string pattern_name;  // without its folder
  Units units = Units::Us;
  float haat = 0;       // as given, in the chosen units
  float rx_height = 0;  // as given
  float pattern_tilt_deg = 0;
  float mechanical_tilt_deg = 0;
  PathLoss loss = PathLoss::FreeSpace;
  float step = 0;  // the step in the chosen units: the points lie at its multiples
  float to = 0;    // the range in the chosen units
  GroundProfile profile;
};

// A profile request as given: heights and distances in the chosen units,
// `to` and `step` 0 for their defaults (the radio horizon, a round step).
struct ProfileSite {
  Units units = Units::Us;
  float haat = 0;
  float rx_height = 0;
  float mechanical_tilt_deg = 0;
  PathLoss loss = PathLoss::FreeSpace;
  float to = 0;
  float step = 0;
};

struct ProfileReportMade {
  std::optional<ProfileReport> report;
  std::string error;  // why the request cannot be drawn, when there is no report
};

// The profile of the pattern's vertical plane for the site.
ProfileReportMade make_profile_report(const PatternSource& pattern, const ProfileSite& site);

void write_profile_text(std::ostream& out, const ProfileReport& report);
void write_profile_csv(std::ostream& out, const ProfileReport& report);
void write_profile_json(std::ostream& out, const ProfileReport& report);

// The chart, 640 x 480, drawn into memory with the program's own graphics;
// its SVG kept in the drawing when asked for.
void draw_profile_chart(PlotDrawing& drawing, const ProfileReport& report, bool keep_svg);

// The chart's PNG or SVG bytes, or nothing when the drawing kept none
// (profile_picture.cpp, apart from the drawing so that the page can draw
// charts without the PNG writer).
std::optional<std::string> profile_picture(const ProfileReport& report, PictureFormat format);

}  // namespace zentab
