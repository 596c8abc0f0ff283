#include "entry_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace calc {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Checks the number grammar; on success tells where the mantissa ends.
bool matches_number_grammar(std::string_view text, std::size_t& mantissa_end) {
    std::size_t pos = 0;
    if (pos < text.size() && text[pos] == '-') ++pos;
    bool any_digit = false;
    bool seen_point = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (is_digit(c)) {
            any_digit = true;
        } else if (c == '.' && !seen_point) {
            seen_point = true;
        } else {
            break;
        }
    }
    if (!any_digit) return false;
    mantissa_end = pos;
    if (pos == text.size()) return true;
    if (text[pos] != 'e') return false;
    ++pos;
    if (pos == text.size() || (text[pos] != '+' && text[pos] != '-')) return false;
    ++pos;
    if (pos == text.size()) return false;
    for (; pos < text.size(); ++pos) {
        if (!is_digit(text[pos])) return false;
    }
    return true;
}

// For a text the conversion found out of range: does its magnitude lie
// beyond the largest double (true) or below the smallest (false)? The
// decimal exponent of its first nonzero digit tells; such a digit exists,
// since a zero is never out of range.
bool overflows(std::string_view text, std::size_t mantissa_end) {
    long long integer_digits = 0;
    long long first_integer_nonzero = -1;  // index among the integer digits
    long long fraction_digits = 0;
    long long first_fraction_nonzero = 0;  // 1 for the first fraction digit
    bool in_fraction = false;
    for (std::size_t pos = 0; pos < mantissa_end; ++pos) {
        const char c = text[pos];
        if (c == '.') {
            in_fraction = true;
        } else if (is_digit(c) && !in_fraction) {
            if (c != '0' && first_integer_nonzero < 0) first_integer_nonzero = integer_digits;
            ++integer_digits;
        } else if (is_digit(c)) {
            ++fraction_digits;
            if (c != '0' && first_fraction_nonzero == 0) first_fraction_nonzero = fraction_digits;
        }
    }
    const long long lead = first_integer_nonzero >= 0 ? integer_digits - first_integer_nonzero - 1
                                                      : -first_fraction_nonzero;
    long long exponent = 0;
    if (mantissa_end < text.size()) {  // "e", a sign, digits
        for (std::size_t pos = mantissa_end + 2; pos < text.size(); ++pos) {
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[pos] - '0');
        }
        if (text[mantissa_end + 1] == '-') exponent = -exponent;
    }
    return lead + exponent > 0;
}

}  // namespace

std::optional<double> parse_entry_text(std::string_view text) {
    if (text == "inf") return HUGE_VAL;
    if (text == "-inf") return -HUGE_VAL;
    if (text == "nan") return std::nan("");

    std::size_t mantissa_end = 0;
    if (!matches_number_grammar(text, mantissa_end)) return std::nullopt;

    double value = 0.0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // The standard conversion refuses values beyond the double range;
        // the calculator rounds them to the infinity or the zero of their sign.
        const bool negative = text.front() == '-';
        const double magnitude = overflows(text, mantissa_end) ? HUGE_VAL : 0.0;
        return negative ? -magnitude : magnitude;
    }
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

std::string shortest_text(Number number) {
    if (number.is_integer_zero()) return "0";
    const double value = number.value();
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0.0) return std::signbit(value) ? "-0.0" : "0.0";

    // Shortest round-trip digits in scientific form: "-d.ddde+XX".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e_pos = scientific.find('e');
    int exponent = 0;
    std::from_chars(scientific.data() + e_pos + 2, scientific.data() + scientific.size(), exponent);
    if (scientific[e_pos + 1] == '-') exponent = -exponent;
    if (exponent < -4 || exponent > 15) return std::string(scientific);

    const bool negative = value < 0;
    std::string digits;
    for (std::size_t pos = negative ? 1 : 0; pos < e_pos; ++pos) {
        if (scientific[pos] != '.') digits += scientific[pos];
    }
    std::string text = negative ? "-" : "";
    if (exponent >= 0) {
        const std::size_t integer_digits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integer_digits) {
            text += digits;
            text.append(integer_digits - digits.size(), '0');
            text += ".0";
        } else {
            text.append(digits, 0, integer_digits);
            text += '.';
            text.append(digits, integer_digits);
        }
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

}  // namespace calc
