#include "platform/batch/json_values.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/batch/shortest_number.h"

namespace zentab {

nlohmann::ordered_json json_number(float value) {
  const std::string text = shortest_text(value);
  // A negative zero keeps its sign as "-0.0"; an integer would lose it.
  if (text.find_first_of(".en") == std::string::npos && text != "-0") {
    return static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10));
  }
  return std::strtod(text.c_str(), nullptr);
}

nlohmann::ordered_json json_number(std::optional<float> value) {
  if (!value) return nullptr;
  return json_number(*value);
}

}  // namespace zentab
