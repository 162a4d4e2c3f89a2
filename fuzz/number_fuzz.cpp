// Feeds arbitrary bytes to the number reader and, read as a float and a
// picture, to the formatters. Besides crashes (the build adds ASan and UBSan)
// it checks what the callers rely on: each text stays within the longest
// form of its style, holds only the characters that style can print, and
// the plain text reads back as nearly the same number.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "screen/number_format.h"
#include "screen/number_parse.h"
#include "screen/text_ops.h"

namespace {

#define FUZZ_CHECK(condition, detail)                                                     \
  do {                                                                                    \
    if (!(condition)) {                                                                   \
      std::fprintf(stderr, "check failed: %s (%s)\n", #condition, std::string(detail).c_str()); \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)

constexpr std::string_view kPlainCharacters = " -.0123456789E+INFA";
constexpr std::string_view kFieldCharacters = " -.0123456789E+%INFA";

bool only(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

// The longest field a picture can give, counted independently of the
// formatter: the "%" form with all integer digits (P + 4 positions for them
// and the sign) or the exponent form, plus the point and decimals.
std::size_t longest_field(std::string_view pattern) {
  const std::size_t point = pattern.find('.');
  const std::string_view before = pattern.substr(0, point);
  const std::size_t p = static_cast<std::size_t>(std::count(before.begin(), before.end(), '#'));
  std::size_t decimals = 0;
  if (point != std::string_view::npos) {
    const std::string_view after = pattern.substr(point + 1);
    decimals = 1 + static_cast<std::size_t>(std::count(after.begin(), after.end(), '#'));
  }
  return std::max<std::size_t>(p + 5, 7) + decimals;
}

void check_parse(std::string_view text) {
  const zentab::ParsedNumber parsed = zentab::parse_number(text);
  switch (parsed.failure) {
    case zentab::ParseFailure::None:
      FUZZ_CHECK(std::isfinite(parsed.value), text);
      break;
    case zentab::ParseFailure::Overflow:
      FUZZ_CHECK(std::isinf(parsed.value), text);
      break;
    case zentab::ParseFailure::TypeMismatch:
      FUZZ_CHECK(std::isfinite(parsed.value), text);
      break;
  }
  const float single = parsed.as_single();
  if (parsed.fits_single()) FUZZ_CHECK(std::isfinite(single), text);
  (void)zentab::failure_text(parsed.failure);
}

void check_plain(float value) {
  const std::string plain = zentab::format_plain(value);
  const std::string text = zentab::number_text(value);
  FUZZ_CHECK(plain.size() <= 14 && !plain.empty() && plain.back() == ' ', plain);
  FUZZ_CHECK(plain == text + ' ', plain);
  FUZZ_CHECK(only(plain, kPlainCharacters), plain);
  if (!std::isfinite(value)) return;
  // Seven significant digits come back within half a unit of the seventh.
  const zentab::ParsedNumber back = zentab::parse_number(text);
  FUZZ_CHECK(back.ok(), text);
  const double error = std::fabs(back.value - static_cast<double>(value));
  FUZZ_CHECK(error <= 5e-6 * std::fabs(static_cast<double>(value)), text);
}

void check_using(std::string_view pattern, float value) {
  const std::string field = zentab::format_using(pattern, value);
  FUZZ_CHECK(field.size() <= longest_field(pattern), std::string(pattern) + " -> " + field);
  FUZZ_CHECK(only(field, kFieldCharacters), field);
}

void check_text_ops(std::string_view text, int a, int b) {
  FUZZ_CHECK(zentab::blanks(a % 4096).size() == static_cast<std::size_t>(std::max(a % 4096, 0)), "blanks");
  FUZZ_CHECK(zentab::char_text(a).size() == 1, "char_text");
  FUZZ_CHECK(zentab::take_left(text, a).size() <= text.size(), "take_left");
  FUZZ_CHECK(zentab::take_right(text, b).size() <= text.size(), "take_right");
  FUZZ_CHECK(zentab::take_middle(text, a, b).size() <= text.size(), "take_middle");
  FUZZ_CHECK(zentab::upper_case(text).size() == text.size(), "upper_case");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  check_parse(input);
  if (size < 4) return 0;

  float value;
  std::memcpy(&value, data, sizeof value);
  check_plain(value);
  for (std::string_view pattern : {"####.##", "####", "###.##", "##"}) {
    const std::string field = zentab::format_using(pattern, value);
    const std::size_t fixed_longest = pattern.size() + 5;  // 12, 9, 11, 7
    FUZZ_CHECK(field.size() <= fixed_longest, std::string(pattern) + " -> " + field);
    check_using(pattern, value);
  }
  // The rest of the input as a picture of its own, kept short enough that
  // every run stays quick.
  check_using(input.substr(4, 300), value);

  int a;
  std::memcpy(&a, data, sizeof a);
  const int b = static_cast<int>(static_cast<unsigned>(size) - static_cast<unsigned>(a));
  check_text_ops(input.substr(4), a, b);
  return 0;
}
