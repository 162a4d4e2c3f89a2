#pragma once

// The info command: what a pattern file holds and what it measures.

#include <iosfwd>
#include <optional>
#include <string>

#include "session/pattern_data.h"

namespace zentab {

struct PatternFacts {
  std::string file_name;  // without its folder
  PatternData pattern;
  int sample_count = 0;   // slots 0..last_index, the closing sample included
  float tilt_deg = 0;     // from the file's name, negative = down
  float peak_angle_deg = 0;
  float peak_level_db = 0;
  std::optional<float> beamwidth_deg;  // vertical plane only
};

PatternFacts measure_pattern(std::string file_name, const PatternData& pattern);

void write_facts_text(std::ostream& out, const PatternFacts& facts);
void write_facts_json(std::ostream& out, const PatternFacts& facts);

}  // namespace zentab
