// Seeded kinds of powers on which the engine's own power is compared with
// MPFR's (tests/power_mpfr_test.cpp, and power-compare for longer runs),
// and the named powers worth checking on their own. Each kind gives as
// many cases as asked, the same ones for the same seed.
#pragma once

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string_view>
#include <system_error>

namespace calc::power_cases {

__extension__ typedef unsigned __int128 uint128;

struct Case {
    double x;
    double y;
};

enum class Kind {
    loans,        // the solver's compound factors, as typed
    whole_range,  // any base, results over every binade, and random bits
    edges,        // results near overflow, through the subnormals, near zero
    exact,        // whole powers, roots of exact powers, powers of two, special bases
    midpoints,    // results exactly halfway between two doubles
    hard,         // results within 2^-60 or much less of such a halfway point
};

inline constexpr Kind kinds[] = {Kind::loans, Kind::whole_range, Kind::edges,
                                 Kind::exact, Kind::midpoints,   Kind::hard};

// A count of cases or a seed as the tools take them on their command
// line: a whole number above zero, and nothing else.
inline bool read_count(std::string_view text, long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value > 0;
}

inline std::string_view name(Kind kind) {
    switch (kind) {
        case Kind::loans: return "loans";
        case Kind::whole_range: return "whole range";
        case Kind::edges: return "edges";
        case Kind::exact: return "exact";
        case Kind::midpoints: return "midpoints";
        case Kind::hard: return "near midpoints";
    }
    return "?";
}

// Powers worth naming: the loans whose correctly rounded power a C
// library's pow misses, the edges of the double range, powers exactly
// halfway between two doubles or within a hair of one, and the special
// values, each with what it is.
struct NamedPower {
    double x;
    double y;
    const char* what;
};

inline constexpr double inf = std::numeric_limits<double>::infinity();
inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double dbl_max = std::numeric_limits<double>::max();

inline constexpr NamedPower named_powers[] = {
    // Loans whose correctly rounded power glibc's pow misses by a unit.
    {1.12, 342, "12 %, 342 periods"},
    {0x1.06d5cfaacd9e8p+0, 247, "2,67 %"},
    {0x1.0ab9f559b3d08p+0, 306, "4,19 %"},
    {0x1.156d5cfaacd9ep+0, 438, "8,37 %"},
    {0x1.1c3c9eecbfb16p+0, 20, "11,03 %"},
    {0x1.29db22d0e5604p+0, 375, "16,35 %"},
    {0x1.31a36e2eb1c43p+0, 399, "19,39 %"},
    {0x1.396bb98c7e282p+0, 180, "22,43 %"},
    {0x1.4aee631f8a09p+0, 319, "29,27 %"},
    {1.005, -360, "a 30-year monthly discount"},
    // The edges of the double range.
    {0x1.fffffffffffffp+511, 2, "exact, just below overflow"},
    {0x1.84b28d7ca3e97p+1, 639, "above the largest double, rounds down to it"},
    {0x1.05255be1fd646p+0, 35664, "within half a unit of 2^1024, rounds up to infinity"},
    {2, 1024, "2^1024"},
    {2, 1023, "2^1023"},
    {0.5, 1074, "the smallest subnormal"},
    {2, -1074, "the smallest subnormal, from 2"},
    {0.5, 1074.9, "just over half the smallest subnormal"},
    {0.5, 1075.1, "just under half the smallest subnormal"},
    {3, -670, "a subnormal with few bits"},
    {10, -310, "a subnormal"},
    {0x1p-1022, 1, "the smallest normal"},
    {0x0.fffffffffffffp-1022, 1, "the largest subnormal"},
    {0x1p-1074, 0.5, "root of the smallest subnormal"},
    {dbl_max, 0.5, "root of the largest double"},
    {dbl_max, -1, "reciprocal of the largest double, a subnormal"},
    {0x1p-1074, -1, "reciprocal of the smallest subnormal, infinity"},
    {-1.1, 343, "negative growth, odd n"},
    {-1.1, 344, "negative growth, even n"},
    {-1.5, 3, "negative growth, exact"},
    {-0.5, 1075, "negative, half the smallest subnormal: -0"},
    {-2, 1025, "negative, overflows: -infinity"},
    {1 + 0x1p-52, 0x1p62, "the base nearest 1 above, to a huge power"},
    {1 - 0x1p-53, 0x1p63, "the base nearest 1 below, to a huge power"},
    {1 + 0x1p-52, -0x1p63, "its reciprocal"},
    {1 + 0x1p-52, 0x1p53, "the base nearest 1 above to 2^53: e^2, no shortcut"},
    {1 - 0x1p-53, 0x1p53, "the base nearest 1 below to 2^53: 1/e"},
    {1 + 0x1p-52, 0x1p61, "to 2^61: e^512, still finite"},
    {1 - 0x1p-53, 0x1p62, "to 2^62: e^-512, still above zero"},
    {1 + 0x1p-52, 0x1p64, "so huge a power that it overflows whatever the base"},
    {0.5, 0x1p64, "and underflows"},
    {0x1p-1074, 0x1p-1074, "a subnormal to a subnormal power"},
    {dbl_max, 0x1p-1074, "the largest double to the smallest power"},
    // Exactly halfway between two doubles: ties to even.
    {3, 34, "3^34, 54 bits"},
    {25, 11.5, "5^23, 54 bits, a root"},
    {0x1.9p+10, 5.75, "5^23 again, a fourth root"},
    {0.5, 1075, "exactly half the smallest subnormal"},
    {0.25, 537.5, "the same, a root"},
    {0x1.8p-214, 5, "243 halves of the smallest subnormal"},
    {0x1.2p-427, 2.5, "the same, a root"},
    {-0x1.8p-214, 5, "its negative"},
    // Within 2^-100 or less of such a point.
    {0x1.8000000000001p+0, 2, "(1.5 + 2^-52)^2, 2^-106 above a halfway point"},
    {0x1.8000000000003p+0, 2, "(1.5 + 3 2^-52)^2"},
    {0x1.8000000000005p+0, 2, "(1.5 + 5 2^-52)^2"},
    {0x1.0000000000001p+106, 0.5, "the root of (2^52 + 1) 2^54, 2^-107 below 2^53 + 1"},
    {0x1.0000000000003p-2, 0.5, "the root of (2^52 + 3) 2^-54"},
    {1 - 0x1p-53, -(1 - 0x1p-53), "(1 - 2^-53)^-(1 - 2^-53), 2^-160 below 1 + 2^-53: the nearest known"},
    // Where the fast step's own error comes nearest to its bound (bases
    // just above 1 + 2^-10), and the power a hair from halfway.
    {0x1.00450560846b5p+0, 0x1.370ed6e0193f9p+19, "0,105 % over 637 046,71 periods, near 2^967"},
    // A square's root times the root of an odd power of two: no exact power.
    {0x1.eb4c2f59c8p+1022, 0.5, "the root of a square times 2^1023"},
    // Special values, as IEEE 754's pow.
    {nan, 0.0, "x^0"},
    {nan, -0.0, "x^-0"},
    {1.0, nan, "1^y"},
    {1.0, inf, "1^inf"},
    {-1.0, inf, "(-1)^inf"},
    {-1.0, -inf, "(-1)^-inf"},
    {-1.0, 0x1p53 + 2, "(-1)^even"},
    {-1.0, 0x1p53 - 1, "(-1)^odd"},
    {-1.0, 0.5, "(-1)^0.5"},
    {0.0, -inf, "0^-inf"},
    {-0.0, -inf, "-0^-inf"},
    {0.0, -1.0, "0^-1"},
    {-0.0, -1.0, "-0^-1"},
    {-0.0, -2.0, "-0^-2"},
    {-0.0, -0.5, "-0^-0.5"},
    {0.0, 12.0, "0^12"},
    {-0.0, 3.0, "-0^3"},
    {-0.0, 4.0, "-0^4"},
    {-0.0, 0.5, "-0^0.5"},
    {-0.0, inf, "-0^inf"},
    {1.5, inf, "1.5^inf"},
    {0.5, inf, "0.5^inf"},
    {1.5, -inf, "1.5^-inf"},
    {0.5, -inf, "0.5^-inf"},
    {-1.5, inf, "-1.5^inf"},
    {-0.5, -inf, "-0.5^-inf"},
    {inf, 2.0, "inf^2"},
    {inf, -2.0, "inf^-2"},
    {inf, 0.5, "inf^0.5"},
    {-inf, 3.0, "-inf^3"},
    {-inf, 2.0, "-inf^2"},
    {-inf, -3.0, "-inf^-3"},
    {-inf, -2.0, "-inf^-2"},
    {-inf, 0.5, "-inf^0.5"},
    {-inf, -0.5, "-inf^-0.5"},
    {-2.0, 0.5, "a negative base to a power not whole"},
    {-2.0, -0x1p-1074, "the same, a tiny power"},
    {-2.0, 0x1p52 + 0.5, "the same, a large power"},
    {-2.0, 0x1p53, "a negative base to a large even power"},
    {nan, 2.0, "NaN^2"},
    {2.0, nan, "2^NaN"},
    {-nan, 1.0, "-NaN^1"},
};

class Generator {
public:
    Generator(Kind kind, std::uint64_t seed) : kind_(kind), random_(seed ^ (static_cast<std::uint64_t>(kind) << 56)) {}

