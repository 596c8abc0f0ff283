#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "entry_text.h"

namespace calc {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct ParseCase {
    std::string text;
    std::optional<double> value;  // nothing: not a number
};

TEST(EntryText, ConvertsCorrectlyRoundedAndNeverOutOfRange) {
    const std::string ones_then_zeros = "1" + std::string(309, '0');
    const ParseCase cases[] = {
        {"007", 7.0},
        {".5", 0.5},
        {"12.", 12.0},
        {"-12.05", -12.05},
        {"-0.05", -0.05},
        {"1.52", 1.52},
        {"-1e+162", -1e162},
        {"-1e-052", -1e-52},
        {"1e+16", 1e16},
        {"-0.0", -0.0},
        {"0", 0.0},
        // A tie between two doubles goes to the even one; a digit far
        // behind it breaks the tie.
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740993." + std::string(5000, '0') + "1", 9007199254740994.0},
        {ones_then_zeros, inf},
        {"-" + ones_then_zeros, -inf},
        {"1" + std::string(308, '0'), 1e308},
        {"1e+99999999999999999999", inf},
        {"1.7976931348623159e+308", inf},  // past halfway to 2^1024
        {"-1e-0500", -0.0},
        {"2e-324", 0.0},
        {"-2e-324", -0.0},
        {"3e-324", 5e-324},
        {"0." + std::string(400, '0') + "1e+401", 1.0},
        {"inf", inf},
        {"-inf", -inf},
        {".", std::nullopt},
        {"-1e+16.", std::nullopt},
        {"-1e+162.3", std::nullopt},
        {"inf5", std::nullopt},
        {"nan.", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"1e5", std::nullopt},  // the exponent always carries a sign
        {"", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        const std::optional<double> value = parse_entry_text(c.text);
        const std::string shown = c.text.size() > 40 ? c.text.substr(0, 40) + "..." : c.text;
        ASSERT_EQ(value.has_value(), c.value.has_value()) << shown;
        if (!value) continue;
        EXPECT_EQ(*value, *c.value) << shown;
        EXPECT_EQ(std::signbit(*value), std::signbit(*c.value)) << shown;
    }
    ASSERT_TRUE(parse_entry_text("nan"));
    EXPECT_TRUE(std::isnan(*parse_entry_text("nan")));
}

struct ShortestCase {
    Number number;
    const char* text;
};

TEST(EntryText, ShortestTextLaysOutDigitsByTheirExponent) {
    const ShortestCase cases[] = {
        {Number::integer_zero(), "0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {12.0, "12.0"},
        {-12.05, "-12.05"},
        {0.05, "0.05"},
        {0.0001, "0.0001"},
        {1e15, "1000000000000000.0"},
        {1234567890123456.8, "1234567890123456.8"},
        {1e16, "1e+16"},
        {-1e-05, "-1e-05"},
        {9.999e-05, "9.999e-05"},
        {1.2345678901234568e+16, "1.2345678901234568e+16"},
        {5e-324, "5e-324"},
        {1.7976931348623157e+308, "1.7976931348623157e+308"},
        {-1e162, "-1e+162"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123.0, "123.0"},
        {inf, "inf"},
        {-inf, "-inf"},
        {std::nan(""), "nan"},
        {-std::nan(""), "nan"},
    };
    for (const ShortestCase& c : cases) {
        EXPECT_EQ(shortest_text(c.number), c.text);
    }
}

TEST(EntryText, ShortestTextReadsBackToTheSameDouble) {
    for (double value : {0.1, -2.0 / 3.0, 1e-5, 123456.789e10, 4.9e-324, 1e300, -9.999e-5}) {
        const std::optional<double> back = parse_entry_text(shortest_text(value));
        ASSERT_TRUE(back) << value;
        EXPECT_EQ(*back, value);
    }
}

}  // namespace
}  // namespace calc
