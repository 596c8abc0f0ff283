// The engine's conversions between text and doubles against GCC's standard
// library, which converts correctly too: to_chars for the shortest and the
// fixed-point texts, from_chars for reading an entry (and strtod where
// from_chars refuses a value beyond the double range). The same texts and
// the same doubles on about a million seeded cases: ties, midpoints
// between neighbouring doubles, subnormals, the edges of the range and
// strings of thousands of digits.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "display_text.h"
#include "entry_text.h"

namespace calc {
namespace {

using Random = std::mt19937_64;
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double max_double = std::numeric_limits<double>::max();

// Holds every mismatch's count and the first few, so that a fault shows
// its examples instead of a million lines.
class Mismatches {
public:
    void add(std::string what) {
        if (++count_ <= 8) examples_ += "\n  " + what;
    }
    void expect_none(long compared, std::string_view kind) const {
        std::cout << "[          ] " << compared << " " << kind << " compared\n";
        EXPECT_EQ(count_, 0) << "of " << compared << " " << kind << ":" << examples_;
    }

private:
    long count_ = 0;
    std::string examples_;
};

std::string cut(std::string_view text) {
    return text.size() <= 60 ? std::string(text)
                             : std::string(text.substr(0, 40)) + "..." + std::string(text.substr(text.size() - 15));
}

std::string hex(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::hex).ptr;
    return std::string(buffer, end);
}

// Any finite double, each bit pattern as likely as any other.
double any_finite(Random& random) {
    for (;;) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) return value;
    }
}

std::string digits(Random& random, std::size_t count) {
    std::string text(count, '0');
    for (char& c : text) c = static_cast<char>('0' + random() % 10);
    return text;
}

// The reference shortest text: the standard library's shortest digits,
// scientific for decimal exponents beyond -4 to 15, positional within,
// where an integer keeps a ".0".
std::string reference_shortest_text(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    int exponent = 0;
    const std::size_t e = scientific.find('e');
    std::from_chars(scientific.data() + e + 2, end, exponent);
    if (scientific[e + 1] == '-') exponent = -exponent;
    if (exponent < -4 || exponent > 15) return std::string(scientific);
    const auto fixed_end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    std::string fixed(buffer, fixed_end);
    if (fixed.find('.') == std::string::npos) fixed += ".0";
    return fixed;
}

void compare_shortest(double value, Mismatches& mismatches, long& compared) {
    const std::string text = shortest_text(value);
    const std::string expected = reference_shortest_text(value);
    if (text != expected) mismatches.add(hex(value) + ": " + text + ", expected " + expected);
    ++compared;
}

