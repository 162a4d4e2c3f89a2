#pragma once

// One batch command as the command line gave it: the option values still as
// the user typed them, so that the command itself can say which value is
// wrong and why.

#include <optional>
#include <string>

namespace zentab {

enum class BatchCommand { Calc, Heights, Tilts, Plot, Info, Convert, Aim, Profile };

struct BatchRequest {
  BatchCommand command = BatchCommand::Calc;
  std::optional<std::string> haat;
  std::optional<std::string> beamwidth;
  std::optional<std::string> tilt;
  std::optional<std::string> rx_height;  // calc, heights, tilts, aim, profile
  std::optional<std::string> distance;   // aim: where the ray is to come down
  std::optional<std::string> to;         // profile: how far to go
  std::optional<std::string> step;       // profile: spacing of the points
  std::string units = "us";              // us or metric
  std::string ray = "upper";             // aim: upper, lobe or lower
  std::string loss = "free";             // profile: free or plane
  std::string format = "text";           // text, csv or json (and jsonl, png, svg where offered; plot: "text" for by the name)
  std::string pattern;          // plot, info, convert, profile, and calc and aim when given: the pattern file
  std::string sites;            // calc, aim: the CSV of many sites, "-" for stdin
  std::string plane = "V";      // the plane of a .msi or .pln file: V or H
  std::string output;           // plot: the picture file (.png or .svg); convert: the pattern file
  std::string mode = "12";      // plot: display mode 12, 9 or 2
  bool calculate = false;       // plot: as Calculate range draws it
};

// Exit status of a batch command whose input file cannot be used or whose
// output file cannot be written, or of a many-site run with a bad row; a bad
// option value exits with 2.
inline constexpr int kBatchFileErrorStatus = 1;

}  // namespace zentab
