#include "platform/batch/site_values.h"

#include <cfloat>
#include <cmath>

#include "coverage/site_entry.h"
#include "platform/batch/shortest_number.h"
#include "screen/decimal_prefix.h"

namespace zentab {
namespace {

// Why the entry panel would refuse the value, or nothing.
std::optional<std::string> refusal(SiteValue which, float value) {
  switch (which) {
    case SiteValue::Haat:
      if (value == 0) return "a HAAT of 0 has no coverage";
      if (value > kHighestHaatFt) return "the HAAT is at most " + shortest_text(kHighestHaatFt) + " ft";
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
  }
  return std::nullopt;
}

}  // namespace

const char* site_option_name(SiteValue which) {
  switch (which) {
    case SiteValue::Haat: return "--haat";
    case SiteValue::Beamwidth: return "--beamwidth";
    case SiteValue::Tilt: return "--tilt";
  }
  return "";
}

SiteValueRead check_site_value(SiteValue which, float value) {
  if (const std::optional<std::string> why = refusal(which, value)) {
    return {std::nullopt, std::string(site_option_name(which)) + ": " + *why};
  }
  return {value, {}};
}

std::optional<double> read_whole_number(const std::string& text) {
  std::string_view number(text);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  // The strict decimal reader, not std::from_chars, which the page's library lacks.
  const std::optional<DecimalPrefix> read = read_decimal_prefix(number);
  if (!read || read->length != number.size()) return std::nullopt;
  return read->value;
}

SiteValueRead read_site_value(SiteValue which, const std::string& text) {
  const std::string name = site_option_name(which);
  const std::optional<double> number = read_whole_number(text);
  if (!number || std::isnan(*number)) return {std::nullopt, name + ": '" + text + "' is not a number"};
  if (!(std::fabs(*number) <= FLT_MAX)) {
    return {std::nullopt, name + ": " + text + " is beyond the single-precision range"};
  }
  return check_site_value(which, static_cast<float>(*number));
}

}  // namespace zentab
