#include "saved_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "display_text.h"
#include "double_bits.h"
#include "entry_text.h"
#include "solver.h"
#include "state_text.h"

namespace calc {
namespace {

constexpr std::string_view version_mark = "k1";
constexpr std::string_view integer_zero_mark = "z";
constexpr std::size_t field_count = 16;
constexpr char hex_digits[] = "0123456789abcdef";
// What an entry text can hold: digits and the point as keyed, and what
// CHS writes ("-1e+16", "inf", "nan").
constexpr std::string_view entry_characters = "0123456789.-+einfa";

std::string number_field(Number number) {
    if (number.is_integer_zero()) return std::string(integer_zero_mark);
    std::uint64_t bits = bits_of(number.value());
    std::string field(16, '0');
    for (auto digit = field.rbegin(); digit != field.rend(); ++digit, bits >>= 4) *digit = hex_digits[bits & 0xF];
    return field;
}

std::optional<Number> read_number(std::string_view field) {
    if (field == integer_zero_mark) return Number::integer_zero();
    if (field.size() != 16) return std::nullopt;
    std::uint64_t bits = 0;
    for (char c : field) {
        const char* digit = std::find(hex_digits, hex_digits + 16, c);
        if (digit == hex_digits + 16) return std::nullopt;
        bits = bits << 4 | static_cast<std::uint64_t>(digit - hex_digits);
    }
    return Number(double_of(bits));
}

std::optional<bool> read_flag(std::string_view field) {
    if (field == "0") return false;
    if (field == "1") return true;
    return std::nullopt;
}

std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Same bits, NaNs alike whatever their payload: what X must share with the
// value of its entry text.
bool same_value(double a, double b) {
    return std::isnan(a) ? std::isnan(b) : bits_of(a) == bits_of(b);
}

}  // namespace

std::string saved_state(const Calculator& calculator, std::string_view display_text,
                        std::string_view display_color) {
    std::string line(version_mark);
    append_fields(line, calculator, number_field);
    (line += '\t') += display_text;
    (line += '\t') += display_color;
    return line;
}

bool restore_state(std::string_view saved, Calculator& calculator, Display& display) {
    const std::vector<std::string_view> fields = split(saved);
    if (fields.size() != field_count || fields[0] != version_mark) return false;

    std::array<Number, 4> stack;
    for (std::size_t k = 0; k < stack.size(); ++k) {
        const std::optional<Number> number = read_number(fields[1 + k]);
        if (!number) return false;
        stack[k] = *number;
    }
    FinancialRegisters fin;
    for (std::size_t k = 0; k < financial_registers.size(); ++k) {
        const std::optional<Number> number = read_number(fields[5 + k]);
        if (!number) return false;
        fin.*(financial_registers[k].held) = *number;
    }

    const std::string_view entry = fields[10];
    if (entry.find_first_not_of(entry_characters) != std::string_view::npos) return false;
    if (std::count(entry.begin(), entry.end(), '.') > 1) return false;
    const std::string_view decimals = fields[11];
    if (decimals.size() != 1 || decimals[0] < '0' || decimals[0] - '0' > max_decimals) return false;
    const std::optional<bool> f_active = read_flag(fields[12]);
    const std::optional<bool> waiting = read_flag(fields[13]);
    if (!f_active || !waiting) return false;
    // A number being keyed has an entry text, and X holds its value.
    if (!*waiting && entry.empty()) return false;
    if (const std::optional<double> keyed = parse_entry_text(entry); keyed && !same_value(*keyed, stack[0].value())) {
        return false;
    }

    // The display shows X, or "Error" after a failed solve; the f colour
    // exactly while f is armed.
    const std::string_view text = fields[14];
    const std::string_view color = fields[15];
    if (text != error_text && text != display_text(stack[0].value(), decimals[0] - '0')) return false;
    if (*f_active ? color != f_prefix_color : color != default_color && color != after_f_color) return false;

    calculator.stack = stack;
    calculator.fin = fin;
    calculator.current_entry.assign(entry);
    calculator.decimals = decimals[0] - '0';
    calculator.f_active = *f_active;
    calculator.waiting_for_new_number = *waiting;
    display.set_text(text);
    display.set_text_color(color);
    return true;
}

}  // namespace calc
