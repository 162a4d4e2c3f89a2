#pragma once

// The few text operations the screens use to build rows and take apart file
// names and file lines. Texts are byte strings; positions count from 1.
// Every operation is total: a negative or zero count gives an empty text, a
// count beyond the text takes what there is, so no argument can fail.

#include <string>
#include <string_view>

namespace zentab {

// `count` blanks; empty for 0 or less.
std::string blanks(int count);

// The one-character text of `code`; codes outside 0..255 are taken modulo 256
// (as the byte they would be stored in).
std::string char_text(int code);

// The first `n` characters of `s`; all of `s` when `n` exceeds its length.
std::string take_left(std::string_view s, int n);

// The last `n` characters of `s`; all of `s` when `n` exceeds its length.
std::string take_right(std::string_view s, int n);

// Up to `length` characters of `s` from position `start` (1 is the first
// character); empty when `start` lies beyond the end, fewer characters when
// the text ends first. A start below 1 is taken as 1.
std::string take_middle(std::string_view s, int start, int length);

// `s` with a..z turned into A..Z and every other byte unchanged (no locale).
std::string upper_case(std::string_view s);

}  // namespace zentab
