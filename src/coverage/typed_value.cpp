#include "coverage/typed_value.h"

#include "screen/number_parse.h"

namespace zentab {

std::optional<float> typed_single(std::string_view answer) {
  const ParsedNumber parsed = parse_number(answer);
  if (!parsed.fits_single()) return std::nullopt;
  return parsed.as_single();
}

}  // namespace zentab
