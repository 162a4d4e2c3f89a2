#include "platform/batch/own_format_writer.h"

#include <utility>

#include "pattern/file_line_reader.h"
#include "pattern/pattern_loader.h"
#include "platform/batch/shortest_number.h"

namespace zentab {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kFieldWidth = 6;

// A number that fits the loader's six-column field, right-aligned: the
// shortest text that reads back as the same single, or nothing.
std::optional<std::string> field_text(float value) {
  const std::string text = shortest_text(value);
  if (text.size() > kFieldWidth) return std::nullopt;
  return std::string(kFieldWidth - text.size(), ' ') + text;
}

// Why a header text cannot stand as a line of the format, or nothing: the
// loader refuses a line over its longest, and a Ctrl-Z ends its files.
std::optional<std::string> header_text_fault(const std::string& what, const std::string& text) {
  if (text.size() > kLongestLine) {
    return what + " has " + std::to_string(text.size()) + " characters; a line of the program's own format holds " +
           std::to_string(kLongestLine);
  }
  if (text.find('\x1a') != std::string::npos) return what + " holds a Ctrl-Z, which ends a file of the program's own format";
  return std::nullopt;
}

}  // namespace

OwnFormatText own_format_text(const PatternData& pattern, const std::string& note) {
  // The closing sample at 360 is written too: the loader turns the last
  // sample into it, so the file keeps every sample when it is read back. It
  // takes one of the format's lines, so a pattern of 3000 samples cannot be
  // written whole.
  if (pattern.last_index >= kMaxPatternSamples) {
    return {std::nullopt, "the plane has " + std::to_string(pattern.last_index) +
                              " samples; the program's own format holds " + std::to_string(kMaxPatternSamples - 1) +
                              " and the closing sample at 360"};
  }
  for (const auto& [what, line] : {std::pair<std::string, const std::string&>{"the model text", pattern.model_text},
                                   {"the description", pattern.description_text},
                                   {"the note", note}}) {
    if (std::optional<std::string> fault = header_text_fault(what, line)) return {std::nullopt, std::move(*fault)};
  }
  std::string text;
  for (const std::string& line : {pattern.model_text, shortest_text(pattern.frequency_mhz), std::string("0"),
                                  shortest_text(pattern.gain_dbd), pattern.description_text, note, pattern.plane}) {
    text += line + kLineEnd;
  }
  // Levels are written as positive dB below the reference 0: the loader
  // takes their magnitude, and a sign would cost a column.
  for (int slot = 0; slot <= pattern.last_index; ++slot) {
    const float angle_deg = pattern.angles[static_cast<std::size_t>(slot)];
    const float level_db = pattern.levels[static_cast<std::size_t>(slot)];
    const std::optional<std::string> angle = field_text(angle_deg);
    const std::optional<std::string> level = field_text(level_db);
    if (!angle) return {std::nullopt, "angle " + shortest_text(angle_deg) + " does not fit the six columns of its field"};
    if (!level) return {std::nullopt, "level " + shortest_text(level_db) + " dB does not fit the six columns of its field"};
    text += *angle + "   " + *level + kLineEnd;
  }
  return {std::move(text), {}};
}

}  // namespace zentab
