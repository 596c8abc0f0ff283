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

// What the display shows when it is made: zero at the first two fraction
// digits, before the calculator has written anything.
inline constexpr std::string_view initial_display_text = "0,00";
// What a failed solve shows in place of a number.
inline constexpr std::string_view error_text = "Error";
// Every character the display can show: a number's digits and marks
// ("-1.234,56"), the infinities' and NaN's texts ("-inf", "nan") and
// error_text. The page's display font keeps these and no others.
inline constexpr std::string_view display_alphabet = "0123456789.,-infaError";

// Text colours the calculator gives its display: the face's own until the
// f key is first pressed, then the f prefix's while it is armed (also the f
// key's own colour on the keypad), and white after. default_color is a
// name, not a colour: each face draws it in its theme's text colour.
inline constexpr std::string_view default_color = "default";
inline constexpr std::string_view f_prefix_color = "#f39c12";
inline constexpr std::string_view after_f_color = "white";

}  // namespace calc
