#include "entry_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <system_error>

#include <fast_float/fast_float.h>

#include "fmt_compiled.h"

namespace calc {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Checks the number grammar, which is narrower than what the conversion
// below reads: it would also take "1e5" and "infinity".
bool matches_number_grammar(std::string_view text) {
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

// The shortest digits of a positive finite double and the decimal
// exponent of the first: the magnitude is d.ddd... times 10 to `exponent`.
struct ShortestDigits {
    std::string digits;  // no leading or trailing zero
    int exponent = 0;
};

// {fmt} writes the fewest digits that read back as the same double, the
// nearest where several, in a fixed or an exponent form of its own
// choosing; only the digits and where they stand are taken from it.
ShortestDigits shortest_digits(double magnitude) {
    char buffer[64];
    const auto written = fmt::format_to_n(buffer, sizeof buffer, FMT_COMPILE("{}"), magnitude);
    const std::string_view plain(buffer, written.size);

    ShortestDigits result;
    std::size_t integer_digits = 0;
    bool seen_point = false;
    std::size_t pos = 0;
    for (; pos < plain.size() && plain[pos] != 'e'; ++pos) {
        if (plain[pos] == '.') {
            seen_point = true;
        } else {
            result.digits += plain[pos];
            if (!seen_point) ++integer_digits;
        }
    }
    int written_exponent = 0;
    if (pos < plain.size()) {  // "e", a sign, digits
        const bool negative = plain[pos + 1] == '-';
        std::from_chars(plain.data() + pos + 2, plain.data() + plain.size(), written_exponent);
        if (negative) written_exponent = -written_exponent;
    }
    const std::size_t leading_zeros = result.digits.find_first_not_of('0');
    result.digits.erase(0, leading_zeros);
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    result.exponent = static_cast<int>(integer_digits) - 1 - static_cast<int>(leading_zeros) + written_exponent;
    return result;
}

}  // namespace

std::optional<double> parse_entry_text(std::string_view text) {
    if (text == "inf") return HUGE_VAL;
    if (text == "-inf") return -HUGE_VAL;
    if (text == "nan") return std::nan("");

    if (!matches_number_grammar(text)) return std::nullopt;

    // fast_float rounds to the nearest double, ties to even, reading every
    // digit however many there are: a value too large gives the infinity of
    // its sign, one too small a subnormal or the zero of its sign, which is
    // the correctly rounded answer and the number taken. From version 4 on
    // it also reports those infinities and zeros as out of range (3.9 did
    // not); that is no failure here.
    double value = 0.0;
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = fast_float::from_chars(text.data(), last, value);
    const bool read = ec == std::errc() || ec == std::errc::result_out_of_range;
    if (!read || ptr != last) return std::nullopt;
    return value;
}

std::string shortest_text(Number number) {
    if (number.is_integer_zero()) return "0";
    const double value = number.value();
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0.0) return std::signbit(value) ? "-0.0" : "0.0";

    const bool negative = value < 0;
    const auto [digits, exponent] = shortest_digits(std::fabs(value));
    std::string text = negative ? "-" : "";
    if (exponent < -4 || exponent > 15) {
        text += digits.front();
        if (digits.size() > 1) (text += '.').append(digits, 1);
        text += exponent < 0 ? "e-" : "e+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (exponent >= 0) {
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
