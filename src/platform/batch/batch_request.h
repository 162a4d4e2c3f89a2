#pragma once

// One batch command as the command line gave it: the option values still as
// the user typed them, so that the command itself can say which value is
// wrong and why.

#include <optional>
#include <string>

namespace zentab {

enum class BatchCommand { Calc, Heights, Tilts, Plot, Info, Convert };

struct BatchRequest {
  BatchCommand command = BatchCommand::Calc;
  std::optional<std::string> haat;
  std::optional<std::string> beamwidth;
  std::optional<std::string> tilt;
  std::string format = "text";  // text, csv or json; plot: png or svg, "text" for by the name
  std::string pattern;          // plot, info, convert, and calc when given: the pattern file
  std::string plane = "V";      // the plane of a .msi or .pln file: V or H
  std::string output;           // plot: the picture file (.png or .svg); convert: the pattern file
  std::string mode = "12";      // plot: display mode 12, 9 or 2
  bool calculate = false;       // plot: as Calculate range draws it
};

// Exit status of a batch command whose input file cannot be used or whose
// output file cannot be written; a bad option value exits with 2.
inline constexpr int kBatchFileErrorStatus = 1;

}  // namespace zentab
