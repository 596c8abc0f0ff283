// Display: the two things the calculator may do to its display. The engine
// only writes through it and never reads back; the window implements it
// with its label, tests with a recording fake.
#pragma once

#include <string_view>

namespace calc {

class Display {
public:
    virtual void set_text(std::string_view text) = 0;
    virtual void set_text_color(std::string_view color) = 0;

protected:
    ~Display() = default;
};

// Text colours the calculator gives its display.
inline constexpr std::string_view f_prefix_color = "#f39c12";  // same orange as the f key
inline constexpr std::string_view after_f_color = "white";

}  // namespace calc
