#include "screen/number_parse.h"

#include <algorithm>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace zentab {

namespace {

constexpr int kSignificantDigits = 18;

// Written exponents are clamped here so that adding the mantissa's own scale
// (bounded by the length of the text) cannot overflow; anything this large
// overflows or underflows a double many times over.
constexpr std::int64_t kExponentLimit = 1'000'000'000'000;

bool is_ignored_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool is_leading_space(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads characters left to right, skipping the ignored blanks in front of
// each one, and remembers where the last character taken for the number
// ended: a type mark counts only when it stands exactly there.
class Cursor {
 public:
  explicit Cursor(std::string_view text, std::size_t start) : text_(text), pos_(start), end_(start) {}

  // The next character that is not an ignored blank, or '\0' at the end.
  char peek() {
    while (pos_ < text_.size() && is_ignored_space(text_[pos_])) ++pos_;
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  void take() { end_ = ++pos_; }

  // The character right after the number, or '\0' when the text ends there.
  char after_number() const { return end_ < text_.size() ? text_[end_] : '\0'; }

 private:
  std::string_view text_;
  std::size_t pos_;
  std::size_t end_;
};

struct NumberShape {
  bool has_point = false;
  bool has_exponent = false;
};

// Applies the type mark that follows the number, if any.
ParsedNumber with_type_mark(double value, NumberShape shape, char mark) {
  ParsedNumber result{value, ParseFailure::None};
  const bool written_whole = !shape.has_point && !shape.has_exponent;
  if (mark == '%' && !(written_whole && value >= -32768.0 && value <= 32767.0)) {
    result.failure = ParseFailure::TypeMismatch;
  } else if (mark == '&' && !(written_whole && value >= -2147483648.0 && value <= 2147483647.0)) {
    result.failure = ParseFailure::TypeMismatch;
  }
  return result;
}

ParsedNumber overflow(bool negative) {
  const double infinity = std::numeric_limits<double>::infinity();
  return {negative ? -infinity : infinity, ParseFailure::Overflow};
}

int digit_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

// The "&H" and "&O" forms; `pos` is just past the "&".
ParsedNumber read_based(std::string_view text, std::size_t pos) {
  int base = 0;
  if (pos < text.size() && (text[pos] == 'H' || text[pos] == 'h')) {
    base = 16;
    ++pos;
  } else if (pos < text.size() && (text[pos] == 'O' || text[pos] == 'o')) {
    base = 8;
    ++pos;
  } else if (pos < text.size() && is_digit(text[pos])) {
    base = 8;
  } else {
    return {};
  }
  double value = 0;
  while (pos < text.size() && digit_value(text[pos]) < base) {
    value = value * base + digit_value(text[pos]);
    ++pos;
  }
  if (std::isinf(value)) return overflow(false);
  return with_type_mark(value, NumberShape{}, pos < text.size() ? text[pos] : '\0');
}

// mantissa × 10^exponent, correctly rounded; strtod does the rounding. The
// text holds no decimal point, so the locale cannot change how it reads.
// Exponents beyond a few hundred already give 0 or an infinity; they are
// narrowed so the text stays short.
double scaled(std::uint64_t mantissa, std::int64_t exponent) {
  exponent = std::clamp<std::int64_t>(exponent, -100000, 100000);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%" PRIu64 "e%" PRId64, mantissa, exponent);
  return std::strtod(buffer, nullptr);
}

ParsedNumber read_decimal(std::string_view text, std::size_t start) {
  Cursor cursor(text, start);
  NumberShape shape;

  bool negative = false;
  if (char c = cursor.peek(); c == '+' || c == '-') {
    negative = c == '-';
    cursor.take();
  }

  // The value read is mantissa × 10^scale.
  std::uint64_t mantissa = 0;
  int significant = 0;
  std::int64_t scale = 0;
  bool any_digit = false;
  for (;;) {
    const char c = cursor.peek();
    if (is_digit(c)) {
      any_digit = true;
      const int digit = c - '0';
      if (significant < kSignificantDigits) {
        if (digit != 0 || significant > 0) {
          mantissa = mantissa * 10 + static_cast<std::uint64_t>(digit);
          ++significant;
        }
        if (shape.has_point) --scale;
      } else if (!shape.has_point) {
        ++scale;
      }
      cursor.take();
    } else if (c == '.' && !shape.has_point) {
      shape.has_point = true;
      cursor.take();
    } else {
      break;
    }
  }
  if (!any_digit) return {};

  std::int64_t exponent = 0;
  if (char c = cursor.peek(); c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    shape.has_exponent = true;
    cursor.take();
    bool exponent_negative = false;
    if (char sign = cursor.peek(); sign == '+' || sign == '-') {
      exponent_negative = sign == '-';
      cursor.take();
    }
    while (is_digit(cursor.peek())) {
      exponent = std::min(exponent * 10 + (cursor.peek() - '0'), kExponentLimit);
      cursor.take();
    }
    if (exponent_negative) exponent = -exponent;
  }

  const double magnitude = mantissa == 0 ? 0.0 : scaled(mantissa, scale + exponent);
  if (std::isinf(magnitude)) return overflow(negative);
  // A zero keeps no sign: "-0" reads as plain 0.
  const double value = negative && magnitude != 0 ? -magnitude : magnitude;
  return with_type_mark(value, shape, cursor.after_number());
}

}  // namespace

bool ParsedNumber::fits_single() const {
  return ok() && std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

float ParsedNumber::as_single() const {
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(value) > FLT_MAX) {
    const float infinity = std::numeric_limits<float>::infinity();
    return value > 0 ? infinity : -infinity;
  }
  return static_cast<float>(value);
}

ParsedNumber parse_number(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::size_t start = 0;
  while (start < text.size() && is_leading_space(text[start])) ++start;
  if (start < text.size() && text[start] == '&') return read_based(text, start + 1);
  return read_decimal(text, start);
}

std::string_view failure_text(ParseFailure failure) {
  switch (failure) {
    case ParseFailure::Overflow:
      return "Overflow";
    case ParseFailure::TypeMismatch:
      return "Type mismatch";
    case ParseFailure::None:
      break;
  }
  return {};
}

std::optional<float> parse_single(std::string_view text) {
  const ParsedNumber parsed = parse_number(text);
  if (!parsed.fits_single()) return std::nullopt;
  return parsed.as_single();
}

}  // namespace zentab
