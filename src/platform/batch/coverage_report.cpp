#include "platform/batch/coverage_report.h"

#include <ostream>
#include <string_view>

#include "coverage/beamtilt_table.h"
#include "coverage/heights_table.h"
#include "coverage/panel_layout.h"
#include "coverage/results_panel.h"
#include "planning/receiver_height.h"
#include "platform/batch/json_values.h"
#include "platform/batch/offscreen_screen.h"
#include "platform/batch/shortest_number.h"
#include "screen/backend.h"
#include "screen/number_format.h"
#include "screen/number_parse.h"
#include "screen/text_ops.h"
#include "session/session_state.h"

namespace zentab {
namespace {

// Field names of each system of units.
struct UnitNames {
  const char* haat;
  const char* rx_height;
  const char* distance;
  const char* radio_horizon;
  const char* lower_point;
  const char* major_lobe;
  const char* upper_point_height;
  const char* upper_point_distance;
};

constexpr UnitNames kUsNames{"haat_ft",     "rx_height_ft",  "distance_mi",    "radio_horizon_mi",
                             "lower_point_mi", "major_lobe_mi", "upper_point_ft", "upper_point_mi"};
constexpr UnitNames kMetricNames{"haat_m",      "rx_height_m",   "distance_km",   "radio_horizon_km",
                                 "lower_point_km", "major_lobe_km", "upper_point_m", "upper_point_km"};

const UnitNames& names_of(Units units) { return units == Units::Metric ? kMetricNames : kUsNames; }

constexpr const char* kAboveHorizonField = "upper_ray_above_horizon";

// Round metric heights for the heights table, over the span of the screen's.
const std::vector<float> kMetricHeights{50, 100, 150, 200, 250, 300, 400, 500, 600, 800, 1000, 1200};

bool upper_ray_above_horizon(const CoverageRecord& record) { return record.result.upper_point_ft == kAboveHorizonFt; }

// A zero of either sign is written as 0: "-0" would read as a direction.
float without_negative_zero(float value) { return value == 0 ? 0.0f : value; }

// Calls `field(name, value, recurs)` for each number of the record in its
// order; a value is empty where the ray does not come down, and `recurs`
// marks the values that a table of sites repeats from row to row.
template <class Field>
void for_each_number(const RecordShape& shape, const CoverageRecord& record, Field&& field) {
  const UnitNames& n = names_of(shape.units);
  const Units u = shape.units;
  const CoverageResult& r = record.result;
  const bool above = upper_ray_above_horizon(record);
  using Value = std::optional<float>;
  if (shape.aim) field(n.distance, Value(record.aim_distance), true);
  field(n.haat, Value(record.haat), true);
  if (shape.rx_height) field(n.rx_height, Value(record.rx_height), true);
  field("beamwidth_deg", Value(record.site.beamwidth_deg), true);
  field("beamtilt_deg", Value(without_negative_zero(record.site.beamtilt_deg)), !shape.aim);
  field(n.radio_horizon, Value(distance_from_mi(r.radio_horizon_mi, u)), true);
  field(n.lower_point, Value(distance_from_mi(r.lower_point_mi, u)), false);
  field(n.major_lobe, Value(distance_from_mi(r.major_lobe_mi, u)), false);
  field(n.upper_point_height, above ? std::nullopt : Value(height_from_ft(r.upper_point_ft, u)), false);
  field(n.upper_point_distance, above ? std::nullopt : Value(distance_from_mi(r.upper_point_mi, u)), false);
  field("lobe_to_horizon_deg", Value(without_negative_zero(r.lobe_to_horizon_deg)), false);
}

void append_shortest(std::string& line, float value) {
  line += shortest_text(without_negative_zero(value));
}

// The screen that shows the request, drawn into memory until it waits for
// its key. The tables are shown in the 30-row layout, which has room for
// every tilt.
std::vector<std::string> draw_screen(CoverageTable table, const SiteInputs& site, const CoverageResult& shown) {
  OffscreenScreen screen(DisplayMode::Mode12);
  SessionState& session = *screen.session;
  session.site = site;
  try {
    switch (table) {
      case CoverageTable::Single:
        session.coverage = shown;
        show_coverage_results(*screen.console, session);
        return shown_lines(screen.console->display, kPanelColumn);
      case CoverageTable::Heights:
        show_heights_table(*screen.console, session);
        break;
      case CoverageTable::Tilts:
        show_beamtilt_table(*screen.console, session);
        break;
    }
  } catch (const RunAborted&) {
    // Cannot happen: each screen waits for one key and gets it.
  }
  return shown_lines(screen.console->display);
}

// A text row built by columns, as the screens place their text with locate.
class TextRow {
 public:
  TextRow& at(int column, std::string_view text) {
    const std::size_t start = static_cast<std::size_t>(column - 1);
    if (text_.size() < start + text.size()) text_.resize(start + text.size(), ' ');
    text_.replace(start, text.size(), text);
    return *this;
  }
  std::string done() const { return text_.substr(0, text_.find_last_not_of(' ') + 1); }

