#include "platform/batch/shortest_number.h"

#include <charconv>
#include <cstring>

namespace zentab {

std::string shortest_text(float value) {
  char buffer[32];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end.ptr);
}

void ShortestTextCache::append(std::string& out, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  Entry& entry = entries_[(bits ^ (bits >> 12) ^ (bits >> 24)) % entries_.size()];
  if (entry.length == 0 || entry.bits != bits) {
    // A float's shortest text has at most 15 characters ("-1.1754944e-38").
    const std::to_chars_result end = std::to_chars(entry.text, entry.text + sizeof entry.text, value);
    entry.bits = bits;
    entry.length = static_cast<std::uint8_t>(end.ptr - entry.text);
  }
  out.append(entry.text, entry.length);
}

}  // namespace zentab
