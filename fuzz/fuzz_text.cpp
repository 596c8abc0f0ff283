// Every 8 bytes of the input are the bits of one double. For each: the
// display text at 0 to 9 fraction digits must equal the one worked out from
// the exact value; the shortest text must read back as the same double, be
// laid out as the calculator lays it out, and have no significant digit
// that could be spared.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "display_text.h"
#include "entry_text.h"
#include "number.h"
#include "reference_display_text.h"
#include "reference_shortest_text.h"

namespace {

using calc::fuzz::Decimal;

[[noreturn]] void broken(double value, const std::string& what) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::fprintf(stderr, "double 0x%016llx (%.17g): %s\n", static_cast<unsigned long long>(bits), value,
                 what.c_str());
    std::abort();
}

bool same_double(double a, double b) {
    return std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
}

// Significant digits of a shortest text: those of the mantissa, without
// the zeros before the first nonzero digit or after the last.
std::size_t significant_digits(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c == 'e') break;
        if (c >= '0' && c <= '9') digits += c;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    return digits.find_last_not_of('0') - first + 1;
}

void check_display_texts(double value, const calc::fuzz::ExactDecimal& exact) {
    for (int decimals = 0; decimals <= calc::max_decimals; ++decimals) {
        const std::string text = calc::display_text(value, decimals);
        const std::string expected = calc::fuzz::reference_display_text(value, exact, decimals);
        if (text != expected) {
            broken(value, "at " + std::to_string(decimals) + " digits display text \"" + text +
                              "\", exact value gives \"" + expected + "\"");
        }
    }
}

void check_shortest_text(double value, const calc::fuzz::ExactDecimal& exact) {
    const std::string text = calc::shortest_text(value);
    const std::optional<double> back = calc::parse_entry_text(text);
    if (!back || !same_double(*back, value)) broken(value, "shortest text \"" + text + "\" does not read back");

    if (std::isnan(value) || std::isinf(value) || value == 0.0) {
        const char* expected = std::isnan(value) ? "nan"
                             : std::isinf(value) ? (value < 0 ? "-inf" : "inf")
                                                 : (std::signbit(value) ? "-0.0" : "0.0");
        if (text != expected) broken(value, "shortest text \"" + text + "\", expected \"" + expected + "\"");
        return;
    }

    // No shorter text reads back: neither of the two nearest candidates
    // with one significant digit fewer.
    for (const Decimal& shorter : calc::fuzz::one_digit_shorter(exact, significant_digits(text))) {
        if (calc::fuzz::read_back(shorter) == std::fabs(value)) {
            broken(value, "shortest text \"" + text + "\", yet \"" + shorter.scientific() + "\" reads back too");
        }
        // The entry conversion must agree with the C library on it.
        const std::optional<double> entry = calc::parse_entry_text(shorter.scientific());
        if (!entry || !same_double(*entry, calc::fuzz::read_back(shorter))) {
            broken(value, "entry text \"" + shorter.scientific() + "\" reads as a different double");
        }
    }

    const std::vector<std::string> expected = calc::fuzz::reference_shortest_texts(value, exact);
    bool matches = false;
    for (const std::string& candidate : expected) matches = matches || candidate == text;
    if (!matches) broken(value, "shortest text \"" + text + "\", exact value gives \"" + expected.front() + "\"");
}

void check(double value) {
    const calc::fuzz::ExactDecimal exact =
        std::isfinite(value) ? calc::fuzz::exact_decimal(std::fabs(value)) : calc::fuzz::ExactDecimal{};
    check_display_texts(value, exact);
    check_shortest_text(value, exact);
}

// A few doubles an input at most: longer inputs would only slow the search.
constexpr std::size_t max_doubles = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double value = 0.0;
    if (size < sizeof value) {
        std::memcpy(&value, data, size);  // the missing high bytes stay zero
        check(value);
        return 0;
    }
    for (std::size_t k = 0; k < max_doubles && (k + 1) * sizeof value <= size; ++k) {
        std::memcpy(&value, data + k * sizeof value, sizeof value);
        check(value);
    }
    return 0;
}
