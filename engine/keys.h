// The engine's keys by label: every face and driver hands a key's label to
// press_key (the window's and the page's keys, the trace tool, tests,
// fuzzers), so which handler a label reaches is written here only. The
// faces lay out the keys (face/keypad_layout.h), each one of these or the
// donation key.
#pragma once

#include <array>
#include <string_view>

#include "calculator.h"

namespace calc {

struct EngineKey {
    std::string_view label;  // as the key shows it, and hands its handler
    void (Calculator::*handler)(std::string_view);
};

// Every key the engine handles.
inline constexpr std::array<EngineKey, 24> engine_keys{{
    {"0", &Calculator::press_num},    {"1", &Calculator::press_num},     {"2", &Calculator::press_num},
    {"3", &Calculator::press_num},    {"4", &Calculator::press_num},     {"5", &Calculator::press_num},
    {"6", &Calculator::press_num},    {"7", &Calculator::press_num},     {"8", &Calculator::press_num},
    {"9", &Calculator::press_num},    {".", &Calculator::press_num},     {"+", &Calculator::press_op},
    {"-", &Calculator::press_op},     {"*", &Calculator::press_op},      {"/", &Calculator::press_op},
    {"n", &Calculator::press_fin},    {"i", &Calculator::press_fin},     {"PV", &Calculator::press_fin},
    {"PMT", &Calculator::press_fin},  {"FV", &Calculator::press_fin},    {"CHS", &Calculator::press_chs},
    {"f", &Calculator::press_f},      {"CLX", &Calculator::press_clx},   {"ENTER", &Calculator::press_enter},
}};

// The donation key's label. The window shows its notice; in the engine it
// does nothing.
inline constexpr std::string_view donation_label = "$ Doação";

// Whether the text is a key's label: one of the engine's keys, or the
// donation key.
constexpr bool is_key_label(std::string_view label) {
    if (label == donation_label) return true;
    for (const EngineKey& key : engine_keys) {
        if (key.label == label) return true;
    }
    return false;
}

// Hands the label to its key's handler; the donation key does nothing here.
// False for a text that is no key's label; then nothing happens.
bool press_key(Calculator& calculator, std::string_view label);

}  // namespace calc
