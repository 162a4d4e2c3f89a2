#include "platform/batch/pattern_report.h"

#include <ostream>

#include "pattern/pattern_measure.h"
#include "platform/batch/json_values.h"
#include "platform/batch/people_number.h"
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
  return value ? people_degrees(*value) + unit : "none";
}

// "900 MHz", a maker's range "806 - 896 MHz", or "none" when a maker's
// file does not say.
std::string frequency_text(const PatternSource& source) {
  const PatternData& p = *source.data;
  if (source.shared_format && !source.shared_format->frequency_mhz) return "none";
  std::string text = shortest_text(p.frequency_mhz);
  if (p.frequency_max_mhz != 0) text += " - " + shortest_text(p.frequency_max_mhz);
  return text + " MHz";
}

// What the file gives, or nothing when a maker's file leaves it out.
std::optional<float> stated_frequency(const PatternSource& source) {
  if (source.shared_format && !source.shared_format->frequency_mhz) return std::nullopt;
  return source.data->frequency_mhz;
}
std::optional<float> stated_gain(const PatternSource& source) {
  if (source.shared_format && !source.shared_format->gain_dbd) return std::nullopt;
  return source.data->gain_dbd;
}

}  // namespace

void write_facts_text(std::ostream& out, const PatternSource& source) {
  const PatternData& p = *source.data;
  const Peak peak = peak_of(p);
  out << "File:               " << source.file_name << '\n'
      << "Model:              " << p.model_text << '\n'
      << "Frequency:          " << frequency_text(source) << '\n'
      << "Gain:               " << optional_text(stated_gain(source), " dBd") << '\n'
      << "Description:        " << p.description_text << '\n'
      << "Plane:              " << p.plane << '\n'
      << "Samples:            " << source.sample_lines << '\n'
      << "Tilt:               " << people_degrees(source.tilt_deg)
      << (source.shared_format ? " degrees (measured from the vertical samples)\n" : " degrees (from the file's name)\n")
      << "Strongest sample:   " << people_decibels(peak.level_db) << " dB at " << people_degrees(peak.angle_deg)
      << " degrees\n";
  if (source.beamwidth_deg && (p.plane == "V" || source.shared_format)) {
    out << "-3 dB beamwidth:    " << people_degrees(*source.beamwidth_deg) << " degrees (vertical)\n";
  }
  if (source.shared_format) {
    out << "Tilt in the file:   " << optional_text(source.measures.stated_tilt_deg, " degrees") << '\n'
        << "V_WIDTH in the file: " << optional_text(source.shared_format->v_width_deg, " degrees") << '\n'
        << "Front to back:      " << optional_text(source.measures.front_to_back_db, " dB") << '\n';
  }
}

void write_facts_json(std::ostream& out, const PatternSource& source) {
  const PatternData& p = *source.data;
  const Peak peak = peak_of(p);
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["model_text"] = p.model_text;
  json["frequency_mhz"] = json_number(stated_frequency(source));
  // A maker's file may give a range: its high end, or null.
  if (source.shared_format) {
    json["frequency_max_mhz"] =
        json_number(p.frequency_max_mhz != 0 ? std::optional<float>(p.frequency_max_mhz) : std::nullopt);
  }
  json["gain_dbd"] = json_number(stated_gain(source));
  json["description_text"] = p.description_text;
  json["plane"] = p.plane;
  json["sample_count"] = source.sample_lines;  // the lines of the plane as the file has them
  json["tilt_deg"] = json_number(source.tilt_deg);
  json["peak_angle_deg"] = json_number(peak.angle_deg);
  json["peak_level_db"] = json_number(peak.level_db);
  // A file of the shared format always measures its vertical plane.
  json["beamwidth_deg"] = json_number(p.plane == "V" || source.shared_format ? source.beamwidth_deg : std::nullopt);
  if (const std::optional<MakerPattern>& file = source.shared_format) {
    json["make"] = file->make;
    json["name"] = file->name;
    json["file_tilt_deg"] = json_number(source.measures.stated_tilt_deg);
    json["file_v_width_deg"] = json_number(file->v_width_deg);
    json["front_to_back_db"] = json_number(source.measures.front_to_back_db);
  }
  // Texts from a file may hold any bytes; those that are not UTF-8 are replaced.
  out << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace zentab
