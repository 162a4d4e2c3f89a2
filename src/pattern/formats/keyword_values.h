#pragma once

// The values of the keyword lines that makers write in many ways: a
// frequency with a unit or as a range, a gain in dBd or dBi with a note
// after it, a tilt among words such as ELECTRICAL or spelt "6T". Each is
// read right or refused with the reason; nothing is guessed.

#include <optional>
#include <string>
#include <string_view>

namespace zentab {

struct FrequencyValue {
  std::optional<float> low_mhz;   // nothing when refused
  std::optional<float> high_mhz;  // the high end of a range
  std::string error;
};

// "900", "2.437 GHz", "806-896", "5.15–5.87 GHz" (any dash): Hz, kHz, MHz or
// GHz, MHz when no unit is written; anything after the unit is a note.
FrequencyValue read_frequency_value(std::string_view value, std::string_view keyword);

struct GainValue {
  std::optional<float> dbd;  // nothing when refused
  std::string error;
};

// "12", "10 dBd", "12.15 dBi (typ)", "15 @ 850 MHz": dBd unless dBi is said.
GainValue read_gain_value(std::string_view value, std::string_view keyword);

struct TiltValue {
  std::optional<float> down_deg;  // the stated tilt, positive = down; nothing when none is stated
  std::string error;              // set when refused
};

// Degrees from -90 to 90 among words: "2", "ELECTRICAL 6", "6-Deg
// Electrical", "T6", "6T", "ELECTRICAL 6 degrees"; "MECHANICAL", "NONE" or
// nothing state no tilt.
TiltValue read_tilt_value(std::string_view value, std::string_view keyword);

// Reads a tilt keyword's value on `line` into the file's stated tilt; the
// error, or empty. A second keyword that states another tilt is refused.
std::string keep_stated_tilt(std::string_view value, std::string_view keyword, int line,
                             std::optional<float>& stated_down_deg, int& stated_line);

}  // namespace zentab
