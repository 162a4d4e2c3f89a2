#include "pattern/formats/keyword_values.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <utility>

#include "pattern/formats/maker_text.h"
#include "pattern/maker_pattern.h"

namespace zentab {
namespace {

// The hyphen and the dashes of UTF-8 text that makers put between the ends
// of a range: en dash, em dash, figure dash and minus sign.
constexpr std::array<std::string_view, 5> kDashes = {"-", "\xE2\x80\x93", "\xE2\x80\x94", "\xE2\x80\x92",
                                                     "\xE2\x88\x92"};

constexpr float kSteepestTiltDeg = 90;

bool starts_with(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The letters at the start of the text, in upper case.
std::string leading_word(std::string_view text) {
  std::size_t length = 0;
  while (length < text.size() && std::isalpha(static_cast<unsigned char>(text[length]))) ++length;
  return upper_case_text(text.substr(0, length));
}

std::optional<double> megahertz_per(const std::string& unit) {
  static const std::pair<const char*, double> kUnits[] = {{"HZ", 1e-6}, {"KHZ", 1e-3}, {"MHZ", 1}, {"GHZ", 1e3}};
  for (const auto& [name, scale] : kUnits) {
    if (unit == name) return scale;
  }
  return std::nullopt;
}

std::string needs(std::string_view keyword, std::string_view what, std::string_view value) {
  return std::string(keyword) + " needs " + std::string(what) + ", not '" + std::string(value) + "'";
}

}  // namespace

FrequencyValue read_frequency_value(std::string_view value, std::string_view keyword) {
  const auto refused = [&] { return FrequencyValue{std::nullopt, std::nullopt, needs(keyword, "a frequency", value)}; };
  std::string_view rest;
  const std::optional<double> first = leading_decimal(value, &rest);
  if (!first || *first < 0) return refused();
  std::optional<double> second;
  for (const std::string_view dash : kDashes) {
    const bool to = dash == "-" && leading_word(rest) == "TO";  // "806 to 896"
    if (!to && !starts_with(rest, dash)) continue;
    second = leading_decimal(rest.substr(to ? 2 : dash.size()), &rest);
    if (!second || *second < 0) return refused();
    break;
  }
  // A unit in brackets counts too: "2.4 (GHz)".
  while (!rest.empty() && (rest.front() == '(' || rest.front() == '[')) rest.remove_prefix(1);
  const std::string unit = leading_word(rest);
  const double scale = megahertz_per(unit).value_or(1);
  const auto in_mhz = [&](double number) { return static_cast<float>(number * scale); };
  // "1e38 GHz" is a number, but no frequency a single holds in MHz.
  if (!(std::max(*first, second.value_or(0)) * scale <= FLT_MAX)) return refused();
  FrequencyValue frequency;
  frequency.low_mhz = in_mhz(second ? std::min(*first, *second) : *first);
  if (second && *second != *first) frequency.high_mhz = in_mhz(std::max(*first, *second));
  return frequency;
}

GainValue read_gain_value(std::string_view value, std::string_view keyword) {
  std::string_view rest;
  const std::optional<double> gain = leading_decimal(value, &rest);
  if (!gain) return {std::nullopt, needs(keyword, "a number", value)};
  for (std::string_view field : blank_fields(rest)) {
    while (!field.empty() && (field.front() == '(' || field.front() == '[')) field.remove_prefix(1);
    const std::string word = leading_word(field);
    if (word == "DBI") return {static_cast<float>(*gain - kDbiOverDbd), {}};
    if (word == "DBD") break;
  }
  return {static_cast<float>(*gain), {}};
}

TiltValue read_tilt_value(std::string_view value, std::string_view keyword) {
  static const std::string_view kWords[] = {"ELECTRICAL", "ELECTRIC", "ELEC", "E", "MECHANICAL", "MECH", "M",
                                            "DEG", "DEGS", "DEGREE", "DEGREES", "DOWN", "DOWNTILT", "TILT",
                                            "NONE", "N/A", "-", "\xC2\xB0"};
  // What may follow the number in its own field: "6T", "6-Deg", "6°".
  static const std::string_view kSuffixes[] = {"", "T", "DEG", "DEGS", "DEGREE", "DEGREES", "\xC2\xB0", "\xC2\xB0T"};
  const auto refused = [&](std::string why) { return TiltValue{std::nullopt, std::move(why)}; };
  std::optional<float> tilt;
  for (const std::string_view field : blank_fields(value)) {
    const std::string word = upper_case_text(field);
    if (std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords)) continue;
    std::string_view number_text = word;
    if (number_text.size() > 1 && number_text.front() == 'T') number_text.remove_prefix(1);
    std::string_view rest;
    const std::optional<float> number = leading_number(number_text, &rest);
    if (!number) return refused(needs(keyword, "a tilt in degrees", value));
    if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
    if (std::find(std::begin(kSuffixes), std::end(kSuffixes), rest) == std::end(kSuffixes)) {
      return refused(needs(keyword, "a tilt in degrees", value));
    }
    if (tilt) return refused(std::string(keyword) + " '" + std::string(value) + "' states more than one tilt");
    tilt = number;
  }
  if (tilt && !(std::fabs(*tilt) <= kSteepestTiltDeg)) {
    return refused(std::string(keyword) + " '" + std::string(value) + "' lies outside -90 to 90 degrees");
  }
  return {tilt, {}};
}

std::string keep_stated_tilt(std::string_view value, std::string_view keyword, int line,
                             std::optional<float>& stated_down_deg, int& stated_line) {
  TiltValue tilt = read_tilt_value(value, keyword);
  if (!tilt.down_deg) return std::move(tilt.error);
  if (stated_down_deg && *stated_down_deg != *tilt.down_deg) {
    return std::string(keyword) + " states another tilt than line " + std::to_string(stated_line);
  }
  stated_down_deg = tilt.down_deg;
  stated_line = line;
  return {};
}

}  // namespace zentab
