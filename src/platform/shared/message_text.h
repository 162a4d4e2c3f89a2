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

// The text with control characters and invalid UTF-8 written as escapes
// (\n, \t, \e, \xNN), cut after `longest` bytes of the original.
std::string printable(std::string_view text, std::size_t longest = kLongestShownValue);

// A whole message from elsewhere (a library's, or one holding a value that
// was not cut): printable, and when longer than `longest` bytes its middle
// left out, so that the reason at its end still shows.
std::string printable_message(std::string_view text, std::size_t longest);

// printable() in single quotes, with a backslash or quote inside written as
// \\ or \'.
std::string quoted_value(std::string_view value);

}  // namespace zentab
