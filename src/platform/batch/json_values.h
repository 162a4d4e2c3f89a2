#pragma once

#include <nlohmann/json.hpp>

#include <optional>

namespace zentab {

// A single-precision value for a JSON document, written with the fewest
// digits that read back as the same single: whole numbers as integers
// ("9999"), others through the double that the shortest text stands for,
// which the library writes back as that same shortest text.
nlohmann::ordered_json json_number(float value);

// The same, or null when there is no value.
nlohmann::ordered_json json_number(std::optional<float> value);

}  // namespace zentab
