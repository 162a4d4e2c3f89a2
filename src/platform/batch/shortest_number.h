#pragma once

// Numbers for data files: the fewest decimal digits that read back as the
// same single-precision value ("0.93083", "44.72136", "-0", "9999").

#include <string>

namespace zentab {

std::string shortest_text(float value);

}  // namespace zentab
