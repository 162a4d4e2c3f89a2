#include "platform/batch/site_values.h"

#include <cfloat>
#include <charconv>
#include <cmath>

#include "coverage/site_entry.h"
#include "platform/batch/shortest_number.h"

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
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  double value = 0;
  const std::from_chars_result read = std::from_chars(first, last, value);
  if (first == last || read.ptr != last) return std::nullopt;
  // Too large for a double is still a number, and beyond every range.
  if (read.ec == std::errc::result_out_of_range) return HUGE_VAL;
  if (read.ec != std::errc{}) return std::nullopt;
  return value;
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
