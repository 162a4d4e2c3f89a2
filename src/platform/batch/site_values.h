#pragma once

// The values of the batch commands, read from option text or a CSV cell as
// the program stores them (single precision) and held to the limits of the
// site entry panel, so every site a batch command takes could also have been
// typed on the screen. Heights and distances are given in the chosen units
// and held to the limits in feet and miles, as the geometry takes them.

#include <optional>
#include <string>
#include <string_view>

#include "planning/units.h"

namespace zentab {

enum class SiteValue { Haat, Beamwidth, Tilt, RxHeight, Distance };

struct SiteValueRead {
  std::optional<float> value;  // as given, in the chosen units
  std::string error;           // "'abc' is not a number", when value is empty
};

// The one number reader of batch values: blanks and tabs around the number
// are dropped, then one optional sign and a plain decimal ("12", "-0.5",
// "+1e3", ".5"); nothing else before or after it. A number beyond the double
// range reads as an infinity of its sign.
std::optional<double> read_batch_number(std::string_view text);

SiteValueRead read_site_value(SiteValue which, std::string_view text, Units units = Units::Us);

// A value that came from elsewhere (a pattern file), held to the same limits.
SiteValueRead check_site_value(SiteValue which, float value, Units units = Units::Us);

// "--haat", "--beamwidth", "--tilt", "--rx-height" or "--distance".
const char* site_option_name(SiteValue which);

}  // namespace zentab
