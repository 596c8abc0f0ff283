// Calculator: the state of the calculator and the handler of every key but
// the donation key. Knows nothing of windows or widgets: it shows numbers
// through a Display and never reads the display back, so everything a key
// needs lies in the fields below. The window class takes these fields and
// handlers as its own by deriving from this one.
//
// Every handler takes the key's label, exactly as the key shows it, and
// returns nothing. press_num and press_op ignore a label that is none of
// their keys'; press_fin reads the label in lower case, as the register
// keys are written ("PV" and "pv" both reach PV) and ignores any other;
// the other handlers act whatever the label.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "display.h"
#include "number.h"
#include "solver.h"

namespace calc {

class Calculator {
public:
    explicit Calculator(Display& display) : display_(display) {}
    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    // The display text of `value` at `decimals` fraction digits.
    void update_display(Number value);

    // "0" to "9" and ".": type into X, or, with f armed, choose the decimals.
    void press_num(std::string_view label);
    // "CHS": negate X and write its shortest text into the entry.
    void press_chs(std::string_view label);
    // "ENTER": lift the stack; the next digit begins a new number.
    void press_enter(std::string_view label);
    // "+", "-", "*", "/": Y op X into X, and drop the stack.
    void press_op(std::string_view label);
    // "n", "i", "PV", "PMT", "FV": store X while a number is being keyed
    // (or after CHS); otherwise solve for the key's register.
    void press_fin(std::string_view label);
    // Solve for the register "pmt", "fv" or "pv" into X, or show "Error".
    // "n" and "i" cannot be solved: nothing happens.
    void calculate_financial(std::string_view key);
    // "f": arm the prefix; the next digit sets the number of decimals.
    void press_f(std::string_view label);
    // "CLX": clear X only.
    void press_clx(std::string_view label);

    // Slot 0 is X, the number on the display; then Y, Z and T.
    std::array<Number, 4> stack{};
    FinancialRegisters fin;
    // The text of the number being keyed; CHS rewrites it.
    std::string current_entry;
    int decimals = 2;
    bool f_active = false;
    // The next digit or point lifts the stack and begins a new number.
    bool waiting_for_new_number = true;

private:
    void lift_stack();
    void drop_stack();
    void choose_decimals(std::string_view label);

    Display& display_;
};

}  // namespace calc
