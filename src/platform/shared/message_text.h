#pragma once

// Text from outside (option values, file names, a library's messages) put
// into the program's one-line messages: control characters cannot reach the
// terminal as themselves, and a huge value cannot flood it.

#include <cstddef>
#include <string>
#include <string_view>

namespace zentab {

// Values longer than this many bytes are shown cut, ending in "...".
inline constexpr std::size_t kLongestShownValue = 80;

// A value in single quotes: control characters and broken UTF-8 written as
// escapes (\n, \t, \e, \xNN), a backslash or quote inside as \\ or \', and
// cut after kLongestShownValue bytes of the original.
std::string quoted_value(std::string_view value);

// A whole message from elsewhere (a library's, or one holding a value that
// was not cut): control characters and broken UTF-8 escaped as above, and
// when longer than `longest` bytes its middle left out, so that the reason
// at its end still shows.
std::string printable_message(std::string_view text, std::size_t longest);

}  // namespace zentab
