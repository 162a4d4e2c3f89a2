#pragma once

// The site values of the batch commands, read from option text as the
// program stores them (single precision) and held to the limits of the
// site entry panel, so every value a batch command takes could also have
// been typed on the screen.

#include <optional>
#include <string>

#include "session/coverage_types.h"

namespace zentab {

enum class SiteValue { Haat, Beamwidth, Tilt };

struct SiteValueRead {
  std::optional<float> value;
  std::string error;  // "--haat: 'abc' is not a number", when value is empty
};

SiteValueRead read_site_value(SiteValue which, const std::string& text);

// A value that came from elsewhere (a pattern file), held to the same limits.
SiteValueRead check_site_value(SiteValue which, float value);

// "--haat", "--beamwidth" or "--tilt".
const char* site_option_name(SiteValue which);

// A number written in full ("12", "-0.5", "1e3"): nothing else before or after it.
std::optional<double> read_whole_number(const std::string& text);

}  // namespace zentab
