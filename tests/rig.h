// A calculator with a text display, driven by key labels as the keypad
// would drive it.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "entry_text.h"
#include "keys.h"
#include "text_display.h"

namespace calc::test {

struct Rig : TextCalculator {
    // Presses the keys named in `keys`, separated by spaces ("1 2 ENTER 3 +").
    void press(std::string_view keys) {
        std::istringstream words{std::string(keys)};
        std::string label;
        while (words >> label) {
            ASSERT_TRUE(press_key(calculator, label)) << "no key " << label;
        }
    }

    std::string x() const { return shortest_text(calculator.stack[0]); }
    std::string y() const { return shortest_text(calculator.stack[1]); }
    std::string z() const { return shortest_text(calculator.stack[2]); }
    std::string t() const { return shortest_text(calculator.stack[3]); }
};

// The key label `times` times over, for long numbers in few words.
inline std::string repeat(std::string_view key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) (keys += key) += ' ';
    return keys;
}

}  // namespace calc::test
