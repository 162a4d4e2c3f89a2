#include "platform/batch/coverage_report.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "coverage/beamtilt_table.h"
#include "coverage/coverage_geometry.h"
#include "coverage/heights_table.h"
#include "coverage/panel_layout.h"
#include "coverage/results_panel.h"
#include "platform/batch/json_values.h"
#include "platform/batch/offscreen_screen.h"
#include "platform/batch/shortest_number.h"
#include "screen/backend.h"
#include "session/session_state.h"

namespace zentab {
namespace {

// Field names and values in the order every record is written.
struct Field {
  const char* name;
  float value;
};

std::vector<Field> fields_of(const CoverageRecord& record) {
  const SiteInputs& s = record.site;
  const CoverageResult& r = record.result;
  return {{"haat_ft", s.haat_ft},
          {"beamwidth_deg", s.beamwidth_deg},
          {"beamtilt_deg", s.beamtilt_deg},
          {"radio_horizon_mi", r.radio_horizon_mi},
          {"lower_point_mi", r.lower_point_mi},
          {"major_lobe_mi", r.major_lobe_mi},
          {"upper_point_ft", r.upper_point_ft},
          {"upper_point_mi", r.upper_point_mi},
          {"lobe_to_horizon_deg", r.lobe_to_horizon_deg}};
}

constexpr const char* kAboveHorizonField = "upper_ray_above_horizon";

bool upper_ray_above_horizon(const CoverageRecord& record) {
  return record.result.upper_point_ft == kAboveHorizonFt;
}

nlohmann::ordered_json record_json(const CoverageRecord& record) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const Field& field : fields_of(record)) object[field.name] = json_number(field.value);
  object[kAboveHorizonField] = upper_ray_above_horizon(record);
  return object;
}

// The screen that shows the request, drawn into memory until it waits for
// its key. The tables are shown in the 30-row layout, which has room for
// every tilt.
std::vector<std::string> draw_screen(CoverageTable table, SiteInputs site) {
  OffscreenScreen screen(DisplayMode::Mode12);
  SessionState& session = *screen.session;
  session.site = site;
  try {
    switch (table) {
      case CoverageTable::Single:
        session.coverage = compute_coverage(session.site, session.pi);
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

}  // namespace

std::vector<CoverageRecord> coverage_records(CoverageTable table, SiteInputs site) {
  // The program's own pi, as start-up sets it for the screens.
  const float pi = kProgramPi;
  std::vector<CoverageRecord> records;
  switch (table) {
    case CoverageTable::Single:
      records.push_back({site, compute_coverage(site, pi)});
      break;
    case CoverageTable::Heights:
      for (const float height_ft : kStandardHeightsFt) {
        site.haat_ft = height_ft;
        records.push_back({site, compute_coverage(site, pi)});
      }
      break;
    case CoverageTable::Tilts:
      for (int step = 0; step < kBeamtiltTableSteps; ++step) {
        site.beamtilt_deg = beamtilt_table_tilt(step);
        records.push_back({site, compute_coverage(site, pi)});
      }
      break;
  }
  return records;
}

std::vector<std::string> coverage_screen_lines(CoverageTable table, SiteInputs site) {
  return draw_screen(table, site);
}

void write_coverage_csv(std::ostream& out, const std::vector<CoverageRecord>& records) {
  const std::vector<Field> names = fields_of(CoverageRecord{});
  for (const Field& field : names) out << field.name << ',';
  out << kAboveHorizonField << '\n';
  for (const CoverageRecord& record : records) {
    for (const Field& field : fields_of(record)) out << shortest_text(field.value) << ',';
    out << (upper_ray_above_horizon(record) ? "true" : "false") << '\n';
  }
}

void write_coverage_json(std::ostream& out, const std::vector<CoverageRecord>& records, bool single) {
  nlohmann::ordered_json document = nlohmann::ordered_json::array();
  for (const CoverageRecord& record : records) document.push_back(record_json(record));
  out << (single && records.size() == 1 ? document.front() : document).dump(2) << '\n';
}

}  // namespace zentab
