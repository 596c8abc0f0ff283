#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "display_text.h"

namespace calc {
namespace {

struct Case {
    double value;
    int decimals;
    const char* text;
};

TEST(DisplayText, RoundsTheExactValueTiesToEvenWithBrazilianMarks) {
    const Case cases[] = {
        {0.0, 2, "0,00"},
        {1234.5, 2, "1.234,50"},
        {-1234567.891, 2, "-1.234.567,89"},
        {999.0, 2, "999,00"},
        {1000.0, 2, "1.000,00"},
        {2.675, 2, "2,67"},     // held slightly below 2.675
        {1.005, 2, "1,00"},
        {1234.565, 2, "1.234,57"},  // held slightly above
        {999.995, 2, "1.000,00"},   // the carry adds a group
        {0.125, 2, "0,12"},         // exact ties go to the even digit
        {0.375, 2, "0,38"},
        {0.025, 2, "0,03"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {1234.5, 0, "1.234"},
        {999999.5, 0, "1.000.000"},
        {-0.0, 2, "-0,00"},
        {-0.004, 2, "-0,00"},
        {-0.005, 2, "-0,01"},
        {-0.4, 0, "-0"},
        {1.0 / 3.0, 9, "0,333333333"},
        {2.0 / 3.0, 9, "0,666666667"},
        {12.0, 9, "12,000000000"},
        {12.0, 4, "12,0000"},
        {1e23, 2, "99.999.999.999.999.991.611.392,00"},
        {9007199254740994.0, 0, "9.007.199.254.740.994"},
        {5e-324, 9, "0,000000000"},
        {100.0, 0, "100"},
        {std::numeric_limits<double>::infinity(), 2, "inf"},
        {-std::numeric_limits<double>::infinity(), 0, "-inf"},
        {std::nan(""), 9, "nan"},
        {-std::nan(""), 2, "nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(display_text(c.value, c.decimals), c.text) << c.value << " at " << c.decimals;
    }
}

TEST(DisplayText, WritesEveryDigitOfTheLargestNumberWhole) {
    const std::string text = display_text(-std::numeric_limits<double>::max(), 9);
    EXPECT_EQ(text.size(), 422u);
    EXPECT_EQ(text.substr(0, 12), "-179.769.313");
    EXPECT_TRUE(text.ends_with("124.858.368,000000000")) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '.'), 102);
}

}  // namespace
}  // namespace calc
