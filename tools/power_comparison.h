// The engine's power compared with MPFR's (mpfr_power.h) on the seeded kinds
// of power_cases.h, bit for bit, counting which step settled each power.
// Shared by tests/power_mpfr_test.cpp and power-compare.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "mpfr_power.h"
#include "power/steps.h"
#include "power.h"
#include "power_cases.h"

namespace calc::power_cases {

inline bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

struct Tally {
    long compared = 0;
    long differences = 0;
    std::vector<Case> first_differences;  // up to 10
    // The powers past the special values, and the step that settled them.
    long computed = 0;
    long exact_step = 0;
    long accurate_128 = 0;
    long accurate_256 = 0;
    // Powers that got past the 256-bit step to its fallback: none should.
    long fallback = 0;
    // Powers on which the C library's pow is not MPFR's.
    long c_library_misses = 0;

    void add(const Tally& other) {
        compared += other.compared;
        differences += other.differences;
        for (const Case& c : other.first_differences) {
            if (first_differences.size() < 10) first_differences.push_back(c);
        }
        computed += other.computed;
        exact_step += other.exact_step;
        accurate_128 += other.accurate_128;
        accurate_256 += other.accurate_256;
        fallback += other.fallback;
        c_library_misses += other.c_library_misses;
    }
};

// Does x^y get past the special values to the steps (power.cpp)?
inline bool reaches_steps(double x, double y) {
    const double magnitude = std::fabs(x);
    if (!std::isfinite(magnitude) || magnitude == 0.0 || magnitude == 1.0) return false;
    if (!std::isfinite(y) || y == 0.0 || std::fabs(y) >= 0x1p64) return false;
    return x > 0 || y == std::trunc(y);
}

inline void compare(double x, double y, Tally& tally) {
    const double expected = mpfr_power(x, y);
    const double own = power(x, y);
    ++tally.compared;
    if (!same_bits(own, expected)) {
        ++tally.differences;
        if (tally.first_differences.size() < 10) tally.first_differences.push_back({x, y});
    }
    volatile double vx = x;  // the C library's pow, not the compiler's
    const double c_library = std::pow(vx, y);
    if (!same_bits(c_library, expected) && !(std::isnan(c_library) && std::isnan(expected))) {
        ++tally.c_library_misses;
    }
    if (!reaches_steps(x, y)) return;
    ++tally.computed;
    switch (power_steps::settle(std::fabs(x), y).step) {
        case power_steps::Step::fast: break;
        case power_steps::Step::exact: ++tally.exact_step; break;
        case power_steps::Step::accurate_128: ++tally.accurate_128; break;
        case power_steps::Step::accurate_256: ++tally.accurate_256; break;
        case power_steps::Step::middle_of_256: ++tally.fallback; break;
    }
}

inline Tally compare(Kind kind, std::uint64_t seed, long count) {
    Generator generator(kind, seed);
    Tally tally;
    for (long k = 0; k < count; ++k) {
        const Case c = generator.next();
        compare(c.x, c.y, tally);
    }
    return tally;
}

}  // namespace calc::power_cases
