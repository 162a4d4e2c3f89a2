#pragma once

// The coverage results of the batch commands: one result, the heights table,
// the beamtilt table and the answers of aim, as the screens' text, as CSV and
// as JSON, in US or metric units. The values come from the geometry the
// screens run, and the US text from the screens themselves, drawn into memory.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "planning/aim.h"
#include "planning/units.h"
#include "session/coverage_types.h"

namespace zentab {

struct CoverageRecord {
  SiteInputs site;  // the HAAT in feet, as the geometry takes it
  CoverageResult result;
  float rx_height_ft = 0;
  // As given, in the chosen units: echoed as they were typed.
  float haat = 0;
  float rx_height = 0;
  float aim_distance = 0;
};

// Which fields a record has: the units of their names and values, the
// receiver height when one was asked for, the ray and distance of aim.
struct RecordShape {
  Units units = Units::Us;
  bool rx_height = false;
  std::optional<AimRay> aim;
};

enum class CoverageTable { Single, Heights, Tilts };

// The heights of the heights table in the chosen units: the screen's twelve
// in feet, or round metric heights.
const std::vector<float>& standard_heights(Units units);

// A record of one site: the HAAT and receiver height given in the chosen
// units, the result computed from them in feet.
CoverageRecord coverage_record(SiteInputs given, float rx_height_given, Units units);

// The records of a request: one for Single; the twelve standard heights for
// Heights (site.haat_ft is not used); the 21 tilts 0 to -10 for Tilts
// (site.beamtilt_deg is not used). `given` holds the HAAT in the chosen units.
std::vector<CoverageRecord> coverage_records(CoverageTable table, SiteInputs given, float rx_height_given = 0,
                                             Units units = Units::Us);

// The lines the results panel or the table shows for the request: in US
// units without a receiver the screen itself, otherwise its wording with the
// unit words changed and the receiver height added.
std::vector<std::string> coverage_text_lines(CoverageTable table, const std::vector<CoverageRecord>& records,
                                             const RecordShape& shape);

// "ray" for aim, the heights and distances in their units, ending in
// "upper_ray_above_horizon".
std::vector<std::string> coverage_field_names(const RecordShape& shape);

class ShortestTextCache;

// One record's values as CSV fields (no line end), appended to `line`; the
// fields of the upper point are empty when the ray does not come down. The
// cache, when given, keeps the texts of values that recur from row to row.
void append_coverage_csv(std::string& line, const RecordShape& shape, const CoverageRecord& record,
                         ShortestTextCache* recurring = nullptr);

// One record's fields added to a JSON object, the upper point null when the
// ray does not come down.
void add_coverage_json(nlohmann::ordered_json& object, const RecordShape& shape, const CoverageRecord& record);

// CSV: a header row, then one row per record.
void write_coverage_csv(std::ostream& out, const std::vector<CoverageRecord>& records,
                        const RecordShape& shape = {});
// JSON: one object for a single result, otherwise an array of objects.
void write_coverage_json(std::ostream& out, const std::vector<CoverageRecord>& records, bool single,
                         const RecordShape& shape = {});

// "upper", "lobe" or "lower".
const char* aim_ray_name(AimRay ray);

}  // namespace zentab
