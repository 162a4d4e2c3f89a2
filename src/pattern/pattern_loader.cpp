#include "pattern/pattern_loader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include "screen/number_parse.h"
#include "screen/text_ops.h"

namespace zentab {
namespace {

// The sample fields: the first and the last six characters of a line.
constexpr int kFieldWidth = 6;

// A value as stored in a single, or nothing when it lies beyond the single
// range; such a value ends the reading like a number that cannot be read.
std::optional<float> stored_single(double value) {
  if (!(std::abs(value) <= FLT_MAX)) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<float> stored_number(std::string_view text) {
  const ParsedNumber parsed = parse_number(text);
  if (!parsed.ok()) return std::nullopt;
  return stored_single(parsed.value);
}

// Header lines 1 to 7, each field stored as soon as its line is read.
// Usable once the plane line has been stored.
LoadOutcome read_header(LineReader& lines, PatternData& pattern) {
  auto line = lines.read_file_line();
  if (!line) return LoadOutcome::IncompleteHeader;
  pattern.model_text = *line;

  for (float* field : {&pattern.frequency_mhz, &pattern.reference_level, &pattern.gain_dbd}) {
    line = lines.read_file_line();
    if (!line) return LoadOutcome::IncompleteHeader;
    const auto value = stored_number(*line);
    if (!value) return LoadOutcome::BadHeaderNumber;
    *field = *value;
  }

  line = lines.read_file_line();
  if (!line) return LoadOutcome::IncompleteHeader;
  pattern.description_text = *line;

  if (!lines.read_file_line()) return LoadOutcome::IncompleteHeader;  // line 6 is not kept

  line = lines.read_file_line();
  if (!line) return LoadOutcome::IncompleteHeader;
  pattern.plane = *line;
  return LoadOutcome::Usable;
}

// Reads samples into slots 0, 1, ... and returns the number read. A line
// whose angle was stored but whose level fails leaves that angle in its slot
// without counting the sample, as the reading stops half-way through it.
int read_samples(LineReader& lines, PatternData& pattern) {
  int count = 0;
  while (count < kMaxPatternSamples) {
    const auto line = lines.read_file_line();
    if (!line) break;

    const auto angle = stored_number(take_left(*line, kFieldWidth));
    if (!angle) break;
    pattern.angles.at(count) = *angle;

    const ParsedNumber raw = parse_number(take_right(*line, kFieldWidth));
    if (!raw.ok()) break;
    // The difference is taken on the unrounded raw level.
    const auto level = stored_single(std::abs(raw.value - double{pattern.reference_level}));
    if (!level) break;
    pattern.levels.at(count) = std::min(*level, kLowestLevelDb);
    ++count;
  }
  return count;
}

}  // namespace

LoadOutcome load_pattern_lines(LineReader& lines, PatternData& pattern) {
  // Work on a copy so that an unusable file leaves the previous pattern whole;
  // the copy carries the older slots that a load does not overwrite.
  PatternData loaded = pattern;
  if (const LoadOutcome header = read_header(lines, loaded); header != LoadOutcome::Usable) return header;

  // Start at the slot after the last sample: it was not written by this load
  // and may hold an older angle, which then stays the closing slot.
  int slot = read_samples(lines, loaded);
  while (slot >= 0 && loaded.angles.at(slot) == 0) --slot;
  if (slot < 0) return LoadOutcome::NoSampleAngle;

  loaded.angles.at(slot) = 360;
  loaded.levels.at(slot) = loaded.levels.at(0);
  loaded.last_index = slot;
  pattern = std::move(loaded);
  return LoadOutcome::Usable;
}

LoadOutcome load_pattern_file(const std::filesystem::path& name, PatternData& pattern) {
  TextFileReader file(name);
  if (!file.is_open()) return LoadOutcome::CannotOpen;
  return load_pattern_lines(file.lines(), pattern);
}

}  // namespace zentab
