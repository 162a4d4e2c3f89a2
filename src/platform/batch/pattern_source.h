#pragma once

// A pattern file for the batch commands, in either format: the program's own
// (the loader's rules, the tilt from the file's name) or the shared
// plain-text format of .msi and .pln files (one plane of it, the tilt the
// file states or measures).

#include <memory>
#include <optional>
#include <string>

#include "pattern/msi_pattern.h"
#include "session/pattern_data.h"

namespace zentab {

struct PatternSource {
  std::shared_ptr<const PatternData> data;  // the pattern arrays: off the stack
  std::string file_name;                    // without its folder
  float tilt_deg = 0;                       // the tilt the plot's rays take
  std::optional<float> stated_tilt_deg;     // set for the shared format only
  std::optional<float> beamwidth_deg;       // -3 dB width of the vertical plane
  std::optional<MsiPattern> shared_format;  // what such a file says of itself
  MsiMeasures measures;
};

struct PatternSourceRead {
  std::optional<PatternSource> source;
  std::string error;  // "FILE cannot be opened.", "FILE: line 12: ..."
};

PatternSourceRead read_pattern_source(const std::string& path, PatternPlane plane);

}  // namespace zentab
