// The rules that every calculator state keeps, whatever keys came before,
// checked after each key. Shared by the random-key soak test and the key
// fuzzer; knows nothing of GoogleTest or libFuzzer: a broken rule comes
// back as a sentence, and the caller decides how to fail.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "calculator.h"
#include "display_text.h"
#include "entry_text.h"
#include "keys.h"
#include "number.h"
#include "text_display.h"

namespace calc::test {

class StateInvariants : public TextCalculator {
public:
    // Presses `label` and checks every rule. Empty when all held, otherwise
    // what broke.
    std::string press(std::string_view label) {
        const Before before = take(label);
        if (!press_key(calculator, label)) return "no key " + std::string(label);
        if (label == "f") f_seen_ = true;
        std::string broken = check_state();
        if (broken.empty()) broken = check_registers_round_trip(before);
        if (broken.empty()) broken = check_step(before, label);
        return broken;
    }

private:
    struct Before {
        std::array<Number, 4> stack;
        FinancialRegisters fin;
        std::string entry;
        int decimals;
        bool f_active;
        bool waiting;
        std::string text;
        std::string color;
    };

    // The financial register a key works, by its place in the register
    // table; none for the other keys.
    static std::optional<std::size_t> register_of(std::string_view label) {
        std::string key(label);  // the label in lower case
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (std::size_t k = 0; k < financial_registers.size(); ++k) {
            if (financial_registers[k].key == key) return k;
        }
        return std::nullopt;
    }

    static std::array<Number, 5> registers(const FinancialRegisters& fin) {
        std::array<Number, 5> held;
        for (std::size_t k = 0; k < held.size(); ++k) held[k] = fin.*financial_registers[k].held;
        return held;
    }

    // Same bits, NaN payloads aside.
    static bool same_double(double a, double b) {
        return std::isnan(a) ? std::isnan(b) : Number(a).identical(Number(b));
    }

    Before take(std::string_view label) const {
        // The entry is copied only where the key may need it compared; a
        // long keyed number would otherwise cost a copy per key.
        const bool keep_entry = register_of(label) || label == "f" || (label == "." && calculator.f_active);
        return Before{calculator.stack,  calculator.fin,
                      keep_entry ? calculator.current_entry : std::string(),
                      calculator.decimals, calculator.f_active,
                      calculator.waiting_for_new_number, display.text, display.color};
    }

    // Rules about the state alone.
    std::string check_state() const {
        const Calculator& c = calculator;
        if (c.decimals < 0 || c.decimals > max_decimals) return "decimals out of range";
        if (display.text != error_text && display.text != display_text(c.stack[0].value(), c.decimals)) {
            return "display \"" + display.text + "\" is not X \"" + shortest_text(c.stack[0]) +
                   "\" at " + std::to_string(c.decimals) + " digits";
        }
        if (display.text.find_first_not_of(display_alphabet) != std::string::npos) {
            return "display \"" + display.text + "\" has a character outside the display's alphabet";
        }
        const std::string_view color = c.f_active ? f_prefix_color : f_seen_ ? after_f_color : default_color;
        if (display.color != color) return "colour " + display.color + ", expected " + std::string(color);
        if (!c.waiting_for_new_number && c.current_entry.empty()) return "entry mode with an empty entry";
        if (std::count(c.current_entry.begin(), c.current_entry.end(), '.') > 1) {
            return "two points in the entry \"" + c.current_entry + "\"";
        }
        // A keyed number and CHS both leave X holding the entry's value.
        if (!c.current_entry.empty()) {
            const std::optional<double> entry_value = parse_entry_text(c.current_entry);
            if (entry_value && !same_double(*entry_value, c.stack[0].value())) {
                return "entry \"" + c.current_entry + "\" is not X \"" + shortest_text(c.stack[0]) + "\"";
            }
        }
        return {};
    }

    // The shortest text of every register reads back as the same double.
    // Only registers that changed need a look: the others passed before.
    std::string check_registers_round_trip(const Before& before) const {
        const auto check = [](Number now, Number was, const char* name) -> std::string {
            if (now.identical(was)) return {};
            const std::string text = shortest_text(now);
            const std::optional<double> back = parse_entry_text(text);
            if (!back || !same_double(*back, now.value())) {
                return std::string(name) + " shortest text \"" + text + "\" does not read back";
            }
            return {};
        };
        static constexpr const char* stack_names[] = {"X", "Y", "Z", "T"};
        for (std::size_t k = 0; k < 4; ++k) {
            std::string broken = check(calculator.stack[k], before.stack[k], stack_names[k]);
            if (!broken.empty()) return broken;
        }
        const auto now = registers(calculator.fin);
        const auto was = registers(before.fin);
        for (std::size_t k = 0; k < now.size(); ++k) {
            std::string broken = check(now[k], was[k], std::string(financial_registers[k].key).c_str());
            if (!broken.empty()) return broken;
        }
        return {};
    }

