// The compound factor's power on hand-written tables: powers whose
// correctly rounded value a C library misses, the edges of the double
// range and the special values, each with the double it must give. The
// power against MPFR, on millions of powers, is power_mpfr_test.cpp.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "power.h"
#include "solver.h"

namespace calc {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double dbl_max = std::numeric_limits<double>::max();

bool same_bits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(Power, CasesWhereACLibraryIsOneUnitOff) {
    // Loan powers (growth 1 + rate/100, whole n) whose correctly rounded
    // value glibc's pow misses by one unit in the last place.
    const struct {
        double growth;
        double n;
        double expected;
    } cases[] = {
        {1.12, 342, 0x1.e33ae647bf66fp+55},
        {0x1.06d5cfaacd9e8p+0, 247, 0x1.4f5fd46176e79p+9},  // 2,67 %
        {0x1.0ab9f559b3d08p+0, 306, 0x1.164555001ec61p+18},  // 4,19 %
        {0x1.156d5cfaacd9ep+0, 438, 0x1.bb8568ea80b8ap+50},  // 8,37 %
        {0x1.1c3c9eecbfb16p+0, 20, 0x1.036461d19e8f9p+3},    // 11,03 %
        {0x1.29db22d0e5604p+0, 375, 0x1.e6a33abdd9863p+81},  // 16,35 %
        {0x1.31a36e2eb1c43p+0, 399, 0x1.030e4978ceeap+102},  // 19,39 %
        {0x1.396bb98c7e282p+0, 180, 0x1.77662430cecdbp+52},  // 22,43 %
        {0x1.4aee631f8a09p+0, 319, 0x1.1cc31fd9368a9p+118},  // 29,27 %
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(same_bits(power(c.growth, c.n), c.expected))
            << std::hexfloat << c.growth << "^" << c.n << " = " << power(c.growth, c.n)
            << ", not " << c.expected;
    }
}

TEST(Power, EdgesOfTheDoubleRange) {
    const double smallest = std::numeric_limits<double>::denorm_min();
    const struct {
        const char* what;
        double x;
        double y;
        double expected;
    } cases[] = {
        {"exact, just below overflow", 0x1.fffffffffffffp+511, 2, 0x1.ffffffffffffep+1023},
        {"above the largest double, rounds down to it", 0x1.84b28d7ca3e97p+1, 639, dbl_max},
        {"within half a unit of 2^1024, rounds up to infinity", 0x1.05255be1fd646p+0, 35664, inf},
        {"2^1024", 2, 1024, inf},
        {"the smallest subnormal", 0.5, 1074, smallest},
        {"exactly half the smallest subnormal, a tie to +0", 0.5, 1075, 0.0},
        {"just over half the smallest subnormal", 0.5, 1074.9, smallest},
        {"a subnormal with few bits", 3, -670, 0x0.00000000010dbp-1022},
        {"a subnormal", 10, -310, 0x0.012688b70e62bp-1022},
        {"negative growth, odd n", -1.1, 343, -0x1.1ec300285e59dp+47},
        {"negative growth, even n", -1.1, 344, 0x1.3b7019c60162dp+47},
        {"negative growth, exact", -1.5, 3, -3.375},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(same_bits(power(c.x, c.y), c.expected))
            << c.what << ": " << std::hexfloat << power(c.x, c.y) << ", not " << c.expected;
    }
    // Where the power becomes an infinity, the compound factor fails.
    EXPECT_EQ(compound_factor(0x1.84b28d7ca3e97p+1, 639.0), dbl_max);
    EXPECT_FALSE(compound_factor(0x1.05255be1fd646p+0, 35664.0).has_value());
}

TEST(Power, SpecialValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double x;
        double y;
        double expected;
    } cases[] = {
        {nan, 0.0, 1.0},  {nan, -0.0, 1.0}, {1.0, nan, 1.0},   {1.0, inf, 1.0},
        {-1.0, inf, 1.0}, {0.0, -inf, inf}, {0.0, -1.0, inf},  {0.0, 12.0, 0.0},
        {1.5, inf, inf},  {0.5, inf, 0.0},  {1.5, -inf, 0.0},  {0.5, -inf, inf},
        {inf, 2.0, inf},  {inf, -2.0, 0.0}, {-inf, 3.0, -inf}, {-inf, 2.0, inf},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(same_bits(power(c.x, c.y), c.expected)) << c.x << "^" << c.y;
    }
    EXPECT_TRUE(std::isnan(power(-2.0, 0.5)));
    EXPECT_TRUE(std::isnan(power(nan, 2.0)));
    EXPECT_TRUE(std::isnan(power(2.0, nan)));
}

}  // namespace
}  // namespace calc
