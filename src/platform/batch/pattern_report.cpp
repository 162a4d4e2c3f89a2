#include "platform/batch/pattern_report.h"

#include <ostream>

#include "pattern/pattern_measure.h"
#include "platform/batch/json_values.h"
#include "platform/batch/shortest_number.h"

namespace zentab {
namespace {

struct Peak {
  float angle_deg = 0;
  float level_db = 0;
};

Peak peak_of(const PatternData& pattern) {
  const std::optional<PatternPeak> peak = strongest_sample(pattern);
  if (!peak) return {};
  return {peak->angle_deg, peak->level_db};
}

std::string optional_text(std::optional<float> value, const char* unit) {
  return value ? shortest_text(*value) + unit : "none";
}

}  // namespace

void write_facts_text(std::ostream& out, const PatternSource& source) {
  const PatternData& p = *source.data;
  const Peak peak = peak_of(p);
  out << "File:               " << source.file_name << '\n'
      << "Model:              " << p.model_text << '\n'
      << "Frequency:          " << shortest_text(p.frequency_mhz) << " MHz\n"
      << "Gain:               " << shortest_text(p.gain_dbd) << " dBd\n"
      << "Description:        " << p.description_text << '\n'
      << "Plane:              " << p.plane << '\n'
      << "Samples:            " << p.last_index + 1 << '\n'
      << "Tilt:               " << shortest_text(source.tilt_deg)
      << (source.shared_format ? " degrees\n" : " degrees (from the file's name)\n")
      << "Strongest sample:   " << shortest_text(peak.level_db) << " dB at " << shortest_text(peak.angle_deg)
      << " degrees\n";
  if (source.beamwidth_deg && (p.plane == "V" || source.shared_format)) {
    out << "-3 dB beamwidth:    " << shortest_text(*source.beamwidth_deg) << " degrees (vertical)\n";
  }
  if (const std::optional<MsiPattern>& file = source.shared_format) {
    out << "TILT in the file:   "
        << (file->tilt_deg ? shortest_text(-*file->tilt_deg) + " degrees" : std::string("none")) << '\n'
        << "V_WIDTH in the file: " << optional_text(file->v_width_deg, " degrees") << '\n'
        << "Front to back:      " << optional_text(source.measures.front_to_back_db, " dB") << '\n';
  }
}

void write_facts_json(std::ostream& out, const PatternSource& source) {
  const PatternData& p = *source.data;
  const Peak peak = peak_of(p);
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["model_text"] = p.model_text;
  json["frequency_mhz"] = json_number(p.frequency_mhz);
  json["gain_dbd"] = json_number(p.gain_dbd);
  json["description_text"] = p.description_text;
  json["plane"] = p.plane;
  json["sample_count"] = p.last_index + 1;
  json["tilt_deg"] = json_number(source.tilt_deg);
  json["peak_angle_deg"] = json_number(peak.angle_deg);
  json["peak_level_db"] = json_number(peak.level_db);
  // A file of the shared format always measures its vertical plane.
  json["beamwidth_deg"] = json_number(p.plane == "V" || source.shared_format ? source.beamwidth_deg : std::nullopt);
  if (const std::optional<MsiPattern>& file = source.shared_format) {
    json["make"] = file->make;
    json["name"] = file->name;
    json["file_tilt_deg"] = json_number(file->tilt_deg ? std::optional<float>(-*file->tilt_deg) : std::nullopt);
    json["file_v_width_deg"] = json_number(file->v_width_deg);
    json["front_to_back_db"] = json_number(source.measures.front_to_back_db);
  }
  // Texts from a file may hold any bytes; those that are not UTF-8 are replaced.
  out << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace zentab
