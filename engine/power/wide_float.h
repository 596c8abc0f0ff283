// Floating numbers of N 64-bit limbs for the power's accurate step, made of
// whole-number arithmetic (wide_integer.h), with each operation's error
// bound. No special values, no overflow: the exponent is an int, and the
// step keeps far from its ends.
//
// Every operation truncates its exact result to N limbs, so the result is
// never larger in magnitude than the exact one and below it by less than
// one unit of its last limb's last bit. With the top bit set, that is a
// relative error below 2u, u = 2^(-64 N) (2^-128 for the 128-bit step,
// 2^-256 for the 256-bit one).
#pragma once

#include <cstddef>
#include <cstdint>

#include "double_parts.h"
#include "limb_arithmetic.h"
#include "wide_integer.h"

namespace calc::power_steps {

// +-limb 2^(exponent - 64 N); the top bit of limb[N - 1] is set unless the
// number is zero.
template <std::size_t N>
struct Wide {
    Limbs<N> limb{};
    int exponent = 0;
    bool negative = false;

    bool zero() const { return limb[N - 1] == 0; }
};

// +-v 2^scale, v of any length, truncated to N limbs: exact where v has no
// more than 64 N bits from its highest set one.
template <std::size_t N, std::size_t L>
Wide<N> wide_from(const Limbs<L>& v, int scale, bool negative) {
    constexpr std::size_t size = L > N ? L : N;
    Limbs<size> padded{};
    for (std::size_t i = 0; i < L; ++i) padded[i] = v[i];
    Wide<N> result;
    const int zeros = leading_zeros(padded);
    if (zeros == static_cast<int>(64 * size)) return result;
    shift_left(padded, zeros);
    for (std::size_t i = 0; i < N; ++i) result.limb[i] = padded[size - N + i];
    result.exponent = static_cast<int>(64 * size) + scale - zeros;
    result.negative = negative;
    return result;
}

// Exact.
template <std::size_t N>
Wide<N> wide_from_int(long v) {
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    return wide_from<N>(Limbs<1>{magnitude}, 0, v < 0);
}

// Exact.
template <std::size_t N>
Wide<N> wide_from_double(double v) {
    const Scaled s = scaled(v);
    return wide_from<N>(Limbs<1>{s.mantissa}, s.exponent, s.negative);
}

// c 2^-255, a table's constant: exact for N = 4, within 2u relative for
// N = 2.
template <std::size_t N>
Wide<N> wide_from_constant(const Limbs256& c) {
    return wide_from<N>(c, -255, false);
}

// a b, the 2N-limb product exact, then truncated: within 2u.
template <std::size_t N>
Wide<N> multiply(const Wide<N>& a, const Wide<N>& b) {
    if (a.zero() || b.zero()) return {};
    Limbs<2 * N> product{};
    for (std::size_t i = 0; i < N; ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < N; ++j) {
            const LimbPair t = multiply_add(a.limb[i], b.limb[j], product[i + j], carry);
            product[i + j] = t.low;
            carry = t.high;
        }
        product[i + N] = carry;
    }
    Wide<N> result;
    result.exponent = a.exponent + b.exponent;
    result.negative = a.negative != b.negative;
    // Both in [1/2, 1) as fractions: the product in [1/4, 1).
    if ((product[2 * N - 1] >> 63) == 0) {
        shift_left(product, 1);
        --result.exponent;
    }
    for (std::size_t i = 0; i < N; ++i) result.limb[i] = product[N + i];
    return result;
}

// |a| >= |b|?
template <std::size_t N>
bool not_smaller(const Wide<N>& a, const Wide<N>& b) {
    if (a.exponent != b.exponent) return a.exponent > b.exponent;
    for (std::size_t i = N; i-- > 0;) {
        if (a.limb[i] != b.limb[i]) return a.limb[i] > b.limb[i];
    }
    return true;
}

// a + b, worked out on N + 1 limbs (a guard limb below) then truncated:
// within 2u. Before the truncation the smaller operand loses only bits
// more than 64 below the larger one's last: where the two are 2 or more
// binades apart, and the sum is then at least a quarter of the larger, so
// that they are less than a part in 2^62 of u. Where they can cancel (at
// most a binade apart), no bit is lost before the truncation.
template <std::size_t N>
Wide<N> add(const Wide<N>& first, const Wide<N>& second) {
    if (second.zero()) return first;
    if (first.zero()) return second;
    const bool in_order = not_smaller(first, second);
    const Wide<N>& a = in_order ? first : second;
    const Wide<N>& b = in_order ? second : first;
    Limbs<N + 1> big{};
    Limbs<N + 1> small{};
    for (std::size_t i = 0; i < N; ++i) {
        big[i + 1] = a.limb[i];
        small[i + 1] = b.limb[i];
    }
    const long gap = static_cast<long>(a.exponent) - b.exponent;
    if (gap >= static_cast<long>(64 * (N + 1))) return a;
    shift_right(small, static_cast<int>(gap));
    Wide<N> result;
    result.negative = a.negative;
    result.exponent = a.exponent;
    if (a.negative == b.negative) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i <= N; ++i) big[i] = add_with_carry(big[i], small[i], carry);
        if (carry != 0) {
            shift_right(big, 1);
            big[N] |= std::uint64_t{1} << 63;
            ++result.exponent;
        }
    } else {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i <= N; ++i) {
            const std::uint64_t d = big[i] - small[i];
            const std::uint64_t next_borrow = (big[i] < small[i]) || (d < borrow);
            big[i] = d - borrow;
            borrow = next_borrow;
        }
        const int zeros = leading_zeros(big);
        if (zeros == static_cast<int>(64 * (N + 1))) return {};
        shift_left(big, zeros);
        result.exponent -= zeros;
    }
    for (std::size_t i = 0; i < N; ++i) result.limb[i] = big[i + 1];
    return result;
}

// a / d for a small whole d (below 2^32): the quotient to N + 1 limbs,
// then truncated: within 2u.
template <std::size_t N>
Wide<N> divide(const Wide<N>& a, std::uint64_t d) {
    if (a.zero()) return a;
    Limbs<N + 1> quotient{};
    std::uint64_t remainder = 0;
    for (std::size_t i = N; i-- > 0;) quotient[i + 1] = divide_limbs(remainder, a.limb[i], d);
    quotient[0] = divide_limbs(remainder, 0, d);
    // a's limbs 2^64 / d: the quotient is a 2^(64 (N + 1) - exponent) / d.
    return wide_from<N>(quotient, a.exponent - static_cast<int>(64 * (N + 1)), a.negative);
}

}  // namespace calc::power_steps
