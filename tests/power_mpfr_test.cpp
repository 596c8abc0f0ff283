// The engine's power (power.h) against MPFR's (mpfr_power.h): the same bits
// for every power, and each of its steps checked on its own.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "mpfr_power.h"
#include "power/steps.h"
#include "power.h"
#include "power_cases.h"
#include "power_comparison.h"

namespace calc {
namespace {

using power_cases::Case;
using power_cases::Kind;
using power_cases::same_bits;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double dbl_max = std::numeric_limits<double>::max();
constexpr double smallest = std::numeric_limits<double>::denorm_min();

std::string show(double x, double y) {
    char text[96];
    std::snprintf(text, sizeof text, "%a ^ %a", x, y);
    return text;
}

std::string show(std::optional<double> v) {
    if (!v) return "nothing";
    char text[48];
    std::snprintf(text, sizeof text, "%a", *v);
    return text;
}

TEST(PowerAgainstMpfr, HardAndSpecialPowersAsMpfrGivesThem) {
    for (const auto& row : power_cases::named_powers) {
        const double expected = mpfr_power(row.x, row.y);
        const double own = power(row.x, row.y);
        EXPECT_TRUE(same_bits(own, expected))
            << row.what << ": " << show(row.x, row.y) << " = " << show(own) << ", MPFR " << show(expected);
        // None gets past the 256-bit step to its fallback (power.cpp).
        if (power_cases::reaches_steps(row.x, row.y)) {
            EXPECT_NE(power_steps::settle(std::fabs(row.x), row.y).step, power_steps::Step::middle_of_256)
                << row.what << ": " << show(row.x, row.y) << " reaches the fallback";
        }
    }
}

// Which step settles a power first (power.cpp): the steps before it
// leave it, it gives MPFR's double.
TEST(PowerAgainstMpfr, EachStepSettlesThePowersMeantForIt) {
    enum Step { fast, exact, accurate_128, accurate_256 };
    const struct {
        double x;
        double y;
        Step step;
    } rows[] = {
        {1.12, 342, fast},
        {1.005, -360, fast},
        {10, -310, fast},
        {3, 34, exact},
        {25, 11.5, exact},
        {0.5, 1075, exact},
        {0x1.8p-214, 5, exact},
        {0x1.8000000000005p+0, 2, accurate_128},
        {0x1.8000000000011p+0, 2, accurate_128},
        {0x1.8000000000001p+0, 2, accurate_256},
        {0x1.8000000000003p+0, 2, accurate_256},
        {0x1.0000000000001p+106, 0.5, accurate_256},
        {1 - 0x1p-53, -(1 - 0x1p-53), accurate_256},
    };
    for (const auto& row : rows) {
        const std::optional<double> by_step[] = {
            power_steps::fast(row.x, row.y),
            power_steps::exact(row.x, row.y),
            power_steps::accurate(row.x, row.y, 2),
            power_steps::accurate(row.x, row.y, 4),
        };
        for (int step = fast; step < row.step; ++step) {
            EXPECT_FALSE(by_step[step]) << show(row.x, row.y) << ": step " << step << " gives "
                                        << show(by_step[step]) << ", yet should leave it to step " << row.step;
        }
        const double expected = mpfr_power(row.x, row.y);
        EXPECT_TRUE(by_step[row.step] && same_bits(*by_step[row.step], expected))
            << show(row.x, row.y) << ": step " << row.step << " gives " << show(by_step[row.step]) << ", MPFR "
            << show(expected);
    }
}

// The rounding every step ends with, on exact values v 2^e.
TEST(PowerAgainstMpfr, RoundsExactValuesAsIeee754Does) {
    const struct {
        std::uint64_t v;
        int e;
        double expected;
        const char* what;
    } rows[] = {
        {(uint64_t{1} << 53) + 1, 0, 0x1p53, "halfway, to the even below"},
        {(uint64_t{1} << 53) + 3, 0, 0x1p53 + 4, "halfway, to the even above"},
        {(uint64_t{1} << 52) + 3, -2, 0x1p50 + 0.75, "exact"},
        {(uint64_t{1} << 54) + 5, 0, 0x1p54 + 4, "a quarter above: down"},
        {(uint64_t{1} << 54) + 7, 0, 0x1p54 + 8, "three quarters above: up"},
        {(uint64_t{1} << 54) - 1, 970, inf, "halfway between the largest double and 2^1024: infinity"},
        {(uint64_t{1} << 55) - 3, 969, dbl_max, "a quarter unit above the largest double"},
        {1, 1024, inf, "2^1024"},
        {1, 1023, 0x1p1023, "2^1023"},
        {1, -1075, 0.0, "half the smallest subnormal: to even, zero"},
        {3, -1076, smallest, "three quarters of it"},
        {3, -1075, 2 * smallest, "one and a half: to even"},
        {5, -1075, 2 * smallest, "two and a half: to even"},
        {1, -1076, 0.0, "a quarter of it"},
        {(uint64_t{1} << 53) - 1, -1075, 0x1p-1022, "halfway below the smallest normal: up to it"},
        {(uint64_t{1} << 53) - 3, -1075, 0x0.ffffffffffffep-1022, "halfway lower: to even"},
        {(uint64_t{1} << 53) + 1, -1075, 0x1p-1022, "just above the smallest normal, halfway"},
        {1, -2000, 0.0, "far below"},
        {1, 2000, inf, "far above"},
    };
    for (const auto& row : rows) {
        const power_steps::WideEnclosure point{{row.v, 0, 0, 0}, {row.v, 0, 0, 0}, row.e};
        const std::optional<double> rounded = power_steps::decide(point);
        EXPECT_TRUE(rounded && same_bits(*rounded, row.expected))
            << row.what << ": " << row.v << " 2^" << row.e << " gives " << show(rounded) << ", not "
            << show(row.expected);
    }
    // The fast step's double-double ends, hi + lo times 2^e.
    const struct {
        power_steps::DoubleDouble v;
        int e;
        double expected;
        const char* what;
    } pairs[] = {
        {{1, 0x1p-53}, 0, 1, "halfway, to the even below"},
        {{1, 0x1p-53 + 0x1p-105}, 0, 1 + 0x1p-52, "just past halfway: up"},
        {{1 + 0x1p-52, -0x1p-53}, -1021, 0x1p-1021, "halfway, to the even below, near the subnormals"},
        {{2, -0x1p-53}, 1022, 0x1p1023, "halfway below 2, to the even above, near overflow"},
        // Past those exponents, as whole numbers: a subnormal rounds once.
        {{1.5, 0}, -1074, 0x1p-1073, "halfway between subnormals, to the even above"},
        {{1.5, -0x1p-60}, -1074, 0x1p-1074, "just below halfway between subnormals: down"},
        {{1 + 0x3p-52, -0x1p-60}, -1023, 0x1p-1023 + 0x1p-1074,
         "just below halfway between subnormals, where rounding hi + lo first would round up"},
        {{2, -0x1p-53}, 1023, inf, "halfway between the largest double and 2^1024: infinity"},
        {{2, -0x1p-52}, 1023, 0x1.fffffffffffffp+1023, "the largest double"},
    };
    for (const auto& row : pairs) {
        const power_steps::DoubleDoubleEnclosure point{row.v, row.v, row.e};
        const std::optional<double> rounded = power_steps::decide(point);
        EXPECT_TRUE(rounded && same_bits(*rounded, row.expected))
            << row.what << ": (" << show(row.v.hi) << " + " << show(row.v.lo) << ") 2^" << row.e << " gives "
            << show(rounded) << ", not " << show(row.expected);
    }
    // Where the two ends round apart, there is no decision.
    const power_steps::WideEnclosure across{{(uint64_t{1} << 53) + 0, 0, 0, 0}, {(uint64_t{1} << 53) + 2, 0, 0, 0}, 0};
    EXPECT_FALSE(power_steps::decide(across));
    const power_steps::DoubleDoubleEnclosure pair_across{{1, 0x1p-53 - 0x1p-106}, {1, 0x1p-53 + 0x1p-105}, 0};
    EXPECT_FALSE(power_steps::decide(pair_across));
}

// The fast step's double-doubles, which the engine works out from its
// 255-bit constants: for every row, hi the double nearest to the exact
// value and lo the double nearest to what is left, as MPFR rounds them
// from 1,200 bits.
class NearestDoubleDouble {
public:
    NearestDoubleDouble() { mpfr_inits2(1200, value_, rest_, static_cast<mpfr_ptr>(nullptr)); }
    ~NearestDoubleDouble() { mpfr_clears(value_, rest_, static_cast<mpfr_ptr>(nullptr)); }
    NearestDoubleDouble(const NearestDoubleDouble&) = delete;
    NearestDoubleDouble& operator=(const NearestDoubleDouble&) = delete;

