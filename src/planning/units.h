#pragma once

// The two systems of units the planning answers come in. The geometry works
// in feet and miles, as the screens do; metric values are converted on the
// way in and out, each conversion rounded to single precision as it is
// stored, so a metric answer is the US answer converted.

#include <optional>
#include <string_view>

namespace zentab {

enum class Units { Us, Metric };

inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kKilometresPerMile = 1.609344;

// "us" or "metric", in any case; nothing for any other text.
std::optional<Units> units_named(std::string_view name);

// The unit words of field names and text: "ft" or "m", "mi" or "km".
std::string_view height_unit(Units units);
std::string_view distance_unit(Units units);

// Heights (HAAT, receiver height, upper point in feet) between the chosen
// unit (feet or metres) and feet.
float height_to_ft(float height, Units units);
float height_from_ft(float height_ft, Units units);

// Distances between the chosen unit (miles or kilometres) and miles.
float distance_to_mi(float distance, Units units);
float distance_from_mi(float distance_mi, Units units);

}  // namespace zentab
