#include "pattern/pattern_loader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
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
  pattern.frequency_max_mhz = 0;  // the format holds one frequency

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

struct SampleRead {
  int count = 0;              // samples read into slots 0, 1, ...
  bool beyond_slots = false;  // a sample with a nonzero angle came after the last slot
};

// Reads samples into slots 0, 1, ... A line whose angle was stored but whose
// level fails leaves that angle in its slot without counting the sample, as
// the reading stops half-way through it. Past the last slot, blank lines
// (angle 0, dropped by the walk back anyway) are allowed; a real sample is not.
SampleRead read_samples(LineReader& lines, PatternData& pattern) {
  SampleRead read;
  while (const auto line = lines.read_file_line()) {
    const auto angle = stored_number(take_left(*line, kFieldWidth));
    if (!angle) break;
    if (read.count == kMaxPatternSamples) {
      if (*angle == 0) continue;
      read.beyond_slots = true;
      break;
    }
    pattern.angles.at(read.count) = *angle;

    const ParsedNumber raw = parse_number(take_right(*line, kFieldWidth));
    if (!raw.ok()) break;
    // The difference is taken on the unrounded raw level.
    const auto level = stored_single(std::abs(raw.value - double{pattern.reference_level}));
    if (!level) break;
    pattern.levels.at(read.count) = std::min(*level, kLowestLevelDb);
    ++read.count;
  }
  return read;
}

// What ended a refused or cut-short reading, when the reader knows better
// than the loader: a fault of the file, or line ends of the wrong kind.
LoadOutcome with_reader_cause(const LineReader& lines, LoadOutcome outcome) {
  switch (lines.fault()) {
    case ReadFault::LineTooLong:
      return LoadOutcome::LineTooLong;
    case ReadFault::TooLarge:
      return LoadOutcome::TooLarge;
    case ReadFault::None:
      break;
  }
  if (outcome != LoadOutcome::Usable && lines.line_feeds_only()) return LoadOutcome::LineFeedsOnly;
  return outcome;
}

LoadOutcome close_trace(LineReader& lines, PatternData& pattern) {
  const SampleRead read = read_samples(lines, pattern);
  if (read.beyond_slots) return LoadOutcome::TooManySamples;
  // Start at the slot after the last sample: it was not written by this load
  // and may hold an older angle, which then stays the closing slot.
  int slot = read.count;
  while (slot >= 0 && pattern.angles.at(slot) == 0) --slot;
  if (slot < 0) return LoadOutcome::NoSampleAngle;

  pattern.angles.at(slot) = 360;
  pattern.levels.at(slot) = pattern.levels.at(0);
  pattern.last_index = slot;
  return LoadOutcome::Usable;
}

}  // namespace

LoadOutcome load_pattern_lines(LineReader& lines, PatternData& pattern) {
  // Work on a copy so that an unusable file leaves the previous pattern whole;
  // the copy carries the older slots that a load does not overwrite.
  PatternData loaded = pattern;
  LoadOutcome outcome = read_header(lines, loaded);
  if (outcome == LoadOutcome::Usable) outcome = close_trace(lines, loaded);
  outcome = with_reader_cause(lines, outcome);
  if (outcome == LoadOutcome::Usable) pattern = std::move(loaded);
  return outcome;
}

LoadOutcome load_pattern_file(const std::filesystem::path& name, PatternData& pattern, std::string* open_failure) {
  TextFileReader file(name);
  if (file.open_outcome() == OpenOutcome::NotRegularFile) return LoadOutcome::NotRegularFile;
  if (!file.is_open()) {
    if (open_failure != nullptr) *open_failure = std::strerror(file.open_error());
    return LoadOutcome::CannotOpen;
  }
  return load_pattern_lines(file.lines(), pattern);
}

}  // namespace zentab
