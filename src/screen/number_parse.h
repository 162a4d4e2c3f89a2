#pragma once

// The one number reader of the system, for typed values and for the numbers
// in data files. It is forgiving: blanks may stand anywhere, reading stops at
// the first character that cannot continue the number, and text that holds
// no number reads as 0. Only two things fail, and they come back in the result
// rather than as exceptions, because each caller decides what a failure means
// for its screen (ask again, skip the line, ...).

#include <optional>
#include <string_view>

namespace zentab {

enum class ParseFailure {
  None,
  Overflow,      // the magnitude lies beyond the double range (about 1.797E+308)
  TypeMismatch,  // a "%" or "&" type mark that the number does not satisfy
};

struct [[nodiscard]] ParsedNumber {
  // The number read. On Overflow it is an infinity of the number's sign; on
  // TypeMismatch it is the number read before the mark was examined.
  double value = 0;
  ParseFailure failure = ParseFailure::None;

  bool ok() const { return failure == ParseFailure::None; }

  // True when the read succeeded and the value can be stored in a single
  // (finite, |value| <= FLT_MAX). Numbers are stored in single precision, so
  // a caller refuses a value for which this is false even though ok() holds.
  bool fits_single() const;

  // The value rounded to the nearest single. A value that does not fit gives
  // an infinity of its sign (a NaN stays a NaN), never undefined behaviour.
  float as_single() const;

  friend bool operator==(const ParsedNumber&, const ParsedNumber&) = default;
};

// Reads a number from the start of `text`:
//  - blanks, tabs and line feeds before it are skipped;
//  - "&H" followed by hexadecimal digits, or "&O" or "&" followed by octal
//    digits, is read as the plain non-negative whole number those digits
//    write (no sign, no two's complement, no blanks inside);
//  - otherwise, with every blank, tab, line feed and carriage return ignored
//    wherever it stands: an optional sign, digits with at most one point, and
//    an optional exponent (E or D in either case, an optional sign, digits;
//    a letter without digits is exponent 0). At least one mantissa digit is
//    needed, or the result is 0. Up to 18 significant digits count; later
//    digits before the point only scale the value, later ones after it are
//    dropped;
//  - the end of the text or a NUL ends the number, as does any character
//    that cannot continue it; the rest is ignored;
//  - a type mark directly after the number (nothing skipped in between):
//    "!" and "#" are accepted; "%" fails with TypeMismatch unless the number
//    has no point and no exponent and lies in -32768..32767; "&" fails with
//    TypeMismatch if the number has a point or an exponent or lies outside
//    -2147483648..2147483647. The same marks apply after the "&H"/"&O" forms.
// A magnitude beyond the double range fails with Overflow; that check comes
// first, so an overflowing number with a mark reports Overflow.
// The result is the decimal value read, correctly rounded to double.
ParsedNumber parse_number(std::string_view text);

// The number of `text` as a screen stores it, rounded to single precision, or
// nothing when the reader fails (beyond the double range, a refused type
// mark) or the value does not fit a single: screens refuse such a value like
// any other. Text without a number gives 0, as parse_number does.
std::optional<float> parse_single(std::string_view text);

// "Overflow", "Type mismatch", or the empty text for None.
std::string_view failure_text(ParseFailure failure);

}  // namespace zentab
