#include "planning/units.h"

#include <cctype>

namespace zentab {
namespace {

bool same_letters(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<Units> units_named(std::string_view name) {
  if (same_letters(name, "us")) return Units::Us;
  if (same_letters(name, "metric")) return Units::Metric;
  return std::nullopt;
}

std::string_view height_unit(Units units) { return units == Units::Metric ? "m" : "ft"; }
std::string_view distance_unit(Units units) { return units == Units::Metric ? "km" : "mi"; }

// Each conversion runs in double and is stored as single, like every step of
// the geometry; US values pass through untouched.
float height_to_ft(float height, Units units) {
  return units == Units::Metric ? static_cast<float>(height / kMetresPerFoot) : height;
}
float height_from_ft(float height_ft, Units units) {
  return units == Units::Metric ? static_cast<float>(height_ft * kMetresPerFoot) : height_ft;
}
float distance_to_mi(float distance, Units units) {
  return units == Units::Metric ? static_cast<float>(distance / kKilometresPerMile) : distance;
}
float distance_from_mi(float distance_mi, Units units) {
  return units == Units::Metric ? static_cast<float>(distance_mi * kKilometresPerMile) : distance_mi;
}

}  // namespace zentab
