// The calculator's whole state as one line of text: what the trace tool
// prints after every key, and what tests compare. Does not parse it back.
#pragma once

#include <string>
#include <string_view>

#include "calculator.h"

namespace calc {

// 15 fields separated by tabs:
//   display text, display colour, then the calculator's fields
// every number in its shortest text, which reads back to the same bits.
// At start: "0,00 default 0.0 0.0 0.0 0.0 0 0.0 0.0 0.0 0.0  2 0 1".
std::string state_text(const Calculator& calculator, std::string_view display_text,
                       std::string_view display_color);

// The calculator's fields, in the one order that this line and the saved
// state (saved_state.h) both write them:
//   X, Y, Z, T, n, i, PV, PMT, FV, entry text, decimals,
//   f armed (0/1), waiting for a new number (0/1)
// each after a tab, every number as `number_text` writes it.
void append_fields(std::string& line, const Calculator& calculator, std::string (*number_text)(Number));

// Every field of the two calculators alike, numbers to the bit (the
// displays are the caller's to compare).
bool same_state(const Calculator& a, const Calculator& b);

}  // namespace calc
