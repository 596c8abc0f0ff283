// The display text worked out the long way: round the exact decimal value
// of the double to the chosen fraction digits, ties to even, then add the
// marks. Written for the fuzzer to measure the calculator's own against.
#pragma once

#include <cmath>
#include <string>

#include "exact_decimal.h"

namespace calc::fuzz {

// Adds one to a string of decimal digits, carrying to the left.
inline void increment(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

// `exact` is exact_decimal(value), worked out once for all the digit counts.
inline std::string reference_display_text(double value, ExactDecimal exact, int decimals) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";

    std::string& digits = exact.digits;
    // At least one integer digit, and at least `decimals` fraction digits.
    if (static_cast<int>(digits.size()) <= exact.fraction_digits) {
        digits.insert(0, static_cast<std::size_t>(exact.fraction_digits + 1 - static_cast<int>(digits.size())), '0');
    }
    if (exact.fraction_digits < decimals) {
        digits.append(static_cast<std::size_t>(decimals - exact.fraction_digits), '0');
        exact.fraction_digits = decimals;
    }

    // Keep the integer digits and `decimals` fraction digits; the rest
    // decides the rounding.
    const std::size_t kept_length = digits.size() - static_cast<std::size_t>(exact.fraction_digits - decimals);
    std::string kept = digits.substr(0, kept_length);
    const std::string rest = digits.substr(kept_length);
    bool round_up = false;
    if (!rest.empty() && rest[0] > '5') {
        round_up = true;
    } else if (!rest.empty() && rest[0] == '5') {
        const bool beyond_half = rest.find_first_not_of('0', 1) != std::string::npos;
        const bool odd = (kept.back() - '0') % 2 == 1;
        round_up = beyond_half || odd;  // an exact half goes to the even digit
    }
    if (round_up) increment(kept);

    std::string integer = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    const std::string fraction = kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    const std::size_t first_nonzero = integer.find_first_not_of('0');
    integer = first_nonzero == std::string::npos ? "0" : integer.substr(first_nonzero);

    std::string text = std::signbit(value) ? "-" : "";
    for (std::size_t k = 0; k < integer.size(); ++k) {
        if (k != 0 && (integer.size() - k) % 3 == 0) text += '.';
        text += integer[k];
    }
    if (decimals > 0) text += "," + fraction;
    return text;
}

}  // namespace calc::fuzz