 private:
  std::string text_;
};

std::string unit_word(Units units, bool distance) {
  return std::string(distance ? distance_unit(units) : height_unit(units));
}

// The results panel with the values in the chosen units: the screen's own
// lines, its unit words changed and the receiver height echoed under the HAAT.
std::vector<std::string> single_text(const CoverageRecord& record, const RecordShape& shape) {
  const Units u = shape.units;
  SiteInputs shown_site = record.site;
  shown_site.haat_ft = record.haat;
  CoverageResult shown = record.result;
  shown.radio_horizon_mi = distance_from_mi(shown.radio_horizon_mi, u);
  shown.lower_point_mi = distance_from_mi(shown.lower_point_mi, u);
  shown.major_lobe_mi = distance_from_mi(shown.major_lobe_mi, u);
  shown.upper_point_mi = distance_from_mi(shown.upper_point_mi, u);
  if (!upper_ray_above_horizon(record)) shown.upper_point_ft = height_from_ft(shown.upper_point_ft, u);
  std::vector<std::string> lines = draw_screen(CoverageTable::Single, shown_site, shown);
  if (u == Units::Metric) {
    for (std::string& line : lines) {
      if (line.starts_with("For:") && line.ends_with(" ft")) line.replace(line.size() - 2, 2, "m");
      const std::size_t miles = line.find(" miles out");
      if (miles != std::string::npos) line.replace(miles, 10, " km out");
    }
  }
  if (shape.rx_height && !lines.empty()) {
    lines.insert(lines.begin() + 1, "        Receiver height=" + format_plain(record.rx_height) + unit_word(u, false));
  }
  return lines;
}

constexpr std::string_view kTableDistance = "###.##";

std::vector<std::string> heights_text(const std::vector<CoverageRecord>& records, const RecordShape& shape) {
  const Units u = shape.units;
  const CoverageRecord& first = records.front();
  std::vector<std::string> lines;
  lines.push_back(TextRow().at(30, "TABLE FOR SELECTED HEIGHTS").done());
  lines.push_back(TextRow()
                      .at(12, "Vertical beamwidth:" + format_plain(first.site.beamwidth_deg) + "degrees" + blanks(10) +
                                  "Beamtilt:" + format_plain(first.site.beamtilt_deg) + "degrees")
                      .done());
  if (shape.rx_height) {
    lines.push_back(TextRow().at(12, "Receiver height:" + format_plain(first.rx_height) + unit_word(u, false)).done());
  }
  lines.push_back(TextRow()
                      .at(8, "HAAT" + blanks(5) + "Lower -3 dB point" + blanks(5) + "Major lobe center" + blanks(5) +
                                 "Upper -3 dB point")
                      .done());
  const std::string ruler = u == Units::Metric ? "---------------------km------------------------"
                                               : "--------------------miles----------------------";
  lines.push_back(TextRow().at(9, unit_word(u, false)).at(24, ruler).done());
  for (const CoverageRecord& record : records) {
    const CoverageResult& r = record.result;
    std::string upper = "above horizon";
    if (upper_point_within_horizon(r)) upper = format_using(kTableDistance, distance_from_mi(r.upper_point_mi, u));
    lines.push_back(blanks(7) + format_using("####", record.haat) + blanks(10) +
                    format_using(kTableDistance, distance_from_mi(r.lower_point_mi, u)) + blanks(16) +
                    format_using(kTableDistance, distance_from_mi(r.major_lobe_mi, u)) + blanks(13) + upper);
  }
  return lines;
}

std::vector<std::string> tilts_text(const std::vector<CoverageRecord>& records, const RecordShape& shape) {
  const Units u = shape.units;
  const CoverageRecord& first = records.front();
  const std::string unit = "(" + unit_word(u, true) + ")";
  std::vector<std::string> lines;
  lines.push_back(TextRow().at(23, "DISTANCE TABLE FOR SELECTED BEAMTILTS").done());
  lines.push_back(TextRow()
                      .at(12, "HAAT =" + format_plain(first.haat) + unit_word(u, false) + blanks(15) +
                                  "Vertical beamwidth =" + format_plain(first.site.beamwidth_deg) + "degrees")
                      .done());
  if (shape.rx_height) {
    lines.push_back(TextRow().at(12, "Receiver height =" + format_plain(first.rx_height) + unit_word(u, false)).done());
  }
  lines.push_back(TextRow()
                      .at(8, "Beamtilt" + blanks(3) + "Lower -3 dB " + unit + blanks(3) + "Major lobe " + unit +
                                 blanks(3) + "Upper -3dB " + unit)
                      .done());
  for (const CoverageRecord& record : records) {
    const CoverageResult& r = record.result;
    TextRow row;
    row.at(10, format_plain(record.site.beamtilt_deg))
        .at(22, format_using(kTableDistance, distance_from_mi(r.lower_point_mi, u)))
        .at(42, format_using(kTableDistance, distance_from_mi(r.major_lobe_mi, u)));
    // As on the screen: every upper point that meets the ground, however far.
    const float upper = distance_from_mi(r.upper_point_mi, u);
    if (!upper_ray_above_horizon(record) && parse_number(number_text(upper)).value > 0) {
      row.at(59, format_using(kTableDistance, upper));
    } else {
      row.at(56, upper_ray_above_horizon(record) ? "above horizon" : number_text(upper));
    }
    lines.push_back(row.done());
  }
  return lines;
}

}  // namespace

const std::vector<float>& standard_heights(Units units) {
  static const std::vector<float> us(kStandardHeightsFt.begin(), kStandardHeightsFt.end());
  return units == Units::Metric ? kMetricHeights : us;
}

const char* aim_ray_name(AimRay ray) {
  switch (ray) {
    case AimRay::Upper: return "upper";
    case AimRay::Lobe: return "lobe";
    case AimRay::Lower: return "lower";
  }
  return "";
}

CoverageRecord coverage_record(SiteInputs given, float rx_height_given, Units units) {
  CoverageRecord record;
  record.haat = given.haat_ft;
  record.rx_height = rx_height_given;
  record.site = given;
  record.site.haat_ft = height_to_ft(given.haat_ft, units);
  record.rx_height_ft = height_to_ft(rx_height_given, units);
  // The program's own pi, as start-up sets it for the screens.
  record.result = compute_planning_coverage({record.site, record.rx_height_ft}, kProgramPi);
  return record;
}

std::vector<CoverageRecord> coverage_records(CoverageTable table, SiteInputs given, float rx_height_given,
                                             Units units) {
  std::vector<CoverageRecord> records;
  switch (table) {
    case CoverageTable::Single:
      records.push_back(coverage_record(given, rx_height_given, units));
      break;
    case CoverageTable::Heights:
      for (const float height : standard_heights(units)) {
        given.haat_ft = height;
        records.push_back(coverage_record(given, rx_height_given, units));
      }
      break;
    case CoverageTable::Tilts:
      for (int step = 0; step < kBeamtiltTableSteps; ++step) {
        given.beamtilt_deg = beamtilt_table_tilt(step);
        records.push_back(coverage_record(given, rx_height_given, units));
      }
      break;
  }
  return records;
}

std::vector<std::string> coverage_text_lines(CoverageTable table, const std::vector<CoverageRecord>& records,
                                             const RecordShape& shape) {
  if (records.empty()) return {};
  if (shape.units == Units::Us && !shape.rx_height) {
    return draw_screen(table, records.front().site, records.front().result);
  }
  switch (table) {
    case CoverageTable::Single: return single_text(records.front(), shape);
    case CoverageTable::Heights: return heights_text(records, shape);
    case CoverageTable::Tilts: return tilts_text(records, shape);
  }
  return {};
}

std::vector<std::string> coverage_field_names(const RecordShape& shape) {
  std::vector<std::string> names;
  if (shape.aim) names.emplace_back("ray");
  for_each_number(shape, CoverageRecord{}, [&](const char* name, std::optional<float>, bool) { names.emplace_back(name); });
  names.emplace_back(kAboveHorizonField);
  return names;
}

void append_coverage_csv(std::string& line, const RecordShape& shape, const CoverageRecord& record,
                         ShortestTextCache* recurring) {
  if (shape.aim) {
    line += aim_ray_name(*shape.aim);
    line += ',';
  }
  for_each_number(shape, record, [&](const char*, std::optional<float> value, bool recurs) {
    if (value) {
      if (recurs && recurring != nullptr) {
        recurring->append(line, without_negative_zero(*value));
      } else {
        append_shortest(line, *value);
      }
    }
    line += ',';
  });
  line += upper_ray_above_horizon(record) ? "true" : "false";
}

void add_coverage_json(nlohmann::ordered_json& object, const RecordShape& shape, const CoverageRecord& record) {
  if (shape.aim) object["ray"] = aim_ray_name(*shape.aim);
  for_each_number(shape, record, [&](const char* name, std::optional<float> value, bool) {
    object[name] = json_number(value ? std::optional<float>(without_negative_zero(*value)) : std::nullopt);
  });
  object[kAboveHorizonField] = upper_ray_above_horizon(record);
}

void write_coverage_csv(std::ostream& out, const std::vector<CoverageRecord>& records, const RecordShape& shape) {
  const std::vector<std::string> names = coverage_field_names(shape);
  for (std::size_t i = 0; i < names.size(); ++i) out << (i > 0 ? "," : "") << names[i];
  out << '\n';
  std::string line;
  for (const CoverageRecord& record : records) {
    line.clear();
    append_coverage_csv(line, shape, record);
    out << line << '\n';
  }
}

void write_coverage_json(std::ostream& out, const std::vector<CoverageRecord>& records, bool single,
                         const RecordShape& shape) {
  nlohmann::ordered_json document = nlohmann::ordered_json::array();
  for (const CoverageRecord& record : records) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    add_coverage_json(object, shape, record);
    document.push_back(std::move(object));
  }
  out << (single && records.size() == 1 ? document.front() : document).dump(2) << '\n';
}

}  // namespace zentab
