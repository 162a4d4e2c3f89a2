#include "platform/batch/shortest_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>

namespace zentab {
namespace {

std::string printed(const char* format, int precision, double value) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, format, precision, value);
  return std::string(buffer, static_cast<std::size_t>(length));
}

// "1e+20" and "1.5e-07" as std::to_chars writes them: no '+' and no
// leading zeros in the exponent.
std::string to_chars_exponent(std::string text) {
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string exponent = text.substr(e + 1);
  const bool negative = exponent.front() == '-';
  exponent.erase(0, exponent.find_first_not_of("+-"));
  exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 2));
  if (exponent.size() < 2) exponent.insert(0, "0");
  return text.substr(0, e + 1) + (negative ? "-" : "+") + exponent;
}

}  // namespace

std::string shortest_text(float value) {
#if defined(__cpp_lib_to_chars)
  char buffer[32];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end.ptr);
#else
  return shortest_text_by_printf(value);
#endif
}

std::string shortest_text_by_printf(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  // The fewest significant digits whose correctly rounded text reads back.
  int digits = 1;
  while (digits < 9 && std::strtof(printed("%.*e", digits - 1, value).c_str(), nullptr) != value) ++digits;
  const std::string scientific = to_chars_exponent(printed("%.*e", digits - 1, value));
  // Fixed notation from the same digits, the point moved.
  const std::size_t e = scientific.find('e');
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const bool negative = value < 0;
  std::string mantissa;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (scientific[i] != '.') mantissa += scientific[i];
  }
  std::string fixed;
  if (exponent < 0) {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  } else if (exponent + 1 >= static_cast<int>(mantissa.size())) {
    // A whole number is written with all of its digits, exact as printf writes it.
    fixed = printed("%.*f", 0, std::fabs(value));
  } else {
    fixed = mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
            mantissa.substr(static_cast<std::size_t>(exponent + 1));
  }
  if (negative) fixed.insert(0, "-");
  return scientific.size() < fixed.size() ? scientific : fixed;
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
#if defined(__cpp_lib_to_chars)
    const std::to_chars_result end = std::to_chars(entry.text, entry.text + sizeof entry.text, value);
    entry.length = static_cast<std::uint8_t>(end.ptr - entry.text);
#else
    const std::string text = shortest_text_by_printf(value);
    std::memcpy(entry.text, text.data(), text.size());
    entry.length = static_cast<std::uint8_t>(text.size());
#endif
    entry.bits = bits;
  }
  out.append(entry.text, entry.length);
}

}  // namespace zentab
