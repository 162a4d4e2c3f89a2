#include "platform/batch/pattern_report.h"

#include <ostream>

#include "pattern/pattern_measure.h"
#include "pattern/pattern_plot.h"
#include "platform/batch/json_values.h"
#include "platform/batch/shortest_number.h"

namespace zentab {

PatternFacts measure_pattern(std::string file_name, const PatternData& pattern) {
  PatternFacts facts;
  facts.tilt_deg = beamtilt_from_file_name(file_name);
  facts.file_name = std::move(file_name);
  facts.pattern = pattern;
  facts.sample_count = pattern.last_index + 1;
  if (const std::optional<PatternPeak> peak = strongest_sample(pattern)) {
    facts.peak_angle_deg = peak->angle_deg;
    facts.peak_level_db = peak->level_db;
    if (pattern.plane == "V") facts.beamwidth_deg = half_power_beamwidth(pattern, *peak);
  }
  return facts;
}

void write_facts_text(std::ostream& out, const PatternFacts& facts) {
  const PatternData& p = facts.pattern;
  out << "File:               " << facts.file_name << '\n'
      << "Model:              " << p.model_text << '\n'
      << "Frequency:          " << shortest_text(p.frequency_mhz) << " MHz\n"
      << "Gain:               " << shortest_text(p.gain_dbd) << " dBd\n"
      << "Description:        " << p.description_text << '\n'
      << "Plane:              " << p.plane << '\n'
      << "Samples:            " << facts.sample_count << '\n'
      << "Tilt from the name: " << shortest_text(facts.tilt_deg) << " degrees\n"
      << "Strongest sample:   " << shortest_text(facts.peak_level_db) << " dB at "
      << shortest_text(facts.peak_angle_deg) << " degrees\n";
  if (facts.beamwidth_deg) out << "-3 dB beamwidth:    " << shortest_text(*facts.beamwidth_deg) << " degrees\n";
}

void write_facts_json(std::ostream& out, const PatternFacts& facts) {
  const PatternData& p = facts.pattern;
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["model_text"] = p.model_text;
  json["frequency_mhz"] = json_number(p.frequency_mhz);
  json["gain_dbd"] = json_number(p.gain_dbd);
  json["description_text"] = p.description_text;
  json["plane"] = p.plane;
  json["sample_count"] = facts.sample_count;
  json["tilt_deg"] = json_number(facts.tilt_deg);
  json["peak_angle_deg"] = json_number(facts.peak_angle_deg);
  json["peak_level_db"] = json_number(facts.peak_level_db);
  json["beamwidth_deg"] = json_number(facts.beamwidth_deg);
  // Texts from a file may hold any bytes; those that are not UTF-8 are replaced.
  out << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace zentab
