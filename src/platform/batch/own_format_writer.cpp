#include "platform/batch/own_format_writer.h"

#include <cstdio>
#include <cstdlib>

#include "platform/batch/shortest_number.h"

namespace zentab {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kFieldWidth = 6;

// A number that fits the loader's six-column field: the shortest text that
// reads back as the same single, else two decimals if those read back.
std::optional<std::string> field_text(float value) {
  std::string text = shortest_text(value);
  if (text.size() > kFieldWidth) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    text = buffer;
    if (text.size() > kFieldWidth || std::strtof(text.c_str(), nullptr) != value) return std::nullopt;
  }
  return std::string(kFieldWidth - text.size(), ' ') + text;
}

}  // namespace

std::optional<std::string> own_format_text(const PatternData& pattern, const std::string& note) {
  std::string text;
  for (const std::string& line : {pattern.model_text, shortest_text(pattern.frequency_mhz), std::string("0"),
                                  shortest_text(pattern.gain_dbd), pattern.description_text, note, pattern.plane}) {
    text += line + kLineEnd;
  }
  // The samples as dB below a reference of 0. The closing sample at 360 is
  // written too: the loader turns the last sample into it, so the file keeps
  // every sample when it is read back.
  for (int slot = 0; slot <= pattern.last_index && slot < kPatternSlots; ++slot) {
    const std::optional<std::string> angle = field_text(pattern.angles[static_cast<std::size_t>(slot)]);
    const std::optional<std::string> level = field_text(-pattern.levels[static_cast<std::size_t>(slot)]);
    if (!angle || !level) return std::nullopt;
    text += *angle + "   " + *level + kLineEnd;
  }
  return text;
}

}  // namespace zentab