    mpfr_ptr value() { return value_; }

    // value() as hi + lo, and whether own is that, bit for bit.
    testing::AssertionResult same_as(power_steps::DoubleDouble own) {
        const double hi = mpfr_get_d(value_, MPFR_RNDN);
        mpfr_sub_d(rest_, value_, hi, MPFR_RNDN);  // exact at 1,200 bits
        const double lo = mpfr_get_d(rest_, MPFR_RNDN);
        if (same_bits(own.hi, hi) && same_bits(own.lo, lo)) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "{" << show(own.hi) << ", " << show(own.lo) << "}, MPFR {" << show(hi)
                                           << ", " << show(lo) << "}";
    }

private:
    mpfr_t value_;
    mpfr_t rest_;
};

TEST(PowerAgainstMpfr, FastStepTablesAreTheNearestDoubleDoubles) {
    NearestDoubleDouble nearest;
    MPFR_DECL_INIT(reciprocal, 26);
    for (int row = 0; row <= 512; ++row) {
        // r = 1/(1 + row/512) to 26 bits; log2(1/r) = -log2 r, +0 for r = 1.
        mpfr_set_ui(reciprocal, 512, MPFR_RNDN);
        mpfr_div_ui(reciprocal, reciprocal, 512 + static_cast<unsigned>(row), MPFR_RNDN);
        mpfr_log2(nearest.value(), reciprocal, MPFR_RNDN);
        mpfr_neg(nearest.value(), nearest.value(), MPFR_RNDN);
        if (mpfr_zero_p(nearest.value())) mpfr_set_zero(nearest.value(), 1);
        EXPECT_TRUE(nearest.same_as(power_steps::log2_of_reciprocal(row))) << "log2(1/r), row " << row;
    }
    for (int j = 0; j < 64; ++j) {
        mpfr_set_si_2exp(nearest.value(), j, -6, MPFR_RNDN);
        mpfr_exp2(nearest.value(), nearest.value(), MPFR_RNDN);
        EXPECT_TRUE(nearest.same_as(power_steps::exp2_of_64ths(j))) << "2^(" << j << "/64)";
    }
}

// Seeded comparisons of whole kinds of powers, bit for bit. Under the
// sanitizers, which look for faults in memory and arithmetic rather than
// for wrong digits, a fifth of the powers, as the build is several times
// slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr long sanitized_share = 5;
#else
constexpr long sanitized_share = 1;
#endif

struct KindRun {
    Kind kind;
    long cases;
};

void PrintTo(const KindRun& run, std::ostream* out) {
    *out << power_cases::name(run.kind) << ", " << run.cases / sanitized_share << " powers";
}

class PowerAgreesWithMpfr : public testing::TestWithParam<KindRun> {};

TEST_P(PowerAgreesWithMpfr, OnEverySeededPower) {
    const KindRun run = GetParam();
    const power_cases::Tally tally = power_cases::compare(run.kind, 20261216, run.cases / sanitized_share);
    for (const Case& c : tally.first_differences) {
        ADD_FAILURE() << show(c.x, c.y) << " = " << show(power(c.x, c.y)) << ", MPFR "
                      << show(mpfr_power(c.x, c.y));
    }
    EXPECT_EQ(tally.differences, 0);
    EXPECT_EQ(tally.fallback, 0) << "powers that get past the 256-bit step to its fallback";
    std::cout << power_cases::name(run.kind) << ": " << tally.compared << " powers compared, " << tally.differences
              << " differing; " << tally.computed << " past the special values, of which the exact step settled "
              << tally.exact_step << ", the 128-bit step " << tally.accurate_128 << ", the 256-bit step "
              << tally.accurate_256 << ", the fallback " << tally.fallback << "; the C library's pow misses "
              << tally.c_library_misses << "\n";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PowerAgreesWithMpfr,
                         testing::Values(KindRun{Kind::loans, 1'500'000}, KindRun{Kind::whole_range, 800'000},
                                         KindRun{Kind::edges, 400'000}, KindRun{Kind::exact, 400'000},
                                         KindRun{Kind::midpoints, 200'000}, KindRun{Kind::hard, 200'000}),
                         [](const testing::TestParamInfo<KindRun>& info) {
                             std::string text(power_cases::name(info.param.kind));
                             for (char& c : text) {
                                 if (c == ' ') c = '_';
                             }
                             return text;
                         });

// Loans as typed, 0,0001 % to 30 % over a whole n up to 480 or an n with
// two decimals up to 600, where the C library's pow is one unit off the
// correctly rounded power.
TEST(PowerAgainstMpfr, LoansWhereTheCLibraryIsOneUnitOff) {
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<int> rate_digits(1, 300000);
    std::uniform_int_distribution<int> whole_n(1, 480);
    std::uniform_int_distribution<int> hundredths_n(1, 60000);
    int found = 0;
    int differences = 0;
    for (int k = 0; k < 300'000; ++k) {
        const double x = 1.0 + (rate_digits(random) / 10000.0) / 100.0;
        const double y = k % 3 == 0 ? hundredths_n(random) / 100.0 : whole_n(random);
        volatile double vx = x;
        const double c_library = std::pow(vx, y);
        const double expected = mpfr_power(x, y);
        const auto unit_apart = std::bit_cast<std::int64_t>(c_library) - std::bit_cast<std::int64_t>(expected);
        if (unit_apart != 1 && unit_apart != -1) continue;
        ++found;
        const double own = power(x, y);
        if (!same_bits(own, expected) && ++differences <= 5) {
            ADD_FAILURE() << show(x, y) << " = " << show(own) << ", MPFR " << show(expected);
        }
    }
    EXPECT_EQ(differences, 0);
    std::cout << "the C library's pow is one unit off on " << found << " of 300000 loans; the engine's power differs on "
              << differences << " of them\n";
}

// The exact step finds every power exactly halfway between two doubles,
// and gives MPFR's double wherever it settles a power.
TEST(PowerAgainstMpfr, ExactStepFindsEveryMidpoint) {
    for (const Kind kind : {Kind::midpoints, Kind::exact, Kind::loans, Kind::hard}) {
        power_cases::Generator generator(kind, 20261218);
        int settled = 0;
        int tried = 0;
        for (int k = 0; k < 50'000; ++k) {
            const Case c = generator.next();
            if (!power_cases::reaches_steps(c.x, c.y)) continue;
            ++tried;
            const std::optional<double> exact = power_steps::exact(std::fabs(c.x), c.y);
            if (kind == Kind::midpoints) {
                EXPECT_TRUE(exact) << show(c.x, c.y) << " is halfway, yet the exact step leaves it";
            }
            if (!exact) continue;
            ++settled;
            const double expected = std::fabs(mpfr_power(c.x, c.y));
            EXPECT_TRUE(same_bits(*exact, expected))
                << show(c.x, c.y) << ": exact step " << show(exact) << ", MPFR " << show(expected);
        }
        std::cout << power_cases::name(kind) << ": the exact step settled " << settled << " of " << tried << "\n";
    }
}

// The 128- and 256-bit steps alone, on powers the exact step leaves: the
// same double as MPFR wherever they settle it, and the 256-bit step settles
// every one.
TEST(PowerAgainstMpfr, AccurateStepsAloneAgreeWithMpfr) {
    for (const Kind kind : power_cases::kinds) {
        power_cases::Generator generator(kind, 20261219);
        int tried = 0;
        int settled_128 = 0;
        for (int k = 0; k < 30'000; ++k) {
            const Case c = generator.next();
            const double magnitude = std::fabs(c.x);
            if (!power_cases::reaches_steps(c.x, c.y) || power_steps::exact(magnitude, c.y)) continue;
            ++tried;
            const double expected = std::fabs(mpfr_power(c.x, c.y));
            const std::optional<double> by_128 = power_steps::accurate(magnitude, c.y, 2);
            if (by_128) {
                ++settled_128;
                EXPECT_TRUE(same_bits(*by_128, expected))
                    << show(c.x, c.y) << ": 128-bit step " << show(by_128) << ", MPFR " << show(expected);
            }
            const std::optional<double> by_256 = power_steps::accurate(magnitude, c.y, 4);
            EXPECT_TRUE(by_256 && same_bits(*by_256, expected))
                << show(c.x, c.y) << ": 256-bit step " << show(by_256) << ", MPFR " << show(expected);
        }
        std::cout << power_cases::name(kind) << ": " << tried << " powers, the 128-bit step settled " << settled_128
                  << "\n";
    }
}

// How much of its margin each step's enclosure uses: the distance from its
// middle to the exact power, worked out by MPFR at 1,200 bits (every power
// of two doubles that neither overflows nor underflows by far is exact
// there to far more bits than any step keeps), over its half width. Above
// 1, the enclosure misses the power.
class MarginUsed {
public:
    MarginUsed() { mpfr_inits2(1200, value_, low_, high_, x_, y_, static_cast<mpfr_ptr>(nullptr)); }
    ~MarginUsed() { mpfr_clears(value_, low_, high_, x_, y_, static_cast<mpfr_ptr>(nullptr)); }
    MarginUsed(const MarginUsed&) = delete;
    MarginUsed& operator=(const MarginUsed&) = delete;

    template <class End>
    double of(double x, double y, const power_steps::Enclosure<End>& enclosure) {
        mpfr_set_d(x_, x, MPFR_RNDN);
        mpfr_set_d(y_, y, MPFR_RNDN);
        mpfr_pow(value_, x_, y_, MPFR_RNDN);
        mpfr_div_2si(value_, value_, enclosure.exponent, MPFR_RNDN);
        set(low_, enclosure.low);
        set(high_, enclosure.high);
        // |2 x^y - low - high| / (high - low), all exact at 1,200 bits.
        mpfr_mul_2ui(value_, value_, 1, MPFR_RNDN);
        mpfr_sub(value_, value_, low_, MPFR_RNDN);
        mpfr_sub(value_, value_, high_, MPFR_RNDN);
        mpfr_abs(value_, value_, MPFR_RNDN);
        mpfr_sub(high_, high_, low_, MPFR_RNDN);
        mpfr_div(value_, value_, high_, MPFR_RNDN);
        return mpfr_get_d(value_, MPFR_RNDU);
    }

private:
    static void set(mpfr_ptr to, const std::array<std::uint64_t, 4>& limbs) {
        mpfr_set_ui(to, 0, MPFR_RNDN);
        for (int i = 3; i >= 0; --i) {
            mpfr_mul_2ui(to, to, 64, MPFR_RNDN);
            mpfr_add_d(to, to, static_cast<double>(limbs[i] >> 32) * 0x1p32, MPFR_RNDN);
            mpfr_add_d(to, to, static_cast<double>(limbs[i] & 0xffffffff), MPFR_RNDN);
        }
    }

    // hi + lo spans less than 1,200 bits: the lowest bit of a double is no
    // lower than 2^-1074, and hi is below 4.
    static void set(mpfr_ptr to, power_steps::DoubleDouble v) {
        mpfr_set_d(to, v.hi, MPFR_RNDN);
        mpfr_add_d(to, to, v.lo, MPFR_RNDN);
    }

    mpfr_t value_;
    mpfr_t low_;
    mpfr_t high_;
    mpfr_t x_;
    mpfr_t y_;
};

// Where the error bounds are largest: bases at the edges of the first rows
// of the table that do not cancel (just above 1 + 2^-10, just below
// 1 - 2^-11), to powers with |y log2 x| near 1,000 (the fast step's
// largest) and 4,000 (the accurate step's); and the powers that a search
// of millions there found to use the most of their step's margin (13.4 %
// of the fast step's, 1.5 % of the 128-bit step's).
std::vector<Case> where_bounds_are_largest() {
    std::vector<Case> cases = {{0x1.00406305f7641p+0, 0x1.398830afd800dp+19},
                               {0x1.ffbffed1f49bfp-1, 0x1.736985a42ebafp+20}};
    for (int k = 0; k < 100; ++k) {
        for (const double x : {1 + 0x1p-10 + k * 0x1p-52, 1 - 0x1p-11 - k * 0x1p-53}) {
            for (const double t : {1000.0, -1000.0, 4000.0, -4000.0}) cases.push_back({x, t / std::log2(x)});
        }
    }
    return cases;
}

// Each step's enclosure holds the exact power, and uses no more of its
// margin than its derived error bound allows: the fast step less than
// 47 % (power/fast_step.cpp), the 128- and 256-bit steps less than 19 %
// (power/accurate_step.cpp). A larger share means an error the derivation
// has not counted.
TEST(PowerAgainstMpfr, EnclosuresUseNoMoreOfTheirMarginThanTheirBoundsAllow) {
    const char* const step_names[] = {"fast", "128-bit", "256-bit"};
    constexpr double derived_share[] = {0.47, 0.19, 0.19};
    double most_used[] = {0.0, 0.0, 0.0};
    MarginUsed margin_used;
    int checked = 0;
    const auto check = [&](const Case& c) {
        if (!power_cases::reaches_steps(c.x, c.y)) return;
        const double x = std::fabs(c.x);
        const auto measure = [&](int step, const auto& enclosure) {
            ++checked;
            const double used = margin_used.of(x, c.y, enclosure);
            most_used[step] = std::max(most_used[step], used);
            EXPECT_LT(used, derived_share[step])
                << show(x, c.y) << ": the " << step_names[step] << " step uses " << used << " of its margin"
                << (used > 1 ? ", and misses the exact power" : "");
        };
        if (const auto fast = power_steps::fast_enclosure(x, c.y)) measure(0, *fast);
        if (const auto by_128 = power_steps::accurate_enclosure(x, c.y, 2)) measure(1, *by_128);
        if (const auto by_256 = power_steps::accurate_enclosure(x, c.y, 4)) measure(2, *by_256);
    };
    for (const Kind kind : power_cases::kinds) {
        power_cases::Generator generator(kind, 20261220);
        for (int k = 0; k < 8'000; ++k) check(generator.next());
    }
    for (const auto& row : power_cases::named_powers) check({row.x, row.y});
    for (const Case& c : where_bounds_are_largest()) check(c);
    std::cout << checked << " enclosures checked; the most of its margin used: fast step " << most_used[0]
              << ", 128-bit step " << most_used[1] << ", 256-bit step " << most_used[2] << "\n";
}

// The fast step's ends are what their rounding takes (enclosure.h): hi
// from 1/2 up to 4, |lo| below 2^-51 and, unless zero, at least 2^-138.
// A lo beyond 2^-51 would also have rounded m.lo -+ margin by more than
// the margin's spare (fast_step.cpp).
TEST(PowerAgainstMpfr, FastStepEndsAreAsTheirRoundingTakesThem) {
    const auto fits = [](const power_steps::DoubleDouble& end) {
        const double lo = std::fabs(end.lo);
        return end.hi >= 0.5 && end.hi < 4 && lo < 0x1p-51 && (lo == 0 || lo >= 0x1p-138);
    };
    const auto check = [&](const Case& c) {
        if (!power_cases::reaches_steps(c.x, c.y)) return;
        const auto fast = power_steps::fast_enclosure(std::fabs(c.x), c.y);
        if (!fast) return;
        EXPECT_TRUE(fits(fast->low) && fits(fast->high))
            << show(std::fabs(c.x), c.y) << ": ends " << show(fast->low.hi) << " + " << show(fast->low.lo) << " and "
            << show(fast->high.hi) << " + " << show(fast->high.lo);
    };
    for (const Kind kind : power_cases::kinds) {
        power_cases::Generator generator(kind, 20270104);
        for (int k = 0; k < 8'000; ++k) check(generator.next());
    }
    for (const auto& row : power_cases::named_powers) check({row.x, row.y});
}

}  // namespace
}  // namespace calc
