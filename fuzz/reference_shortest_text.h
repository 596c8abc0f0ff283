// The shortest text worked out the long way. For one significant digit,
// then two, and so on, the only candidates worth trying are the exact value
// cut down and rounded up to that many digits: any other string of that
// length lies farther from the double, beyond one of them. The first length
// where a candidate reads back (by the C library's strtod, which rounds
// correctly) is the shortest; where both do, the nearer one wins.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "exact_decimal.h"
#include "reference_display_text.h"

namespace calc::fuzz {

// A positive decimal: significant digits (no trailing zeros) and the
// decimal exponent of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;

    // In the form "d.ddde+X" that both strtod and the entry text read.
    std::string scientific() const {
        std::string text = digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        return text + (exponent < 0 ? "e-" : "e+") + std::to_string(std::abs(exponent));
    }

    // The calculator's layout: positional for exponents -4 to 15, else
    // scientific with at least two exponent digits.
    std::string laid_out(bool negative) const {
        std::string text = negative ? "-" : "";
        if (exponent >= -4 && exponent <= 15) {
            if (exponent >= 0) {
                const std::size_t integer_digits = static_cast<std::size_t>(exponent) + 1;
                std::string padded = digits;
                if (padded.size() < integer_digits) padded.append(integer_digits - padded.size(), '0');
                text += padded.substr(0, integer_digits) + ".";
                text += padded.size() > integer_digits ? padded.substr(integer_digits) : "0";
            } else {
                text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
            }
            return text;
        }
        const int magnitude = std::abs(exponent);
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        text += exponent < 0 ? "e-" : "e+";
        if (magnitude < 10) text += '0';
        return text + std::to_string(magnitude);
    }
};

inline Decimal trimmed(std::string digits, int exponent) {
    const std::size_t last = digits.find_last_not_of('0');
    digits.erase(last + 1);
    return {digits, exponent};
}

inline double read_back(const Decimal& decimal) {
    return std::strtod(decimal.scientific().c_str(), nullptr);
}

// What the fuzzer learns of one length of significant digits.
struct Candidates {
    Decimal down;
    Decimal up;
    bool exact = false;  // the value has no more digits than this
    int rest_vs_half = 0;  // the digits cut off, against one half: -1, 0, +1
};

// `significant` holds the digits of the exact value from its first nonzero
// one on; `exponent` is that digit's decimal exponent.
inline Candidates candidates(const std::string& significant, int exponent, std::size_t length) {
    Candidates c;
    std::string head = significant.substr(0, length);
    head.append(length - head.size(), '0');
    const std::string rest = significant.size() > length ? significant.substr(length) : "";
    c.exact = rest.find_first_not_of('0') == std::string::npos;
    c.down = trimmed(head, exponent);
    if (c.exact) {
        c.up = c.down;
        c.rest_vs_half = -1;
        return c;
    }
    std::string raised = head;
    increment(raised);
    c.up = raised.size() > length ? trimmed(raised, exponent + 1) : trimmed(raised, exponent);
    if (rest[0] != '5') {
        c.rest_vs_half = rest[0] > '5' ? 1 : -1;
    } else {
        c.rest_vs_half = rest.find_first_not_of('0', 1) == std::string::npos ? 0 : 1;
    }
    return c;
}

// The significant digits of a finite nonzero value, from its exact one.
struct Significant {
    std::string digits;
    int exponent = 0;  // decimal exponent of the first digit
};

inline Significant significant(const ExactDecimal& exact) {
    const std::size_t first = exact.digits.find_first_not_of('0');
    return {exact.digits.substr(first),
            static_cast<int>(exact.digits.size() - first) - exact.fraction_digits - 1};
}

// Every text the shortest text may be: one, or two where the two nearest
// candidates lie at the same distance and both read back. Finite, nonzero;
// `exact` is exact_decimal(value).
inline std::vector<std::string> reference_shortest_texts(double value, const ExactDecimal& exact) {
    const double magnitude = std::fabs(value);
    const Significant s = significant(exact);
    const bool negative = std::signbit(value);

    for (std::size_t length = 1;; ++length) {
        const Candidates c = candidates(s.digits, s.exponent, length);
        const bool down_reads_back = read_back(c.down) == magnitude;
        const bool up_reads_back = !c.exact && read_back(c.up) == magnitude;
        if (down_reads_back && up_reads_back) {
            if (c.rest_vs_half < 0) return {c.down.laid_out(negative)};
            if (c.rest_vs_half > 0) return {c.up.laid_out(negative)};
            return {c.down.laid_out(negative), c.up.laid_out(negative)};
        }
        if (down_reads_back) return {c.down.laid_out(negative)};
        if (up_reads_back) return {c.up.laid_out(negative)};
    }
}

// The two nearest candidates with one significant digit fewer than
// `length` (one, where the value has no more digits than that).
inline std::vector<Decimal> one_digit_shorter(const ExactDecimal& exact, std::size_t length) {
    if (length <= 1) return {};
    const Significant s = significant(exact);
    const Candidates c = candidates(s.digits, s.exponent, length - 1);
    if (c.exact) return {c.down};
    return {c.down, c.up};
}

}  // namespace calc::fuzz
