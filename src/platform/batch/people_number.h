#pragma once

// Numbers in text meant for people: no more digits than the file gives and
// no float noise ("0.18", not "0.17999998"). JSON keeps the exact shortest
// digits instead (shortest_number.h).

#include <string>

namespace zentab {

// Degrees and decibels: at most two decimals, no trailing zeros, no "-0".
std::string people_degrees(float value);
inline std::string people_decibels(float value) { return people_degrees(value); }

}  // namespace zentab
