#include "platform/web/planner_answers.h"

// Every value is read, checked and computed by the batch commands' own
// functions; this file only gathers them for the page.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "planning/aim.h"
#include "planning/receiver_height.h"
#include "planning/units.h"
#include "platform/batch/coverage_report.h"
#include "platform/batch/pattern_source.h"
#include "platform/batch/planning_messages.h"
#include "platform/batch/plot_drawing.h"
#include "platform/batch/profile_report.h"
#include "platform/batch/shortest_number.h"
#include "platform/batch/site_values.h"
#include "platform/shared/frame_rgb.h"
#include "screen/number_format.h"
#include "session/session_state.h"

namespace zentab {
namespace {

// The pattern Calculate range plots when none is chosen.
constexpr const char* kDefaultPattern = "S6ZENTAB.DAT";
// The results panel's number pattern, for the figures shown.
constexpr const char* kResultPattern = "####.##";

std::string text_of(const nlohmann::json& request, const char* key) {
  const auto found = request.find(key);
  return found != request.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string figure(float value) {
  std::string text = format_using(kResultPattern, value);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// The request's values, each read as its batch option reads it.
struct PlannerInputs {
  Units units = Units::Us;
  PlanningSite site;  // in feet and miles
  SiteInputs given;   // the HAAT as typed, in the chosen units
  float rx_height_given = 0;
  std::optional<float> distance_mi;
  float distance_given = 0;  // as typed, in the chosen units
  AimRay ray = AimRay::Upper;
  nlohmann::json errors = nlohmann::json::object();
};

PlannerInputs read_inputs(const nlohmann::json& request) {
  PlannerInputs inputs;
  inputs.units = units_named(text_of(request, "units")).value_or(Units::Us);
  const std::string ray = text_of(request, "ray");
  inputs.ray = ray == "lobe" ? AimRay::Lobe : ray == "lower" ? AimRay::Lower : AimRay::Upper;

  const auto read = [&](SiteValue which, const char* key) -> std::optional<float> {
    std::string text = text_of(request, key);
    if (which == SiteValue::RxHeight && text.empty()) text = "0";
    const SiteValueRead value = read_site_value(which, text, inputs.units);
    if (!value.value) inputs.errors[key] = text.empty() ? "a value is needed" : value.error;
    return value.value;
  };
  const std::optional<float> haat = read(SiteValue::Haat, "haat");
  const std::optional<float> beamwidth = read(SiteValue::Beamwidth, "beamwidth");
  const std::optional<float> tilt = read(SiteValue::Tilt, "tilt");
  const std::optional<float> rx_height = read(SiteValue::RxHeight, "rx_height");
  // As calc refuses it: only a receiver above the ground is held to the antenna.
  if (haat && rx_height && *rx_height != 0 && !receiver_height_usable(std::fabs(*haat), *rx_height)) {
    inputs.errors["rx_height"] = receiver_not_below(*rx_height, std::fabs(*haat), inputs.units);
  }
  inputs.given = {haat.value_or(0), beamwidth.value_or(0), tilt.value_or(0)};
  inputs.rx_height_given = rx_height.value_or(0);
  inputs.site.site = {height_to_ft(inputs.given.haat_ft, inputs.units), inputs.given.beamwidth_deg,
                      inputs.given.beamtilt_deg};
  inputs.site.rx_height_ft = height_to_ft(inputs.rx_height_given, inputs.units);
  if (!text_of(request, "distance").empty()) {
    if (const std::optional<float> distance = read(SiteValue::Distance, "distance")) {
      inputs.distance_given = *distance;
      inputs.distance_mi = distance_to_mi(*distance, inputs.units);
    }
  }
  return inputs;
}

bool has_error(const PlannerInputs& inputs, std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [&](const char* key) { return inputs.errors.contains(key); });
}

// The answers as the page shows them: each distance and the upper point's
// height in the chosen units with the panel's two decimals, and whether a
// ray misses the ground before the radio horizon.
nlohmann::json figures(const CoverageResult& result, const SiteInputs& site, Units units) {
  const auto distance = [&](float mi) { return figure(distance_from_mi(mi, units)); };
  nlohmann::json shown = {
      {"distance_unit", std::string(distance_unit(units))},
      {"height_unit", std::string(height_unit(units))},
      {"radio_horizon", distance(result.radio_horizon_mi)},
      {"lower_point", distance(result.lower_point_mi)},
      {"lobe_to_horizon", figure(result.lobe_to_horizon_deg)},
  };
  // The results panel's rules for the lobe and the upper ray.
  const bool lobe_hits = site.beamtilt_deg < 0 && result.major_lobe_mi <= result.radio_horizon_mi;
  shown["major_lobe"] = lobe_hits ? nlohmann::json(distance(result.major_lobe_mi)) : nlohmann::json(nullptr);
  shown["upper_point"] = lobe_hits && upper_point_within_horizon(result)
                             ? nlohmann::json(distance(result.upper_point_mi))
                             : nlohmann::json(nullptr);
  return shown;
}

}  // namespace

namespace {

bool site_has_error(const PlannerInputs& inputs) {
  return has_error(inputs, {"haat", "beamwidth", "tilt", "rx_height"});
}

// What calc gives for the same values: --rx-height only when not 0.
std::vector<CoverageRecord> records_of(const PlannerInputs& inputs) {
  return coverage_records(CoverageTable::Single, inputs.given, inputs.rx_height_given, inputs.units);
}

RecordShape shape_of(const PlannerInputs& inputs) {
  return {inputs.units, inputs.rx_height_given != 0, std::nullopt};
}

}  // namespace

nlohmann::json planner_answers(const nlohmann::json& request) {
  const PlannerInputs inputs = read_inputs(request);
  nlohmann::json answer = {{"errors", inputs.errors}};
  if (site_has_error(inputs)) return answer;
  answer["figures"] = figures(records_of(inputs).front().result, inputs.site.site, inputs.units);

  if (inputs.distance_mi && !has_error(inputs, {"distance"})) {
    const AimRequest aim{inputs.site.site.haat_ft, inputs.site.site.beamwidth_deg, *inputs.distance_mi, inputs.ray,
                         inputs.site.rx_height_ft};
    const AimAnswer aimed = aim_beamtilt(aim, kProgramPi);
    if (aimed.tilt_deg) {
      answer["aim"] = {{"tilt", shortest_text(*aimed.tilt_deg)}};
    } else {
      answer["errors"]["distance"] =
          aim_out_of_reach(aimed, inputs.ray, inputs.distance_given, inputs.units);
    }
  }
  return answer;
}

nlohmann::json planner_outputs(const nlohmann::json& request) {
  const PlannerInputs inputs = read_inputs(request);
  if (site_has_error(inputs)) return nullptr;
  const std::vector<CoverageRecord> records = records_of(inputs);
  const RecordShape shape = shape_of(inputs);
  std::ostringstream text, csv, json;
  for (const std::string& line : coverage_text_lines(CoverageTable::Single, records, shape)) text << line << '\n';
  write_coverage_csv(csv, records, shape);
  write_coverage_json(json, records, true, shape);
  return {{"text", text.str()}, {"csv", csv.str()}, {"json", json.str()}};
}

nlohmann::json planner_tables(const nlohmann::json& request) {
  const PlannerInputs inputs = read_inputs(request);
  if (has_error(inputs, {"beamwidth", "tilt", "rx_height"})) return nullptr;
  const auto rows = [&](CoverageTable table) {
    nlohmann::json list = nlohmann::json::array();
    for (const CoverageRecord& record :
         coverage_records(table, inputs.given, inputs.rx_height_given, inputs.units)) {
      const CoverageResult& result = record.result;
      const auto distance = [&](float mi) { return figure(distance_from_mi(mi, inputs.units)); };
      list.push_back({table == CoverageTable::Heights ? shortest_text(record.haat)
                                                      : shortest_text(record.site.beamtilt_deg),
                      distance(result.lower_point_mi), distance(result.major_lobe_mi),
                      result.upper_point_ft == kAboveHorizonFt ? nlohmann::json(nullptr)
                                                               : nlohmann::json(distance(result.upper_point_mi)),
                      distance(result.radio_horizon_mi)});
    }
    return list;
  };
  nlohmann::json tables = {{"heights", rows(CoverageTable::Heights)}};
  // The beamtilt table needs a HAAT; a receiver at or above it has no rows.
  tables["tilts"] = has_error(inputs, {"haat"}) ? nlohmann::json(nullptr) : rows(CoverageTable::Tilts);
  return tables;
}

nlohmann::json planner_profile(const nlohmann::json& request) {
  const PlannerInputs inputs = read_inputs(request);
  const std::string path = text_of(request, "pattern");
  if (path.empty() || site_has_error(inputs)) return nullptr;
  const PatternSourceRead read = read_pattern_source(path, PatternPlane::Vertical);
  if (!read.source) return {{"error", read.error}};
  ProfileSite site;
  site.units = inputs.units;
  site.haat = inputs.given.haat_ft;
  site.rx_height = inputs.rx_height_given;
  site.mechanical_tilt_deg = static_cast<float>(static_cast<double>(inputs.given.beamtilt_deg) - read.source->tilt_deg);
  const ProfileReportMade made = make_profile_report(*read.source, site);
  if (!made.report) return {{"error", made.error}};
  PlotDrawing drawing(DisplayMode::Mode12);
  draw_profile_chart(drawing, *made.report, true);
  std::ostringstream text, csv;
  write_profile_text(text, *made.report);
  write_profile_csv(csv, *made.report);
  return {{"mechanical_tilt", shortest_text(site.mechanical_tilt_deg)},
          {"svg", drawing.svg.value_or("")},
          {"text", text.str()},
          {"csv", csv.str()}};
}

nlohmann::json planner_convert(const nlohmann::json& request) {
  const Units from = units_named(text_of(request, "from")).value_or(Units::Us);
  const Units to = units_named(text_of(request, "units")).value_or(Units::Us);
  nlohmann::json converted = nlohmann::json::object();
  for (const char* key : {"haat", "rx_height", "distance"}) {
    const std::string text = text_of(request, key);
    const std::optional<double> number = read_batch_number(text);
    if (!number || !std::isfinite(*number)) {
      converted[key] = text;
      continue;
    }
    const float value = static_cast<float>(*number);
    converted[key] = shortest_text(std::string_view(key) == "distance"
                                       ? distance_from_mi(distance_to_mi(value, from), to)
                                       : height_from_ft(height_to_ft(value, from), to));
  }
  return converted;
}

nlohmann::json planner_pattern(const std::string& path) {
  const PatternSourceRead read = read_pattern_source(path, PatternPlane::Vertical);
  if (!read.source) return {{"error", read.error}};
  const PatternSource& source = *read.source;
  return {{"name", source.file_name},
          {"beamwidth", source.beamwidth_deg ? nlohmann::json(shortest_text(*source.beamwidth_deg)) : nullptr},
          {"tilt", shortest_text(source.tilt_deg)}};
}

nlohmann::json planner_patterns(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  nlohmann::json patterns = nlohmann::json::array();
  for (const std::string& name : names) {
    nlohmann::json pattern = planner_pattern((std::filesystem::path(folder) / name).string());
    // Only what gives a beamwidth suits the planner: a vertical pattern.
    if (pattern.contains("error") || pattern["beamwidth"].is_null()) continue;
    patterns.push_back(std::move(pattern));
  }
  return patterns;
}

namespace {

// On the heap: the drawing's console holds on to its own backend, so it never moves.
std::unique_ptr<PlotDrawing> draw_plot(const nlohmann::json& request, bool keep_svg) {
  std::string path = text_of(request, "pattern");
  if (path.empty()) path = kDefaultPattern;
  const PatternSourceRead read = read_pattern_source(path, PatternPlane::Vertical);
  if (!read.source) return nullptr;
  std::optional<float> tilt;
  if (const std::optional<float> typed = read_site_value(SiteValue::Tilt, text_of(request, "tilt")).value) {
    tilt = typed;
  }
  auto drawing = std::make_unique<PlotDrawing>(DisplayMode::Mode12);
  draw_source_plot(*drawing, *read.source, true, keep_svg, tilt);
  return drawing;
}

}  // namespace

std::string planner_plot_svg(const nlohmann::json& request) {
  const std::unique_ptr<PlotDrawing> drawing = draw_plot(request, true);
  return drawing && drawing->svg ? *drawing->svg : std::string();
}

std::string planner_plot_rgba(const nlohmann::json& request) {
  const std::unique_ptr<PlotDrawing> drawing = draw_plot(request, false);
  if (!drawing) return {};
  std::string rgba;
  for (const Rgb& pixel : frame_rgb(drawing->screen.console->display)) {
    rgba += static_cast<char>(pixel.r);
    rgba += static_cast<char>(pixel.g);
    rgba += static_cast<char>(pixel.b);
    rgba += static_cast<char>(0xFF);
  }
  return rgba;
}

}  // namespace zentab
