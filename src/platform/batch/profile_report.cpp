#include "platform/batch/profile_report.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/batch/json_values.h"
#include "platform/batch/offscreen_screen.h"
#include "platform/batch/shortest_number.h"
#include "platform/batch/svg_recorder.h"
#include "planning/receiver_height.h"
#include "screen/graphics_surface.h"
#include "screen/number_format.h"
#include "screen/screen_colours.h"
#include "screen/text_ops.h"
#include "session/session_state.h"

namespace zentab {
namespace {

// A named place on the profile, in the chosen units; calc's distances have no level.
struct NamedMark {
  const char* key;    // for data: "peak", "minus3_near", ..., "calc_upper"
  const char* label;  // for text and the chart
  const char* tag;    // on the chart, above the mark
  float distance;
  std::optional<float> level_db;
  int colour;
};

constexpr int kCurveColour = 11;
constexpr int kGridColour = 8;
constexpr int kPeakColour = 12;
constexpr int kHalfPowerColour = 14;
constexpr int kTenDbColour = 6;
constexpr int kNullColour = 13;
constexpr int kCalcColour = 10;

std::vector<NamedMark> named_marks(const ProfileReport& report) {
  const Units u = report.units;
  const ProfileMarks& m = report.profile.marks;
  std::vector<NamedMark> marks;
  auto add = [&](const char* key, const char* label, const char* tag, const std::optional<ProfileMark>& mark,
                 int colour) {
    if (mark) marks.push_back({key, label, tag, distance_from_mi(mark->distance_mi, u), mark->level_db, colour});
  };
  add("peak", "Strongest point", "P", m.peak, kPeakColour);
  add("minus3_near", "-3 dB nearer", "3", m.minus3_near, kHalfPowerColour);
  add("minus3_far", "-3 dB farther", "3", m.minus3_far, kHalfPowerColour);
  add("minus10_near", "-10 dB nearer", "10", m.minus10_near, kTenDbColour);
  add("minus10_far", "-10 dB farther", "10", m.minus10_far, kTenDbColour);
  for (const ProfileMark& null : m.nulls) add("null", "Null", "N", null, kNullColour);
  if (const std::optional<CoverageResult>& calc = report.profile.calc) {
    marks.push_back({"calc_lower", "Lower half power point hits", "L", distance_from_mi(calc->lower_point_mi, u),
                     std::nullopt, kCalcColour});
    marks.push_back({"calc_lobe", "Major lobe hits", "M", distance_from_mi(calc->major_lobe_mi, u), std::nullopt,
                     kCalcColour});
    if (upper_point_within_horizon(*calc)) {
      marks.push_back({"calc_upper", "Upper half power point hits", "U", distance_from_mi(calc->upper_point_mi, u),
                       std::nullopt, kCalcColour});
    }
  }
  return marks;
}

// The points lie at multiples of the step given in the chosen units; they are
// written as those multiples, not as miles converted back.
float point_distance(const ProfileReport& report, std::size_t index) {
  if (index + 1 == report.profile.points.size()) return report.to;
  return static_cast<float>(static_cast<double>(index) * report.step);
}

// A number without the blank that stands for a plus sign.
std::string plain_number(float value) {
  std::string text = number_text(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string distance_word(Units units) { return units == Units::Metric ? "km" : "miles"; }

const char* loss_name(PathLoss loss) { return loss == PathLoss::FreeSpace ? "free" : "plane"; }

std::string heading(const ProfileReport& report) {
  return "Ground profile of " + report.pattern_name + ", " +
         (report.loss == PathLoss::FreeSpace ? "free-space loss (20 log d)" : "plane-earth loss (40 log d)");
}

}  // namespace

void write_profile_text(std::ostream& out, const ProfileReport& report) {
  const std::string height(height_unit(report.units));
  const std::string miles = " " + distance_word(report.units) + " out";
  out << heading(report) << '\n';
  out << "For:               HAAT=" << format_plain(report.haat) << height << '\n';
  if (report.rx_height != 0) out << "        Receiver height=" << format_plain(report.rx_height) << height << '\n';
  out << "               Beamtilt=" << format_plain(report.pattern_tilt_deg) << "degrees";
  if (report.mechanical_tilt_deg != 0) out << " and" << format_plain(report.mechanical_tilt_deg) << "mechanical";
  out << '\n';
  for (const NamedMark& mark : named_marks(report)) {
    std::string line = mark.label;
    line.resize(std::max<std::size_t>(line.size(), 28), ' ');
    out << line << format_using("####.##", mark.distance) << miles;
    if (mark.level_db) out << format_using("####.##", *mark.level_db) << " dB";
    out << '\n';
  }
  out << '\n' << "   " << (report.units == Units::Metric ? "     km" : "  miles") << "  depression      level\n";
  const std::vector<ProfilePoint>& points = report.profile.points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    out << "   " << format_using("####.##", point_distance(report, i)) << "    "
        << format_using("####.##", points[i].depression_deg) << "    " << format_using("####.##", points[i].level_db)
        << " dB\n";
  }
}

void write_profile_csv(std::ostream& out, const ProfileReport& report) {
  out << "distance_" << distance_unit(report.units) << ",depression_deg,level_db,mark\n";
  // The marks stand among the points in the order of their distances.
  std::vector<NamedMark> marks = named_marks(report);
  std::stable_sort(marks.begin(), marks.end(), [](const NamedMark& a, const NamedMark& b) { return a.distance < b.distance; });
  const std::vector<ProfilePoint>& points = report.profile.points;
  std::size_t next_mark = 0;
  auto write_marks_before = [&](float distance) {
    for (; next_mark < marks.size() && marks[next_mark].distance < distance; ++next_mark) {
      const NamedMark& mark = marks[next_mark];
      out << shortest_text(mark.distance) << ",,";
      if (mark.level_db) out << shortest_text(*mark.level_db);
      out << ',' << mark.key << '\n';
    }
  };
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float distance = point_distance(report, i);
    write_marks_before(distance);
    out << shortest_text(distance) << ',' << shortest_text(points[i].depression_deg) << ','
        << shortest_text(points[i].level_db + 0.0f) << ",\n";
  }
  write_marks_before(INFINITY);
}

void write_profile_json(std::ostream& out, const ProfileReport& report) {
  const std::string h(height_unit(report.units));
  const std::string d(distance_unit(report.units));
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  document["pattern"] = report.pattern_name;
  document["haat_" + h] = json_number(report.haat);
  if (report.rx_height != 0) document["rx_height_" + h] = json_number(report.rx_height);
  document["pattern_tilt_deg"] = json_number(report.pattern_tilt_deg + 0.0f);
  document["mechanical_tilt_deg"] = json_number(report.mechanical_tilt_deg + 0.0f);
  document["loss"] = loss_name(report.loss);
  document["to_" + d] = json_number(report.to);
  document["step_" + d] = json_number(report.step);
  nlohmann::ordered_json marks = nlohmann::ordered_json::object();
  nlohmann::ordered_json nulls = nlohmann::ordered_json::array();
  for (const char* key : {"peak", "minus3_near", "minus3_far", "minus10_near", "minus10_far"}) marks[key] = nullptr;
  for (const NamedMark& mark : named_marks(report)) {
    nlohmann::ordered_json object = {{"distance_" + d, json_number(mark.distance)}};
    if (mark.level_db) object["level_db"] = json_number(*mark.level_db + 0.0f);
    if (std::string_view(mark.key) == "null") {
      nulls.push_back(std::move(object));
    } else {
      marks[mark.key] = std::move(object);
    }
  }
  marks["nulls"] = std::move(nulls);
  document["marks"] = std::move(marks);
  nlohmann::ordered_json points = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < report.profile.points.size(); ++i) {
    const ProfilePoint& point = report.profile.points[i];
    points.push_back({{"distance_" + d, json_number(point_distance(report, i))},
                      {"depression_deg", json_number(point.depression_deg)},
                      {"level_db", json_number(point.level_db + 0.0f)}});
  }
  document["points"] = std::move(points);
  out << document.dump(2) << '\n';
}

