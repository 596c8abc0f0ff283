// The engine's keys by label, for drivers that hold only text (the trace
// tool, tests, fuzzers). The window binds its keys itself.
#pragma once

#include <string_view>

#include "calculator.h"

namespace calc {

// The donation key's label. It does nothing in the engine.
inline constexpr std::string_view donation_label = "$ Doação";

// Hands the label to its key's handler. False for a text that is no key's
// label; then nothing happens.
bool press_key(Calculator& calculator, std::string_view label);

}  // namespace calc
