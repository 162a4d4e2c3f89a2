// Both styles start from the exact decimal expansion of the float. A finite
// binary32 value is m × 2^e with m < 2^24 and -149 <= e <= 104, so it is
// either the integer m × 2^e (at most 39 digits) or m × 5^-e / 10^-e (at most
// 112 significant digits). That integer is built in base 10^9 limbs by a few
// small multiplications, then rounding works on its decimal digits: the first
// dropped digit decides, 5 or more rounds up, which is "halves away from
// zero" because the digits are exact.

#include "screen/number_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zentab {

namespace {

constexpr std::uint32_t kLimbBase = 1'000'000'000;
constexpr int kLimbDigits = 9;
constexpr int kMaxLimbs = 13;                          // 10^117 > 2^24 × 5^149
constexpr int kMaxDigits = kMaxLimbs * kLimbDigits;

// The picture lengths are texts of at most 32767 characters.
constexpr std::size_t kMaxPositions = 32767;

// A non-negative decimal 0.d1 d2 … dn × 10^point, with no leading or trailing
// zero digits; count 0 is the value zero.
struct Decimal {
  std::array<std::uint8_t, kMaxDigits> digits{};
  int count = 0;
  int point = 0;

  // Digit at position `index` counted from d1 = 1; zero outside d1 … dn.
  int digit(int index) const { return index >= 1 && index <= count ? digits[index - 1] : 0; }
};

// Little-endian base-10^9 integer just big enough for one float.
class LimbInteger {
 public:
  // A float's mantissa (below 2^24) fits one limb.
  explicit LimbInteger(std::uint32_t mantissa) : limbs_{mantissa}, used_(1) {}

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < used_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product % kLimbBase);
      carry = product / kLimbBase;
    }
    while (carry != 0) {
      limbs_[used_++] = static_cast<std::uint32_t>(carry % kLimbBase);
      carry /= kLimbBase;
    }
  }

  // Writes the decimal digits, most significant first; returns how many.
  int write_digits(std::uint8_t* out) const {
    int written = 0;
    char top[kLimbDigits];
    int top_count = 0;
    for (std::uint32_t rest = limbs_[used_ - 1]; rest != 0; rest /= 10) {
      top[top_count++] = static_cast<char>(rest % 10);
    }
    while (top_count > 0) out[written++] = static_cast<std::uint8_t>(top[--top_count]);
    for (int i = used_ - 2; i >= 0; --i) {
      std::uint32_t limb = limbs_[i];
      for (int d = kLimbDigits - 1; d >= 0; --d) {
        out[written + d] = static_cast<std::uint8_t>(limb % 10);
        limb /= 10;
      }
      written += kLimbDigits;
    }
    return written;
  }

 private:
  std::array<std::uint32_t, kMaxLimbs> limbs_{};
  int used_;
};

void drop_trailing_zeros(Decimal& x) {
  while (x.count > 0 && x.digits[x.count - 1] == 0) --x.count;
  if (x.count == 0) x.point = 0;
}

// The exact decimal value of |value|; `value` must be finite.
Decimal exact_decimal(float value) {
  // memcpy rather than std::bit_cast, which the WebAssembly toolchain's library lacks.
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  bits &= 0x7FFF'FFFFu;
  const std::uint32_t biased_exponent = bits >> 23;
  std::uint32_t mantissa = bits & 0x7F'FFFFu;
  int exponent = -149;
  if (biased_exponent != 0) {
    mantissa |= 0x80'0000u;
    exponent = static_cast<int>(biased_exponent) - 150;
  }
  Decimal result;
  if (mantissa == 0) return result;
  // An odd mantissa keeps the products as short as they can be.
  const int zeros = std::countr_zero(mantissa);
  mantissa >>= zeros;
  exponent += zeros;

  LimbInteger integer(mantissa);
  int fraction_digits = 0;
  if (exponent > 0) {
    for (int left = exponent; left > 0; left -= 30) integer.multiply(1u << std::min(left, 30));
  } else if (exponent < 0) {
    static constexpr std::array<std::uint32_t, 14> kPowersOfFive = {
        1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625, 48828125, 244140625, 1220703125};
    fraction_digits = -exponent;
    for (int left = fraction_digits; left > 0; left -= 13) integer.multiply(kPowersOfFive[std::min(left, 13)]);
  }
  result.count = integer.write_digits(result.digits.data());
  result.point = result.count - fraction_digits;
  drop_trailing_zeros(result);
  return result;
}

// `x` rounded to its first `keep` digits, halves away from zero. `keep` may
// be 0 or negative (the value rounds to zero or to one unit above the first
// digit) or beyond the digits there are (nothing changes).
Decimal round_to_digits(const Decimal& x, int keep) {
  if (keep >= x.count) return x;
  Decimal result;
  if (keep < 0) return result;
  result = x;
  result.count = keep;
  if (x.digits[keep] >= 5) {
    int index = keep - 1;
    while (index >= 0 && result.digits[index] == 9) result.digits[index--] = 0;
    if (index >= 0) {
      ++result.digits[index];
    } else {
      result.digits[0] = 1;
      result.count = 1;
      ++result.point;
    }
  }
  drop_trailing_zeros(result);
  return result;
}

