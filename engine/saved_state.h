// The calculator's whole state as one line of text that reads back to the
// very same state: what the web page keeps in its tab while the browser
// puts it away (a reload, a discarded tab brought back), so that a loan
// half keyed in is still there. Says nothing of how or where it is kept.
//
// One line, fields separated by tabs, after a version mark:
//   "k1", X, Y, Z, T, n, i, PV, PMT, FV, entry text, decimals,
//   f armed (0/1), waiting for a new number (0/1), display text, display colour
// (the calculator's fields in the order of the trace's state line,
// state_text.h; the display's after them).
// Each number is "z" for the integer zero, otherwise the 16 hexadecimal
// digits of its double's bits (a NaN's sign and payload included), so no
// conversion to decimal and back can change it.
// At start, with "0000000000000000" (+0.0) as "0+":
//   "k1  0+ 0+ 0+ 0+  z 0+ 0+ 0+ 0+  (empty entry)  2 0 1  0,00 default"
#pragma once

#include <string>
#include <string_view>

#include "calculator.h"
#include "display.h"

namespace calc {

std::string saved_state(const Calculator& calculator, std::string_view display_text,
                        std::string_view display_color);

// Puts a saved state back: the calculator's fields, and the display's text
// and colour through `display`. False for a text that is no state the
// calculator can be in (another version, a field missing or malformed, a
// display that does not show X or "Error", an entry that X does not hold);
// then nothing is changed.
bool restore_state(std::string_view saved, Calculator& calculator, Display& display);

}  // namespace calc
