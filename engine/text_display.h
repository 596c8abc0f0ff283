// TextDisplay: a display that only remembers what it was last told, and
// TextCalculator, a calculator showing on one: what drivers without a
// window hold (the trace tool, the page's binding, tests, fuzzers,
// benchmarks).
#pragma once

#include <string>
#include <string_view>

#include "calculator.h"
#include "display.h"

namespace calc {

class TextDisplay final : public Display {
public:
    void set_text(std::string_view new_text) override { text.assign(new_text); }
    void set_text_color(std::string_view new_color) override { color.assign(new_color); }

    std::string text{initial_display_text};
    std::string color{default_color};  // until the f key sets one
};

// Neither copied nor moved: the calculator holds on to its display.
struct TextCalculator {
    TextDisplay display;
    Calculator calculator{display};
};

}  // namespace calc