namespace {

// The chart's frame in pixels of the 640 x 480 screen, on character-cell
// edges so that the labels sit beside it: columns 10 to 77, rows 4 to 26.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kLeft = 9 * kCellWidth;
constexpr int kRight = 77 * kCellWidth;
constexpr int kTop = 3 * kCellHeight;
constexpr int kBottom = 26 * kCellHeight;
constexpr double kFloorDb = -40;

class Chart {
 public:
  Chart(Console& console, const ProfileReport& report) : text_(console.text), graphics_(console.graphics), report_(report) {
    // World coordinates are pixels, y growing downwards as the rows do.
    graphics_.set_window(0, 479, 639, 0);
  }

  void draw() {
    text_.clear_screen();
    grid();
    marks();
    curve();
    labels();
  }

 private:
  double x_of(double distance) const { return kLeft + (kRight - kLeft) * distance / report_.to; }
  double y_of(double level_db) const { return kTop + (kBottom - kTop) * std::min(level_db, 0.0) / kFloorDb; }
  WorldPoint at(double x, double y) const { return {static_cast<float>(x), static_cast<float>(479 - y)}; }

  void put(int row, int column, std::string_view words, int colour) {
    column = std::clamp(column, 1, 81 - static_cast<int>(words.size()));
    text_.set_colour(colour);
    text_.locate(row, column);
    text_.print_text(words);
  }

