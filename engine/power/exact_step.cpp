// The power's exact step: the powers that are exactly a whole number below
// 2^64 times a power of two, found and rounded from that exact value.
// Every point halfway between two doubles is such a number, so every power
// exactly halfway is found here, and no power is left that no precision
// could settle: the steps after this one meet only powers some way off a
// halfway point.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "double_parts.h"
#include "limb_arithmetic.h"
#include "steps.h"
#include "wide_integer.h"

namespace calc::power_steps {
namespace {

using std::uint64_t;

constexpr double infinity = std::numeric_limits<double>::infinity();

// |v| = odd 2^exponent, odd an odd whole number, for v finite and nonzero.
struct OddAndPower {
    uint64_t odd;
    long exponent;
};

OddAndPower odd_and_power(double v) {
    const Parts p = parts(v);
    const uint64_t whole = implicit_bit | p.fraction;
    const int zeros = std::countr_zero(whole);
    return {whole >> zeros, p.exponent - 52 + zeros};
}

// base^n if below 2^64.
std::optional<uint64_t> whole_power(uint64_t base, uint64_t n) {
    uint64_t result = 1;
    for (uint64_t i = 0; i < n; ++i) {
        const LimbPair product = multiply_limbs(result, base);
        if (product.high != 0) return std::nullopt;
        result = product.low;
    }
    return result;
}

std::optional<double> round_exact(uint64_t odd, long exponent) {
    if (exponent > 2000) return infinity;
    if (exponent < -2000) return 0.0;
    return round_to_double(Limbs256{odd, 0, 0, 0}, static_cast<int>(exponent));
}

}  // namespace

std::optional<double> exact(double x, double y) {
    // x = odd 2^ex and |y| = a 2^g, odd and a odd.
    const auto [odd, ex] = odd_and_power(x);
    const auto [a, g] = odd_and_power(y);
    const bool y_negative = y < 0;

    if (odd == 1) {
        // x = 2^ex, x^y = 2^(ex y): exact where ex y is whole, and then
        // |ex y| < 2^23 (|ex| <= 1074).
        if (std::fabs(y) >= 0x1p12) return (ex > 0) != y_negative ? infinity : 0.0;
        long e;
        if (g >= 0) {
            e = ex * static_cast<long>(a << g);  // |y| = a 2^g < 2^12
        } else {
            // a is odd: ex a / 2^-g is whole where 2^-g divides ex, which
            // (x not 1, so ex not 0) needs -g <= 10.
            if (-g > 10 || ex % (1L << -g) != 0) return std::nullopt;
            e = ex / (1L << -g) * static_cast<long>(a);
        }
        return round_exact(1, y_negative ? -e : e);
    }
    // An odd factor of 3 or more to a negative power is no binary fraction.
    if (y_negative) return std::nullopt;
    if (g >= 0) {
        // Whole y: odd^y below 2^64 needs y < 41.
        if (y > 64) return std::nullopt;
        const auto n = static_cast<uint64_t>(y);
        const auto value = whole_power(odd, n);
        if (!value) return std::nullopt;
        return round_exact(*value, ex * static_cast<long>(n));
    }
    // y = a / 2^f: x^y is a whole number times a power of two only where
    // odd is the 2^f-th power of a whole number (at least 3, so
    // 3^(2^f) <= odd < 2^53 and f <= 5) and 2^f divides ex.
    const long f = -g;
    if (f > 5) return std::nullopt;
    if (ex % (1L << f) != 0) return std::nullopt;
    uint64_t root = odd;
    for (long step = 0; step < f; ++step) {
        const auto s = static_cast<uint64_t>(std::sqrt(static_cast<double>(root)));  // exact for a square
        if (s * s != root) return std::nullopt;
        root = s;
    }
    if (a > 64) return std::nullopt;
    const auto value = whole_power(root, a);
    if (!value) return std::nullopt;
    return round_exact(*value, ex / (1L << f) * static_cast<long>(a));
}

}  // namespace calc::power_steps
