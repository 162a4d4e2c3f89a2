#include "screen/decimal_prefix.h"

#include <cstdlib>
#include <string>

namespace zentab {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_digits(std::string_view text, std::size_t at) {
  while (at < text.size() && is_digit(text[at])) ++at;
  return at;
}

}  // namespace

std::optional<DecimalPrefix> read_decimal_prefix(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  const std::size_t integer_start = at;
  at = skip_digits(text, at);
  std::size_t digits = at - integer_start;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction_start = at + 1;
    const std::size_t fraction_end = skip_digits(text, fraction_start);
    digits += fraction_end - fraction_start;
    // A point that follows no digit and leads to none is not part of a number.
    if (digits > 0) at = fraction_end;
  }
  if (digits == 0) return std::nullopt;
  // An exponent counts only when digits follow its letter and sign.
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t exponent_end = skip_digits(text, exponent);
    if (exponent_end > exponent) at = exponent_end;
  }
  // strtod reads exactly this much: the grammar above is a part of its own.
  const std::string number(text.substr(0, at));
  return DecimalPrefix{std::strtod(number.c_str(), nullptr), at};
}

}  // namespace zentab