  void grid() {
    const float step = round_step(report_.to, 8);
    for (int k = 0; step > 0 && k * static_cast<double>(step) <= report_.to * (1 + 1e-6); ++k) {
      const double x = x_of(k * static_cast<double>(step));
      graphics_.draw_line(at(x, kTop), at(x, kBottom), kGridColour);
      const std::string label = plain_number(static_cast<float>(k * static_cast<double>(step)));
      put(kBottom / kCellHeight + 1, static_cast<int>(x / kCellWidth) + 1 - static_cast<int>(label.size()) / 2, label,
          kTextColour);
    }
    for (int db = 0; db >= kFloorDb; db -= 10) {
      const double y = y_of(db);
      graphics_.draw_line(at(kLeft, y), at(kRight, y), kGridColour);
      const std::string label = plain_number(static_cast<float>(db));
      put(static_cast<int>(y / kCellHeight) + 1, kLeft / kCellWidth - static_cast<int>(label.size()), label, kTextColour);
    }
    graphics_.draw_line(at(kLeft, kTop), at(kRight, kBottom), kTextColour, true);
  }

  void marks() {
    std::vector<int> used_columns;
    for (const NamedMark& mark : named_marks(report_)) {
      if (!(mark.distance >= 0 && mark.distance <= report_.to)) continue;
      const double x = x_of(mark.distance);
      graphics_.draw_line(at(x, kTop), at(x, kBottom), mark.colour);
      // Tags of marks that fall in one cell stand one above the other.
      const int column = static_cast<int>(x / kCellWidth) + 1;
      const int taken = static_cast<int>(std::count(used_columns.begin(), used_columns.end(), column));
      used_columns.push_back(column);
      if (taken < 2) put(kTop / kCellHeight - taken, column, mark.tag, mark.colour);
    }
  }

  void curve() {
    const std::vector<ProfilePoint>& points = report_.profile.points;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const WorldPoint p = at(x_of(point_distance(report_, i)), y_of(points[i].level_db));
      if (i == 0) {
        graphics_.plot_point(p, kCurveColour);
      } else {
        graphics_.draw_line_to(p, kCurveColour);
      }
    }
  }

  void labels() {
    const std::string title = heading(report_);
    put(1, 1, title, kHighlightColour);
    const std::string unit(height_unit(report_.units));
    std::string site = "HAAT " + plain_number(report_.haat) + " " + unit;
    if (report_.rx_height != 0) site += ", receiver " + plain_number(report_.rx_height) + " " + unit;
    site += ", tilt " + plain_number(report_.pattern_tilt_deg) + " degrees";
    if (report_.mechanical_tilt_deg != 0) site += " and " + plain_number(report_.mechanical_tilt_deg) + " mechanical";
    put(2, 1, site, kTextColour);
    put(kTop / kCellHeight + 1, 1, "dB", kTextColour);
    const std::string axis = "distance (" + distance_word(report_.units) + ")";
    put(kBottom / kCellHeight + 2, (kLeft + kRight) / 2 / kCellWidth - static_cast<int>(axis.size()) / 2, axis,
        kTextColour);
    put(29, 1, "P strongest  3 -3 dB  10 -10 dB  N null  calc: L lower, M lobe, U upper ray", kFrameColour);
    text_.set_colour(kTextColour);
  }

  TextScreen& text_;
  GraphicsSurface& graphics_;
  const ProfileReport& report_;
};

}  // namespace

void draw_profile_chart(PlotDrawing& drawing, const ProfileReport& report, bool keep_svg) {
  Display& display = drawing.screen.console->display;
  SvgRecorder recorder(display);
  if (keep_svg) display.set_recorder(&recorder);
  Chart(*drawing.screen.console, report).draw();
  display.set_recorder(nullptr);
  if (keep_svg && recorder.complete()) drawing.svg = recorder.document();
}

ProfileReportMade make_profile_report(const PatternSource& pattern, const ProfileSite& site) {
  ProfileReport report;
  report.pattern_name = pattern.file_name;
  report.units = site.units;
  report.haat = site.haat;
  report.rx_height = site.rx_height;
  report.pattern_tilt_deg = pattern.tilt_deg;
  report.mechanical_tilt_deg = site.mechanical_tilt_deg;
  report.loss = site.loss;
  report.to = site.to;
  report.step = site.step;

  ProfileRequest request;
  request.haat_ft = height_to_ft(std::fabs(report.haat), site.units);
  request.rx_height_ft = height_to_ft(report.rx_height, site.units);
  request.mechanical_tilt_deg = report.mechanical_tilt_deg;
  request.loss = report.loss;
  request.pattern_tilt_deg = pattern.tilt_deg;
  request.beamwidth_deg = pattern.beamwidth_deg;
  // Default range and step in the chosen units, so the points fall on round distances.
  if (report.to == 0) {
    const CoverageResult level = compute_planning_coverage({{request.haat_ft, 1, 0}, request.rx_height_ft}, kProgramPi);
    report.to = distance_from_mi(level.radio_horizon_mi, site.units);
  }
  if (report.step == 0) report.step = round_step(report.to, 200);
  request.to_mi = distance_to_mi(report.to, site.units);
  request.step_mi = distance_to_mi(report.step, site.units);
  if (std::optional<std::string> why = profile_request_refusal(request)) return {std::nullopt, *why};
  report.profile = compute_ground_profile(*pattern.data, request, kProgramPi);
  return {std::move(report), {}};
}

}  // namespace zentab