// Appends digits first … last (positions as in Decimal::digit).
void append_digits(std::string& out, const Decimal& x, int first, int last) {
  for (int index = first; index <= last; ++index) out += static_cast<char>('0' + x.digit(index));
}

// "E", the sign and at least two digits.
void append_exponent(std::string& out, int exponent) {
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude >= 100) out += static_cast<char>('0' + magnitude / 100);
  out += static_cast<char>('0' + magnitude / 10 % 10);
  out += static_cast<char>('0' + magnitude % 10);
}

struct Picture {
  int integer_positions = 0;  // P: "#" before the point
  int decimal_positions = 0;  // F: "#" after the point
  bool has_point = false;

  int decimal_width() const { return has_point ? decimal_positions + 1 : 0; }
};

Picture read_picture(std::string_view pattern) {
  const std::size_t point = pattern.find('.');
  const std::string_view before = pattern.substr(0, point);
  const std::string_view after = point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
  const auto positions = [](std::string_view part) {
    return static_cast<int>(std::min<std::size_t>(std::count(part.begin(), part.end(), '#'), kMaxPositions));
  };
  return {positions(before), positions(after), point != std::string_view::npos};
}

void append_point_and_decimals(std::string& out, const Picture& picture, const Decimal& x, int first) {
  if (!picture.has_point) return;
  out += '.';
  append_digits(out, x, first, first + picture.decimal_positions - 1);
}

std::string non_finite_field(const Picture& picture, float value) {
  std::string field = std::isnan(value) ? "% NAN" : value < 0 ? "%-INF" : "% INF";
  const auto width = static_cast<std::size_t>(picture.integer_positions + picture.decimal_width());
  if (field.size() < width) field.append(width - field.size(), ' ');
  return field;
}

// The "%" exponent form for values far too wide for the picture.
std::string exponent_field(const Picture& picture, const Decimal& exact, bool negative) {
  int before_point = picture.integer_positions - 1;
  if (before_point < 1) before_point = picture.decimal_positions > 0 ? 0 : 1;
  const Decimal mantissa = round_to_digits(exact, before_point + picture.decimal_positions);
  std::string field = "%";
  field += negative ? '-' : ' ';
  append_digits(field, mantissa, 1, before_point);
  append_point_and_decimals(field, picture, mantissa, before_point + 1);
  append_exponent(field, mantissa.point - before_point);
  return field;
}

}  // namespace

std::string number_text(float value) {
  if (std::isnan(value)) return " NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : " INF";
  std::string text(1, value < 0 ? '-' : ' ');
  if (value == 0) return text + '0';

  const Decimal x = round_to_digits(exact_decimal(value), 7);
  const int n = x.count;
  const int k = x.point;
  const int p = k - n;  // the value is d1 … dn × 10^p
  if (k <= 7 && p >= -7) {
    if (p >= 0) {
      append_digits(text, x, 1, n);
      text.append(static_cast<std::size_t>(p), '0');
    } else if (k > 0) {
      append_digits(text, x, 1, k);
      text += '.';
      append_digits(text, x, k + 1, n);
    } else {
      text += '.';
      text.append(static_cast<std::size_t>(-k), '0');
      append_digits(text, x, 1, n);
    }
  } else {
    append_digits(text, x, 1, 1);
    if (n > 1) {
      text += '.';
      append_digits(text, x, 2, n);
    }
    append_exponent(text, k - 1);
  }
  return text;
}

std::string format_plain(float value) { return number_text(value) + ' '; }

std::string format_using(std::string_view pattern, float value) {
  const Picture picture = read_picture(pattern);
  if (!std::isfinite(value)) return non_finite_field(picture, value);

  const bool negative = value < 0;
  const int sign_width = negative ? 1 : 0;
  const Decimal exact = exact_decimal(value);
  const Decimal rounded = round_to_digits(exact, exact.point + picture.decimal_positions);
  const int integer_digits = rounded.count > 0 ? std::max(rounded.point, 0) : 0;
  const int excess = integer_digits + sign_width - picture.integer_positions;
  // Decimal j (from 1) of the rounded value is its digit rounded.point + j.
  const int first_decimal = rounded.point + 1;

  std::string field;
  if (excess <= 0) {
    int free = -excess;
    const bool zero_before_point = integer_digits == 0 && free > 0;
    if (zero_before_point) --free;
    field.append(static_cast<std::size_t>(free), ' ');
    if (negative) field += '-';
    if (zero_before_point) field += '0';
    append_digits(field, rounded, 1, integer_digits);
  } else if (excess <= 4) {
    field = negative ? "%-" : "%";
    append_digits(field, rounded, 1, integer_digits);
  } else {
    return exponent_field(picture, exact, negative);
  }
  append_point_and_decimals(field, picture, rounded, first_decimal);
  return field;
}

}  // namespace zentab
