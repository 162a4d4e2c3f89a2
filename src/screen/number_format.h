#pragma once

// How single-precision numbers are shown: the plain style and the picture
// patterns such as "###.##". Both work from the exact decimal value of the
// binary32 number (0.1f is 0.100000001490116119384765625) and round halves
// away from zero on those exact digits, so 0.125 to two decimals is 0.13 and
// 2.675f (really 2.67499995...) is 2.67. printf cannot be used: it rounds
// halves to even.

#include <string>
#include <string_view>

namespace zentab {

// The plain style, always ending in one blank: "-" or a blank, then the value
// rounded to 7 significant digits without trailing zeros, in fixed form
// ("1500", "3.14156", ".05", no "0" before the point) while it has at most 7
// integer digits and at most 7 decimals, otherwise as "1.234568E+07",
// "1E+20", "1.2E-07". At most 14 characters ("-1.234568E+07 ").
// Not finite: " INF ", "-INF " and " NAN ".
std::string format_plain(float value);

// The same text as format_plain without the final blank.
std::string number_text(float value);

// The field for a picture `pattern`: P digit positions ("#") before the point
// and F after it. The patterns in use are "####.##", "####", "###.##" and
// "##"; any other pattern is read the same way (characters other than "#" and
// the first "." are ignored, a "." with no "#" after it still prints a point).
//  - The value rounded to F decimals fits when its integer digits and its
//    sign ("-" for negatives, also those that round to zero) take at most P
//    positions: right-aligned, with "0" before the point when there is room.
//  - Up to 4 positions too wide: "%", the sign, every integer digit and the
//    decimals, e.g. "%1500.00" for "###.##".
//  - Wider still: "%", a blank or "-", the value rounded to P-1+F significant
//    digits as P-1 digits, point and F decimals, then "E", sign and two
//    exponent digits, e.g. "% 12.35E+06". For P of 0 or 1 the mantissa has no
//    digit before the point when F > 0, and one digit when F is 0.
//  - Not finite (an infinity or NaN from coverage arithmetic): "% INF",
//    "%-INF" or "% NAN", padded with trailing blanks to the pattern's width
//    when that is wider, so a table column keeps its place. This is never
//    wider than the exponent form of the same pattern (at least 7 characters),
//    marks the field as not fitting with the usual "%", and needs no digits.
// The longest field of a pattern is max(P + 5, 7) characters plus F + 1 when
// it has a point: 12 for "####.##", 9 for "####", 11 for "###.##", 7 for "##".
std::string format_using(std::string_view pattern, float value);

}  // namespace zentab
