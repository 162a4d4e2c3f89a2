#pragma once

// A pattern file for the batch commands, in any format: the program's own
// (the loader's rules, the tilt from the file's name) or a maker's (.msi,
// .pln, .adf, .nsm: one plane of it, the tilt its vertical samples measure).

#include <memory>
#include <optional>
#include <string>

#include "pattern/maker_pattern.h"
#include "session/pattern_data.h"

namespace zentab {

struct PatternSource {
  std::shared_ptr<const PatternData> data;  // the pattern arrays: off the stack
  std::string file_name;                    // without its folder
  float tilt_deg = 0;                       // the tilt the plot's rays take
  std::optional<float> stated_tilt_deg;     // a maker's file: set, to the rays' (measured) tilt
  std::optional<float> beamwidth_deg;       // -3 dB width of the vertical plane
  std::optional<MakerPattern> shared_format;  // what a maker's file says of itself
  MakerMeasures measures;
  int sample_lines = 0;  // the sample lines of the plane as the file has them
  std::string warning;   // one line for stderr when the file's own tilt is not its beam's
};

struct PatternSourceRead {
  std::optional<PatternSource> source;
  std::string error;  // "FILE cannot be opened.", "FILE: line 12: ..."
};

PatternSourceRead read_pattern_source(const std::string& path, PatternPlane plane);

}  // namespace zentab