TEST(TextConversion, ShortestTextsAreTheFewestDigitsThatReadBack) {
    Random random(20261215);
    Mismatches mismatches;
    long compared = 0;
    for (int k = 0; k < 300'000; ++k) compare_shortest(any_finite(random), mismatches, compared);
    // Numbers as people type them: up to 17 digits, a point anywhere.
    for (int k = 0; k < 150'000; ++k) {
        const std::string text = digits(random, 1 + random() % 17) + "e" + std::to_string(int(random() % 80) - 40);
        double value = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        compare_shortest(random() % 2 ? value : -value, mismatches, compared);
    }
    // Powers of two, whose lower neighbour is nearer than the upper, and
    // both neighbours; the edges of the positional layout.
    for (int power = -1074; power <= 1023; ++power) {
        const double value = std::ldexp(1.0, power);
        for (double near : {value, std::nextafter(value, 0.0), std::nextafter(value, inf)}) {
            compare_shortest(near, mismatches, compared);
            compare_shortest(-near, mismatches, compared);
        }
    }
    for (double edge : {1e-5, 1e-4, 1e15, 1e16, max_double, 5e-324}) {
        double value = edge;
        for (int step = 0; step < 100; ++step) value = std::nextafter(value, 0.0);
        for (int step = 0; step < 200 && std::isfinite(value); ++step, value = std::nextafter(value, inf)) {
            compare_shortest(value, mismatches, compared);
        }
    }
    mismatches.expect_none(compared, "shortest texts");
}

// The display text without its marks: "-1.234,50" -> "-1234.50", if its
// groups of thousands stand where they should; nothing otherwise.
std::optional<std::string> unmarked(std::string_view text) {
    const std::size_t sign = text.starts_with('-') ? 1 : 0;
    const std::size_t comma = text.find(',');
    const std::string_view integer = text.substr(sign, comma == std::string_view::npos ? text.npos : comma - sign);
    if (integer.empty()) return std::nullopt;
    std::string plain(text.substr(0, sign));
    for (std::size_t i = 0; i < integer.size(); ++i) {
        const bool mark_here = (integer.size() - i) % 4 == 0;  // each 3 digits and a mark, from the right
        if ((integer[i] == '.') != mark_here) return std::nullopt;
        if (!mark_here) plain += integer[i];
    }
    if (comma != std::string_view::npos) (plain += '.') += text.substr(comma + 1);
    return plain;
}

void compare_display(double value, int decimals, Mismatches& mismatches, long& compared) {
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    const std::string_view expected(buffer, static_cast<std::size_t>(end - buffer));
    const std::string text = display_text(value, decimals);
    if (unmarked(text) != expected) {
        mismatches.add(hex(value) + " at " + std::to_string(decimals) + ": " + cut(text) + ", expected " +
                       cut(expected) + " with marks");
    }
    ++compared;
}

TEST(TextConversion, DisplayTextsRoundTheExactValueTiesToEven) {
    Random random(20261216);
    Mismatches mismatches;
    long compared = 0;
    for (int k = 0; k < 20'000; ++k) {
        const double value = any_finite(random);
        for (int decimals = 0; decimals <= max_decimals; ++decimals) compare_display(value, decimals, mismatches, compared);
    }
    // Amounts: up to 15 integer and 12 fraction digits.
    for (int k = 0; k < 30'000; ++k) {
        const std::string text = digits(random, 1 + random() % 15) + "." + digits(random, random() % 13);
        double value = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        if (random() % 2) value = -value;
        for (int decimals = 0; decimals <= max_decimals; ++decimals) compare_display(value, decimals, mismatches, compared);
    }
    // Exact ties at d digits are the odd multiples of 2^-(d+1); each with
    // its two neighbours, which must round away from the tie.
    for (int decimals = 0; decimals <= max_decimals; ++decimals) {
        for (int k = 0; k < 12'000; ++k) {
            const double odd = static_cast<double>((random() >> (11 + random() % 40)) | 1);
            const double tie = std::ldexp(random() % 2 ? odd : -odd, -(decimals + 1));
            for (double value : {tie, std::nextafter(tie, -inf), std::nextafter(tie, inf)}) {
                compare_display(value, decimals, mismatches, compared);
            }
        }
    }
    // Every power of two, the largest and smallest doubles whole.
    for (int power = -1074; power <= 1023; ++power) {
        for (int decimals = 0; decimals <= max_decimals; ++decimals) {
            compare_display(std::ldexp(1.0, power), decimals, mismatches, compared);
        }
    }
    for (double value : {1e23, -max_double, max_double, -0.0, 0.0, std::numeric_limits<double>::min()}) {
        for (int decimals = 0; decimals <= max_decimals; ++decimals) compare_display(value, decimals, mismatches, compared);
    }
    mismatches.expect_none(compared, "display texts");
}

// The reference reading: from_chars, and strtod (which rounds to the
// infinity or the zero of the sign) for what from_chars calls out of range.
double reference_value(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) return std::strtod(text.c_str(), nullptr);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << cut(text);
    return value;
}

void compare_reading(const std::string& text, Mismatches& mismatches, long& compared,
                     std::optional<double> tie_goes_to = std::nullopt) {
    const double expected = reference_value(text);
    const std::optional<double> value = parse_entry_text(text);
    if (!value || std::bit_cast<std::uint64_t>(*value) != std::bit_cast<std::uint64_t>(expected)) {
        mismatches.add(cut(text) + " (" + std::to_string(text.size()) + " characters): " +
                       (value ? hex(*value) : std::string("not a number")) + ", expected " + hex(expected));
    }
    if (tie_goes_to && std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(*tie_goes_to)) {
        mismatches.add("not a tie to even: " + cut(text));
    }
    ++compared;
}

// A mantissa of `count` digits with the point at a random place, or none,
// or first, or last; and a "-" half of the time.
std::string mantissa(Random& random, std::size_t count) {
    std::string text = digits(random, count);
    switch (random() % 4) {
        case 0: break;
        case 1: text.insert(text.begin(), '.'); break;
        case 2: text += '.'; break;
        default: text.insert(text.begin() + static_cast<std::ptrdiff_t>(random() % (count + 1)), '.'); break;
    }
    if (random() % 2) text.insert(text.begin(), '-');
    return text;
}

