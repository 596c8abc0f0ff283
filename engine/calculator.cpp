#include "calculator.h"

#include <optional>

#include "display_text.h"
#include "entry_text.h"

namespace calc {
namespace {

bool is_digit_label(std::string_view label) {
    return label.size() == 1 && label[0] >= '0' && label[0] <= '9';
}

std::string lower_case(std::string_view label) {
    std::string key(label);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

}  // namespace

void Calculator::update_display(Number value) {
    display_.set_text(display_text(value.value(), decimals));
}

void Calculator::lift_stack() {
    stack[3] = stack[2];
    stack[2] = stack[1];
    stack[1] = stack[0];
}

void Calculator::drop_stack() {
    stack[1] = stack[2];
    stack[2] = stack[3];
}

void Calculator::press_num(std::string_view label) {
    if (!is_digit_label(label) && label != ".") return;
    if (f_active) {
        choose_decimals(label);
        return;
    }
    if (waiting_for_new_number) {
        // Every new number lifts the stack, whatever key came before it.
        lift_stack();
        current_entry = label;
        waiting_for_new_number = false;
    } else {
        if (label == "." && current_entry.find('.') != std::string::npos) return;
        current_entry += label;
    }
    // The entry is converted whole after every key, so the display shows
    // X as a number, never the keyed characters.
    const std::optional<double> value = parse_entry_text(current_entry);
    if (!value) return;  // "." alone, or a text that can no longer be a number
    stack[0] = *value;
    update_display(stack[0]);
}

void Calculator::press_chs(std::string_view) {
    stack[0] = -stack[0];
    current_entry = shortest_text(stack[0]);
    update_display(stack[0]);
}

void Calculator::press_enter(std::string_view) {
    lift_stack();
    waiting_for_new_number = true;
    current_entry.clear();
}

void Calculator::press_op(std::string_view label) {
    const Number x = stack[0];
    const Number y = stack[1];
    Number result;
    if (label == "+") {
        result = y + x;
    } else if (label == "-") {
        result = y - x;
    } else if (label == "*") {
        result = y * x;
    } else if (label == "/") {
        // Anything over a zero X is the integer zero, never an infinity.
        result = x.is_zero() ? Number::integer_zero() : y / x;
    } else {
        return;
    }
    stack[0] = result;
    drop_stack();
    update_display(result);
    waiting_for_new_number = true;
    current_entry.clear();
}

void Calculator::press_fin(std::string_view label) {
    const std::string key = lower_case(label);
    const FinancialRegister* reg = find_register(key);
    if (reg == nullptr) return;
    if (waiting_for_new_number && current_entry.empty()) {
        calculate_financial(key);
        return;
    }
    fin.*(reg->held) = stack[0];
    waiting_for_new_number = true;
    current_entry.clear();
}

void Calculator::calculate_financial(std::string_view key) {
    const FinancialRegister* reg = find_register(key);
    if (reg == nullptr || reg->solve == nullptr) return;  // n and i are only stored
    const std::optional<Number> result = reg->solve(fin);
    if (!result) {
        display_.set_text(error_text);
        return;
    }
    // No stack lift: the solved value replaces X.
    stack[0] = *result;
    update_display(*result);
}

void Calculator::press_f(std::string_view) {
    f_active = true;
    display_.set_text_color(f_prefix_color);
}

void Calculator::choose_decimals(std::string_view label) {
    if (label == ".") return;  // the prefix waits for a digit
    decimals = label[0] - '0';
    f_active = false;
    display_.set_text_color(after_f_color);
    update_display(stack[0]);
}

void Calculator::press_clx(std::string_view) {
    stack[0] = 0.0;
    current_entry.clear();
    update_display(stack[0]);
    waiting_for_new_number = true;
}

}  // namespace calc
