#include "platform/batch/site_values.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "coverage/site_entry.h"
#include "platform/batch/shortest_number.h"
#include "screen/decimal_prefix.h"

namespace zentab {
namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string height_text(float height_ft, Units units) {
  return shortest_text(height_from_ft(height_ft, units)) + " " + std::string(height_unit(units));
}

// Why the entry panel would refuse the value (in feet, miles or degrees), or nothing.
std::optional<std::string> refusal(SiteValue which, float value, Units units) {
  switch (which) {
    case SiteValue::Haat:
      if (value == 0) return "a HAAT of 0 has no coverage";
      if (value > kHighestHaatFt) return "the HAAT is at most " + height_text(kHighestHaatFt, units);
      break;
    case SiteValue::Beamwidth:
      if (value == 0) return "a beamwidth of 0 has no half-power rays";
      break;
    case SiteValue::Tilt:
      if (value < kLowestBeamtiltDeg || value > kHighestBeamtiltDeg) {
        return "the beamtilt lies from " + shortest_text(kLowestBeamtiltDeg) + " to " +
               shortest_text(kHighestBeamtiltDeg) + " degrees";
      }
      break;
    case SiteValue::RxHeight:
      if (value < 0) return "a receiver height is 0 or more";
      break;
    case SiteValue::Distance:
      if (!(value > 0)) return "a distance is more than 0";
      break;
  }
  return std::nullopt;
}

float to_internal(SiteValue which, float value, Units units) {
  switch (which) {
    case SiteValue::Haat:
    case SiteValue::RxHeight: return height_to_ft(value, units);
    case SiteValue::Distance: return distance_to_mi(value, units);
    case SiteValue::Beamwidth:
    case SiteValue::Tilt: break;
  }
  return value;
}

}  // namespace

const char* site_option_name(SiteValue which) {
  switch (which) {
    case SiteValue::Haat: return "--haat";
    case SiteValue::Beamwidth: return "--beamwidth";
    case SiteValue::Tilt: return "--tilt";
    case SiteValue::RxHeight: return "--rx-height";
    case SiteValue::Distance: return "--distance";
  }
  return "";
}

SiteValueRead check_site_value(SiteValue which, float value, Units units) {
  if (std::optional<std::string> why = refusal(which, to_internal(which, value, units), units)) return {std::nullopt, std::move(*why)};
  return {value, {}};
}

namespace {

// Plain decimals of up to 15 digits without an exponent ("1000", "-7.5"),
// the usual case of a site table, read without the general reader: their
// digits make an exact whole number and a power of ten up to 1e22 is exact,
// so the one division rounds correctly, as the general reader does.
std::optional<double> short_plain_decimal(std::string_view text) {
  constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++at;
  std::uint64_t digits = 0;
  int count = 0;
  int decimals = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c >= '0' && c <= '9') {
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      ++count;
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
    if (count > 15) return std::nullopt;
  }
  if (count == 0) return std::nullopt;
  const double value = static_cast<double>(digits) / kPowersOfTen[decimals];
  return negative ? -value : value;
}

}  // namespace

std::optional<double> read_batch_number(std::string_view text) {
  text = trimmed(text);
  // One sign at most: a plus is dropped here, a minus is the reader's own.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  if (const std::optional<double> plain = short_plain_decimal(text)) return plain;
  const std::optional<DecimalPrefix> number = read_decimal_prefix(text);
  if (!number || number->length != text.size()) return std::nullopt;
  return number->value;
}

SiteValueRead read_site_value(SiteValue which, std::string_view text, Units units) {
  const std::optional<double> number = read_batch_number(text);
  if (!number) return {std::nullopt, "'" + std::string(text) + "' is not a number"};
  if (!(std::fabs(*number) <= FLT_MAX)) {
    return {std::nullopt, std::string(trimmed(text)) + " is beyond the single-precision range"};
  }
  return check_site_value(which, static_cast<float>(*number), units);
}

}  // namespace zentab