    // Rules about what one key may change.
    std::string check_step(const Before& before, std::string_view label) {
        const Calculator& c = calculator;
        const auto now = registers(c.fin);
        const auto was = registers(before.fin);
        const auto registers_same = [&](std::size_t except) {
            for (std::size_t k = 0; k < 5; ++k) {
                if (k != except && !now[k].identical(was[k])) return false;
            }
            return true;
        };
        const bool error_appeared = display.text == error_text && before.text != error_text;

        if (label == "ENTER" && display.text != before.text) return "ENTER changed the display text";
        // f only arms the prefix, and "." while it is armed does nothing.
        if (label == "f" || (label == "." && before.f_active)) {
            const bool untouched =
                std::equal(c.stack.begin(), c.stack.end(), before.stack.begin(),
                           [](Number a, Number b) { return a.identical(b); }) &&
                c.current_entry == before.entry && c.waiting_for_new_number == before.waiting &&
                c.decimals == before.decimals && c.f_active && display.text == before.text;
            if (!untouched) return std::string(label) + " with the prefix changed more than the prefix";
        }

        const std::optional<std::size_t> own_register = register_of(label);
        if (!own_register) {
            if (!registers_same(5)) return std::string(label) + " wrote a financial register";
            std::string broken = check_stack_moves(before, label);
            if (!broken.empty()) return broken;
            if (error_appeared) return std::string(label) + " showed Error";
            return {};
        }

        const std::size_t own = *own_register;
        const bool unchanged_elsewhere =
            c.decimals == before.decimals && c.f_active == before.f_active &&
            display.color == before.color &&
            std::equal(c.stack.begin() + 1, c.stack.end(), before.stack.begin() + 1,
                       [](Number a, Number b) { return a.identical(b); });
        if (!unchanged_elsewhere) return std::string(label) + " changed Y, Z, T, the decimals or the f prefix";

        if (!before.waiting || !before.entry.empty()) {
            // A store: the key's register takes X, and the entry closes.
            if (!now[own].identical(before.stack[0])) return std::string(label) + " stored something other than X";
            if (!registers_same(own)) return std::string(label) + " stored into another register";
            if (!c.stack[0].identical(before.stack[0])) return std::string(label) + " store changed X";
            if (!c.waiting_for_new_number || !c.current_entry.empty()) return std::string(label) + " store left the entry open";
            if (display.text != before.text) return std::string(label) + " store changed the display text";
            last_outcome_ = {};  // the registers may differ now
            return {};
        }

        // A solve never writes a register and keeps the entry fields.
        if (!registers_same(5)) return std::string(label) + " solve wrote a register";
        if (c.waiting_for_new_number != before.waiting || c.current_entry != before.entry) {
            return std::string(label) + " solve changed the entry";
        }
        if (financial_registers[own].solve == nullptr) {
            if (!c.stack[0].identical(before.stack[0]) || display.text != before.text) {
                return std::string(label) + " cannot be solved, yet something changed";
            }
            return {};
        }
        const bool failed = display.text == error_text;
        if (failed && !c.stack[0].identical(before.stack[0])) return std::string(label) + " failed but changed X";
        // A solve depends on the registers alone: until a store, the same
        // key gives the same outcome.
        std::optional<Outcome>& last = last_outcome_[own];
        const Outcome outcome{failed, failed ? Number() : c.stack[0]};
        if (last && (last->failed != outcome.failed || !last->x.identical(outcome.x))) {
            return std::string(label) + " solved differently with the same registers";
        }
        last = outcome;
        return {};
    }

    // How Y, Z and T move: a lift for ENTER and for a new number, a drop
    // for an arithmetic key; CHS and CLX touch X alone.
    std::string check_stack_moves(const Before& before, std::string_view label) const {
        const auto& now = calculator.stack;
        const auto& was = before.stack;
        const auto moved = [&](Number y, Number z, Number t) {
            return now[1].identical(y) && now[2].identical(z) && now[3].identical(t);
        };
        const bool operation = label == "+" || label == "-" || label == "*" || label == "/";
        const bool entry_key = (label.size() == 1 && label[0] >= '0' && label[0] <= '9') || label == ".";
        const bool new_number = entry_key && !before.f_active && before.waiting;
        if (label == "ENTER" || new_number) {
            if (!moved(was[0], was[1], was[2])) return std::string(label) + " did not lift the stack";
            if (label == "ENTER" && !now[0].identical(was[0])) return "ENTER changed X";
        } else if (operation) {
            if (!moved(was[2], was[3], was[3])) return std::string(label) + " did not drop the stack";
        } else if (!moved(was[1], was[2], was[3])) {
            return std::string(label) + " moved Y, Z or T";
        }
        if (label == "CLX" && !now[0].identical(Number(0.0))) return "CLX left X other than +0.0";
        if (label == "CHS" && !now[0].identical(-was[0])) return "CHS did not negate X";
        return {};
    }

    struct Outcome {
        bool failed;
        Number x;
    };

    bool f_seen_ = false;
    // The last outcome of each register's solve since the last store.
    std::array<std::optional<Outcome>, financial_registers.size()> last_outcome_{};
};

}  // namespace calc::test