    Case next() {
        switch (kind_) {
            case Kind::loans: return loan();
            case Kind::whole_range: return whole_range();
            case Kind::edges: return edge();
            case Kind::exact: return exact();
            case Kind::midpoints: return midpoint();
            case Kind::hard: return hard();
        }
        return {1.0, 1.0};
    }

private:
    std::uint64_t bits() { return random_(); }
    // A whole number in [low, high].
    std::int64_t whole(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
    }
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    bool chance(int percent) { return whole(1, 100) <= percent; }
    // Spread over magnitudes: 10^u, u uniform in [low, high].
    double log_uniform(double low_power, double high_power) { return std::pow(10.0, uniform(low_power, high_power)); }
    // Random finite positive double, every exponent as likely.
    double any_positive() {
        for (;;) {
            const double v = std::bit_cast<double>(bits() >> 1);
            if (std::isfinite(v) && v != 0.0) return v;
        }
    }
    // y putting x^y near 2^t.
    static double toward(double x, double t) { return t / std::log2(x); }
    // y moved by a few units in its last place.
    double nudge(double y) {
        const std::int64_t steps = whole(-3, 3);
        return std::bit_cast<double>(std::bit_cast<std::int64_t>(y) + steps);
    }

    // The solver's growth 1 + i/100 and n: a rate typed with up to 4
    // decimals from -99,99 % to 10 000 %, n whole or with 2 decimals up to
    // 10^7, negated as often (a negative n is a present value's discount).
    Case loan() {
        double rate;
        const int pick = static_cast<int>(whole(0, 4));
        if (pick <= 1) {
            rate = static_cast<double>(whole(-999'900, 300'000)) / 10'000.0;  // -99,99 % to 30 %
        } else if (pick == 2) {
            rate = static_cast<double>(whole(3'000, 1'000'000)) / 100.0;  // 30 % to 10 000 %
        } else if (pick == 3) {
            rate = static_cast<double>(whole(-99, 10'000));
        } else {
            // 0,0977 % to 0,2 %: growths just above 1 + 2^-10, whose log2
            // is the smallest that the table's row does not cancel exactly,
            // so that the fast step's error comes nearest to its bound.
            rate = static_cast<double>(whole(977, 2'000)) / 10'000.0;
        }
        const double growth = 1.0 + rate / 100.0;  // as solver.cpp works it out
        double n = chance(60) ? std::floor(log_uniform(0.0, 7.0)) : std::floor(log_uniform(0.0, 9.0)) / 100.0;
        if (n == 0.0) n = 1.0;
        if (chance(50)) n = -n;
        return {growth, n};
    }

    Case whole_range() {
        if (chance(10)) {
            // Random bits: every special value, most powers overflowing.
            return {std::bit_cast<double>(bits()), std::bit_cast<double>(bits())};
        }
        const double x = any_positive();
        if (x == 1.0) return {x, uniform(-10, 10)};
        const double y = toward(x, uniform(-1080.0, 1030.0));
        if (chance(25)) {
            // A negative base to a whole power.
            const double whole_y = std::fabs(y) < 0x1p53 ? std::round(y) : y;
            return {-x, whole_y};
        }
        return {x, y};
    }

    Case edge() {
        double x = chance(50) ? any_positive() : 1.0 + uniform(-0.5, 1.0);
        if (x == 1.0) x = 3.0;
        double t;
        switch (whole(0, 4)) {
            case 0: t = uniform(1023.9, 1024.1); break;    // around the largest double
            case 1: t = uniform(-1022.1, -1021.9); break;  // the smallest normal
            case 2: t = uniform(-1075.3, -1073.7); break;  // the smallest subnormal and half of it
            case 3: t = uniform(-1076.0, -1022.0); break;  // through the subnormals
            default: t = uniform(-1078.0, -1074.0); break; // towards zero
        }
        double y = nudge(toward(x, t));
        if (chance(20) && std::fabs(y) < 0x1p53) {
            y = std::round(y);
            if (chance(50)) x = -x;
        }
        return {x, y};
    }

    // x^y exactly a whole number below 2^64 times a power of two, or one
    // of the bases with their own rules.
    Case exact() {
        switch (whole(0, 5)) {
            case 0: {
                // odd^n 2^(e n), whole n, odd^n below 2^64; some bases negative.
                const int odd_bits = static_cast<int>(whole(1, 20));
                const std::uint64_t odd = (bits() >> (64 - odd_bits)) | 1;
                const int most = static_cast<int>(64 / std::bit_width(odd));
                const auto n = static_cast<int>(whole(1, most < 1 ? 1 : most));
                const int e = static_cast<int>(whole(-1100, 1030) / n) - odd_bits;
                const double x = std::ldexp(static_cast<double>(odd), e);
                return {chance(20) ? -x : x, static_cast<double>(n)};
            }
            case 1: {
                // Roots: x = w^(2^f) 2^(2^f e), y = a/2^f, x^y = w^a 2^(a e);
                // one in five with 2^f e moved by less than 2^f, where x^y is
                // that times a root of two, no exact power.
                const int f = static_cast<int>(whole(1, 5));
                const int root_power = 1 << f;
                const int w_bits = static_cast<int>(whole(1, 53 / root_power));
                const std::uint64_t w = (bits() >> (64 - w_bits)) | 1;
                double base = 1.0;
                for (int i = 0; i < root_power; ++i) base *= static_cast<double>(w);  // exact, below 2^53
                const int most_a = 64 / w_bits;
                const int a = static_cast<int>(whole(0, (most_a - 1) / 2)) * 2 + 1;
                const int e = static_cast<int>(whole(-1000, 1000) / std::max(a, root_power));
                const int off = chance(20) ? static_cast<int>(whole(1, root_power - 1)) : 0;
                return {std::ldexp(base, root_power * e + off), static_cast<double>(a) / root_power};
            }
            case 2: {
                // Powers of two, to whole and fractional powers.
                const int e = static_cast<int>(whole(-1074, 1023));
                const double x = std::ldexp(1.0, e);
                if (x == 1.0) return {0.5, 3.0};
                const double y = chance(50) ? static_cast<double>(whole(-2200, 2200)) / static_cast<double>(1 << whole(0, 10))
                                            : toward(x, uniform(-1080.0, 1030.0));
                return {chance(10) ? -x : x, y};
            }
            case 3: {
                // Bases with rules of their own, and exponents that test them.
                constexpr double inf = std::numeric_limits<double>::infinity();
                constexpr double nan = std::numeric_limits<double>::quiet_NaN();
                constexpr double bases[] = {0.0, -0.0, 1.0, -1.0, inf, -inf, nan};
                const double exponents[] = {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 2.0, -2.0, 3.0, -3.0,
                                            inf, -inf, nan, 0x1p53, -0x1p53, 0x1p53 - 1, 1 - 0x1p53,
                                            0x1p-1074, 1e300, -1e300, uniform(-100, 100)};
                const auto bi = static_cast<std::size_t>(whole(0, std::size(bases) - 1));
                const auto yi = static_cast<std::size_t>(whole(0, std::size(exponents) - 1));
                return {bases[bi], exponents[yi]};
            }
            case 4: {
                // Square roots, squares and their kin, exact or not.
                constexpr double ys[] = {0.5, -0.5, 1.0, -1.0, 2.0, -2.0, 0.25, 1.5, -1.5, 0.75};
                const double y = ys[whole(0, std::size(ys) - 1)];
                double x;
                if (chance(50)) {
                    const double w = static_cast<double>(whole(1, 1 << 26));
                    x = std::ldexp(w * w, static_cast<int>(whole(-500, 500)) * 4);
                } else {
                    x = any_positive();
                }
                return {x, y};
            }
            default: {
                // Whole powers of any double, exact or not; odd and even, of
                // negative bases too.
                const double x = any_positive();
                const double y = static_cast<double>(whole(-60, 60));
                return {chance(30) ? -x : x, y == 0.0 ? 2.0 : y};
            }
        }
    }

    // w^a with exactly 54 bits (halfway between two doubles) or, in the
    // subnormal range, an odd multiple of 2^-1075.
    Case midpoint() {
        if (chance(30)) {
            // Subnormal: (w 2^s)^(a/2^f) with a s = -1075, w^a < 2^53.
            constexpr int splits[][2] = {{5, -215}, {25, -43}, {215, -5}, {1075, -1}};
            const auto& split = splits[whole(0, 3)];
            const int a = split[0];
            const int s = split[1];
            const int most_w = a == 5 ? 1551 : (a == 25 ? 3 : 1);
            const auto w = static_cast<std::uint64_t>(whole(0, (most_w - 1) / 2) * 2 + 1);
            // 2^f roots, as far as x stays a double: w^(2^f) < 2^53 and
            // 2^f s >= -1074.
            int most_f = 0;
            while (s * (2 << most_f) >= -1074 && (w == 1 || (a == 5 && most_f < 2))) ++most_f;
            const int f = static_cast<int>(whole(0, most_f));
            double base = 1.0;
            for (int i = 0; i < (1 << f); ++i) base *= static_cast<double>(w);
            // x = w^(2^f) 2^(2^f s), y = a / 2^f
            return {std::ldexp(base, s * (1 << f)), static_cast<double>(a) / (1 << f)};
        }
        for (;;) {
            const int f = static_cast<int>(whole(0, 3));
            const int root_power = 1 << f;
            const auto w_most = static_cast<std::int64_t>(std::pow(2.0, 53.0 / root_power));
            const auto w = static_cast<std::uint64_t>(whole(1, std::min<std::int64_t>(w_most, 1 << 18) / 2) * 2 + 1);
            if (w < 3) continue;
            // The a for which w^a has 54 bits, if any.
            const double bits_of_w = std::log2(static_cast<double>(w));
            const int a = static_cast<int>(std::ceil(53.0 / bits_of_w));
            if (f > 0 && a % 2 == 0) continue;
            uint128 value = 1;
            for (int i = 0; i < a; ++i) value *= w;
            if (value < (static_cast<uint128>(1) << 53) || value >= (static_cast<uint128>(1) << 54)) continue;
            double base = 1.0;
            for (int i = 0; i < root_power; ++i) base *= static_cast<double>(w);
            if (base >= 0x1p53) continue;
            const int e = static_cast<int>(whole(-1000, 960) / std::max(a, root_power));
            const double x = std::ldexp(base, root_power * e);
            const double y = static_cast<double>(a) / root_power;
            return {f == 0 && chance(20) ? -x : x, y};
        }
    }

    // Powers so near a halfway point that the double-double step cannot
    // tell, and some that 128 bits cannot tell either:
    //  - (3 2^51 + c)^2 = 9 2^102 + 3c 2^52 + c^2, c odd: c^2 above a
    //    halfway point, 2^-106 c^2 relative;
    //  - sqrt((2^52 + c) 2^54) = sqrt((2^53 + c)^2 - c^2), c odd: c^2/2^107
    //    relative below the halfway point 2^53 + c;
    //  - (2^52 + c)^3 with 3 c^2 2^52 + c^3 near 2^103;
    //  - and x^y with y one unit off a midpoint's exponent.
    Case hard() {
        const int scale = static_cast<int>(whole(-480, 480));
        switch (whole(0, 3)) {
            case 0: {
                const auto c = static_cast<double>(whole(0, 1 << 12) * 2 + 1);
                return {std::ldexp(3 * 0x1p51 + c, scale - 52), 2.0};
            }
            case 1: {
                const auto c = static_cast<double>(whole(0, 1 << 12) * 2 + 1);
                return {std::ldexp(0x1p52 + c, 2 * scale), 0.5};
            }
            case 2: {
                // c near 2^25.5 sqrt(odd/3): 3 c^2 2^52 within about 2^78 c of
                // an odd multiple of 2^103.
                const double odd = static_cast<double>(whole(0, 2) * 2 + 1);
                const double c = std::round(std::sqrt(odd * 0x1p51 / 3.0)) + static_cast<double>(whole(-2, 2));
                return {std::ldexp(0x1p52 + c, scale / 3 - 52), 3.0};
            }
            default: {
                const Case m = midpoint();
                return {m.x, nudge(m.y)};
            }
        }
    }

    Kind kind_;
    std::mt19937_64 random_;
};

}  // namespace calc::power_cases
