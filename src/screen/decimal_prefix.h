#pragma once

// A strict reader of plain decimal numbers for scripts and data formats:
// an optional minus, digits with at most one point, and an optional exponent
// ("-12.5e3"). Unlike the forgiving reader of typed values it takes no blanks,
// signs of plus, hexadecimal, infinities or NaNs. It stands where
// std::from_chars for floating point would, which the WebAssembly
// toolchain's library lacks.

#include <cstddef>
#include <optional>
#include <string_view>

namespace zentab {

struct DecimalPrefix {
  double value = 0;         // correctly rounded; an infinity when out of range
  std::size_t length = 0;   // characters of the text that the number takes
};

// The number at the very start of the text, or nothing when none starts there.
std::optional<DecimalPrefix> read_decimal_prefix(std::string_view text);

}  // namespace zentab
