// Whole numbers of several 64-bit limbs (least significant limb first),
// the ends of the power's wide enclosures (enclosure.h), and their
// rounding to a double. Exact throughout: nothing here rounds but
// round_to_double.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "limb_arithmetic.h"

namespace calc::power_steps {

template <std::size_t L>
using Limbs = std::array<std::uint64_t, L>;
using Limbs256 = Limbs<4>;

// How many zero bits stand above v's highest set bit (64 L for zero).
template <std::size_t L>
int leading_zeros(const Limbs<L>& v) {
    for (std::size_t i = L; i-- > 0;) {
        if (v[i] != 0) return static_cast<int>(64 * (L - 1 - i)) + std::countl_zero(v[i]);
    }
    return static_cast<int>(64 * L);
}

// v << s and v >> s, the bits pushed out lost.
template <std::size_t L>
void shift_left(Limbs<L>& v, int s) {
    const auto whole = static_cast<std::size_t>(s / 64);
    const int rest = s % 64;
    for (std::size_t i = L; i-- > 0;) {
        std::uint64_t value = 0;
        if (i >= whole) {
            const std::size_t from = i - whole;
            value = v[from] << rest;
            if (rest != 0 && from > 0) value |= v[from - 1] >> (64 - rest);
        }
        v[i] = value;
    }
}

template <std::size_t L>
void shift_right(Limbs<L>& v, int s) {
    const auto whole = static_cast<std::size_t>(s / 64);
    const int rest = s % 64;
    for (std::size_t i = 0; i < L; ++i) {
        std::uint64_t value = 0;
        if (whole < L - i) {
            const std::size_t from = i + whole;
            value = v[from] >> rest;
            if (rest != 0 && from + 1 < L) value |= v[from + 1] << (64 - rest);
        }
        v[i] = value;
    }
}

inline Limbs256 limbs_of(LimbPair v) { return {v.low, v.high, 0, 0}; }

// a + b (below 2^256) and a - b (for a >= b).
Limbs256 add(const Limbs256& a, const Limbs256& b);
Limbs256 subtract(const Limbs256& a, const Limbs256& b);

// The double nearest to v * 2^exponent, ties to even, as an IEEE 754
// operation rounds an exact value: an infinity from 2^1024 (after
// rounding) up, subnormals keeping only the bits they have, zero up to
// half the smallest subnormal.
double round_to_double(const Limbs256& v, int exponent);

// v 2^shift for a double v >= 0 whose 53 bits, so shifted, stand between
// 2^0 and 2^255: a whole number below 2^256. Anything else would be a fault
// in the constant asked for, and stops the program rather than give a
// wrong one.
Limbs256 whole_limbs(double v, int shift);

}  // namespace calc::power_steps
