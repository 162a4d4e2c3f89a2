#pragma once

// The coverage results of the batch commands: one result, the heights table
// and the beamtilt table, as the screens' text, as CSV and as JSON. The
// values come from the geometry the screens run, and the text from the
// screens themselves, drawn into memory.

#include <iosfwd>
#include <string>
#include <vector>

#include "session/coverage_types.h"

namespace zentab {

struct CoverageRecord {
  SiteInputs site;
  CoverageResult result;
};

enum class CoverageTable { Single, Heights, Tilts };

// The records of a request: one for Single; the twelve standard heights for
// Heights (site.haat_ft is not used); the 21 tilts 0 to -10 for Tilts
// (site.beamtilt_deg is not used).
std::vector<CoverageRecord> coverage_records(CoverageTable table, SiteInputs site);

// The lines the results panel or the table shows for the request.
std::vector<std::string> coverage_screen_lines(CoverageTable table, SiteInputs site);

// CSV: a header row, then one row per record.
void write_coverage_csv(std::ostream& out, const std::vector<CoverageRecord>& records);
// JSON: one object for a single result, otherwise an array of objects.
void write_coverage_json(std::ostream& out, const std::vector<CoverageRecord>& records, bool single);

}  // namespace zentab
