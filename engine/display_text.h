// Display text: how the display writes a double. Does not parse, and knows
// nothing of the stack or the f prefix. The marks are fixed, whatever the
// desktop's language: "." between groups of thousands, "," before the
// fraction.
#pragma once

#include <string>

namespace calc {

inline constexpr int max_decimals = 9;

// The double rounded to `decimals` fraction digits (0 to 9) from its exact
// binary value, ties to even; every integer digit, never an exponent; "-"
// whenever the sign bit is set. NaN, of either sign, is "nan"; the
// infinities are "inf" and "-inf".
//   (0, 2) -> "0,00"           (1234.5, 2) -> "1.234,50"
//   (2.675, 2) -> "2,67"       (0.125, 2) -> "0,12"      (3.5, 0) -> "4"
//   (999.995, 2) -> "1.000,00" (-0.004, 2) -> "-0,00"    (-0.4, 0) -> "-0"
//   (1e23, 2) -> "99.999.999.999.999.991.611.392,00"
std::string display_text(double value, int decimals);

}  // namespace calc