std::string exponent_text(long long exponent, std::size_t zeros_before = 0) {
    std::string text(exponent < 0 ? "e-" : "e+");
    text.append(zeros_before, '0');
    return text += std::to_string(std::llabs(exponent));
}

// The exact decimal of the point halfway between a positive finite double
// and the next one up (2^1024 above the largest): "d.ddd...e-NNN", every
// digit written. A long double holds that point exactly.
std::string midpoint_text(double value) {
    static_assert(std::numeric_limits<long double>::digits >= 54);
    const long double low = value;
    const long double high = value == max_double ? std::ldexp(1.0L, 1024) : std::nextafter(value, inf);
    const long double midpoint = low + (high - low) / 2;
    std::string buffer(1200, '\0');
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), midpoint,
                                   std::chars_format::scientific, 800).ptr;
    buffer.resize(static_cast<std::size_t>(end - buffer.data()));
    const std::size_t e = buffer.find('e');
    const std::size_t last_digit = buffer.find_last_not_of('0', e - 1);
    EXPECT_LT(last_digit, 790u) << "the midpoint of " << hex(value) << " is not exact";  // 800 digits hold it
    return buffer.erase(last_digit + 1, e - last_digit - 1);
}

TEST(TextConversion, EntryTextsReadCorrectlyRoundedWithoutRangeFailure) {
    Random random(20261217);
    Mismatches mismatches;
    long compared = 0;
    // Digit strings of many lengths, in range and out of it.
    for (int k = 0; k < 200'000; ++k) {
        const std::size_t length = k % 50 == 0 ? 20 + random() % 800 : 1 + random() % 25;
        std::string text = mantissa(random, length);
        if (random() % 2) text += exponent_text(static_cast<long long>(random() % 700) - 350, random() % 3);
        compare_reading(text, mismatches, compared);
    }
    // Halfway between neighbours, written out in full: the even one wins.
    // One digit far behind the tie breaks it upwards.
    for (int k = 0; k < 40'000; ++k) {
        double low = std::fabs(any_finite(random));
        if (k % 4 == 0) low = std::bit_cast<double>(random() % (std::uint64_t{1} << 52));  // subnormals
        if (k == 0) low = max_double;
        const double high = low == max_double ? inf : std::nextafter(low, inf);
        const bool low_is_even = (std::bit_cast<std::uint64_t>(low) & 1) == 0;
        const std::string tie = midpoint_text(low);
        compare_reading(tie, mismatches, compared, low_is_even ? low : high);
        const std::size_t e = tie.find('e');
        compare_reading(std::string(tie).insert(e, std::string(random() % 1000, '0') + "1"), mismatches, compared,
                        high);
    }
    // Just past the largest double, up to the point halfway to 2^1024 and
    // beyond it; far past the range either way.
    const std::string largest = "17976931348623157";
    for (int k = 0; k < 20'000; ++k) {
        const std::size_t extra = random() % 300;
        compare_reading(largest + digits(random, extra) + exponent_text(308 - 16 - static_cast<long long>(extra)),
                        mismatches, compared);
        compare_reading("1.79769313486231" + digits(random, 1 + random() % 30) + "e+308", mismatches, compared);
        const long long far = 309 + static_cast<long long>(random() % 100'000'000'000);
        compare_reading(mantissa(random, 1 + random() % 20) + exponent_text(random() % 2 ? far : -far - 30),
                        mismatches, compared);
    }
    // Subnormals and the smallest of them, written with many digits.
    for (int k = 0; k < 20'000; ++k) {
        const long long exponent = -300 - static_cast<long long>(random() % 30);
        compare_reading(digits(random, 1 + random() % 40) + exponent_text(exponent - 10), mismatches, compared);
    }
    // Hundreds and thousands of digits, the exponent bringing the value
    // back within the range, or leading zeros behind the point.
    for (int k = 0; k < 10'000; ++k) {
        const std::size_t length = 100 + random() % 4900;
        const long long exponent = static_cast<long long>(random() % 600) - 300 - static_cast<long long>(length);
        compare_reading(digits(random, length) + exponent_text(exponent), mismatches, compared);
        const std::size_t zeros = random() % 1000;
        std::string small("0.");
        small.append(zeros, '0') += digits(random, 1 + random() % 40);
        small += exponent_text(static_cast<long long>(zeros) + static_cast<long long>(random() % 20));
        compare_reading(small, mismatches, compared);
    }
    mismatches.expect_none(compared, "entry texts");
}

}  // namespace
}  // namespace calc
