// Entry text <-> double. The keyed text of a number and its conversion, and
// the shortest text that CHS writes back into the entry. Does not touch the
// display (see display_text.h). Independent of locale: "." is the only
// decimal mark an entry text can hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "number.h"

namespace calc {

// The value of an entry text, or nothing when the text is not a number.
//
// A number is: an optional "-"; decimal digits with at most one "." and at
// least one digit; optionally "e", a sign "+" or "-" and one or more digits.
// The texts "inf", "-inf" and "nan" that CHS writes read back as themselves.
// The value is the decimal correctly rounded to the nearest double, ties to
// even, and never out of range:
//   "007" -> 7        ".5" -> 0.5         "12." -> 12
//   "-12.05" -> -12.05                    "-1e+162" -> -1e162
//   "1" and 309 zeros -> +inf             "-1e-0500" -> -0.0
//   "."  "-1e+16."  "inf5"  "nan." -> not a number
std::optional<double> parse_entry_text(std::string_view text);

// The shortest text of a number: the fewest significant digits that read
// back as the same double, positional for decimal exponents -4 to 15 and
// scientific beyond:
//   integer zero -> "0"     +0.0 -> "0.0"     -0.0 -> "-0.0"
//   12 -> "12.0"            0.0001 -> "0.0001"   1e16 -> "1e+16"
//   -1e-05 -> "-1e-05"      5e-324 -> "5e-324"   NaN -> "nan"   -inf -> "-inf"
std::string shortest_text(Number number);

}  // namespace calc
