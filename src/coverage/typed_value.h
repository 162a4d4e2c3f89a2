#pragma once

// Turning a typed answer into the single-precision value a screen stores.

#include <optional>
#include <string_view>

namespace zentab {

// The answer's number rounded to single precision, or nothing when the number
// reader fails on it (beyond the double range, a refused type mark) or the
// value does not fit a single. Screens treat nothing like any rejected value.
// Text without a number gives 0, as the number reader does.
std::optional<float> typed_single(std::string_view answer);

}  // namespace zentab
