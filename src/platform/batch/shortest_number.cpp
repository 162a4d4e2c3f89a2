#include "platform/batch/shortest_number.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace zentab {

std::string shortest_text(float value) {
  char buffer[32];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end.ptr);
}

namespace {

// Whole numbers below 100000 in size are written in full by the shortest
// form ("-1000"; a tie with "1e+04" goes to the plain form): their digits
// are written here without the general conversion.
bool append_whole_number(std::string& out, float value) {
  if (!(value > -100000.0f && value < 100000.0f)) return false;
  const auto whole = static_cast<std::int32_t>(value);
  if (static_cast<float>(whole) != value || (whole == 0 && std::signbit(value))) return false;
  char digits[8];
  char* end = digits + sizeof digits;
  char* at = end;
  std::uint32_t rest = static_cast<std::uint32_t>(whole < 0 ? -whole : whole);
  do {
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (whole < 0) out += '-';
  out.append(at, end);
  return true;
}

}  // namespace

void ShortestTextCache::append(std::string& out, float value) {
  if (append_whole_number(out, value)) return;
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
