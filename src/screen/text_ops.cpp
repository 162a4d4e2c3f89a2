/*
 * String helpers that take signed int counts and never fail. Zero or negative counts give empty
 * text, and counts beyond the text are cut to the characters that exist.
 */
#include "screen/text_ops.h"

#include <algorithm>
#include <cstddef>

namespace zentab {

namespace {

// A count as a length no larger than `limit`; negative counts are empty.
std::size_t clamp_count(int count, std::size_t limit) {
  if (count <= 0) return 0;
  return std::min(static_cast<std::size_t>(count), limit);
}

}  // namespace

std::string blanks(int count) {
  return std::string(count > 0 ? static_cast<std::size_t>(count) : 0, ' ');
}

std::string char_text(int code) {
  // Only the low byte counts, so code 321 gives 65, the text "A".
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code & 0xFF)));
}

std::string take_left(std::string_view s, int n) {
  return std::string(s.substr(0, clamp_count(n, s.size())));
}

std::string take_right(std::string_view s, int n) {
  const std::size_t kept = clamp_count(n, s.size());
  return std::string(s.substr(s.size() - kept));
}

std::string take_middle(std::string_view s, int start, int length) {
  // Positions count from 1, and a start of 1 or less begins at the first character. For example,
  // take_middle("ABCDE", 4, 9) gives first 3, the length is clamped to 2, and the result is "DE".
  const std::size_t first = start > 1 ? static_cast<std::size_t>(start) - 1 : 0;
  if (first >= s.size()) return {};
  return std::string(s.substr(first, clamp_count(length, s.size() - first)));
}

std::string upper_case(std::string_view s) {
  std::string result(s);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

}  // namespace zentab
