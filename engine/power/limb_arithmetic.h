// What the power's whole numbers (wide_integer.h, wide_float.h) need beyond
// 64 bits, on 64-bit limbs: the 128-bit product of two, an addition with
// its carry, and a division by a small whole number. Written in standard
// C++, so that the engine builds wherever there is a C++20 compiler: on
// 32-bit targets, where GCC and clang have no 128-bit integer, and with
// MSVC.
//
// The products and the division have a fast path: where the compiler has
// a 128-bit integer (GCC and clang on 64-bit targets say so with
// __SIZEOF_INT128__), a product is one instruction on amd64 and arm64
// instead of four products of 32-bit halves, and amd64 divides 128 bits by
// 64 at once (the accurate steps take 15 % longer without). This is the one place that chooses it; defining
// CALC_PORTABLE_LIMBS takes the portable path anyway, and the tests build
// an engine so (tests/portable_limbs/) to hold that path to MPFR's powers
// on the machines that would never take it.
#pragma once

#include <cstdint>

namespace calc::power_steps {

// low + high 2^64.
struct LimbPair {
    std::uint64_t low;
    std::uint64_t high;
};

// a + b + carry, carry 0 or 1 coming in and going out. The two additions
// cannot both wrap: where the first does, its sum is at most 2^64 - 2.
inline std::uint64_t add_with_carry(std::uint64_t a, std::uint64_t b, std::uint64_t& carry) {
    const std::uint64_t partial = a + b;
    const std::uint64_t sum = partial + carry;
    carry = static_cast<std::uint64_t>(partial < a) | static_cast<std::uint64_t>(sum < partial);
    return sum;
}

// a b, and a b + c + d: at most (2^64 - 1)^2 + 2 (2^64 - 1) = 2^128 - 1,
// never more than two limbs. And (remainder 2^64 + limb) / d for
// 0 < d < 2^32 and remainder < d, the remainder of the division left in
// remainder.
#if defined(__SIZEOF_INT128__) && !defined(CALC_PORTABLE_LIMBS)

__extension__ typedef unsigned __int128 compiler_u128;

inline LimbPair multiply_limbs(std::uint64_t a, std::uint64_t b) {
    const compiler_u128 product = static_cast<compiler_u128>(a) * b;
    return {static_cast<std::uint64_t>(product), static_cast<std::uint64_t>(product >> 64)};
}

inline LimbPair multiply_add(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
    const compiler_u128 sum = static_cast<compiler_u128>(a) * b + c + d;
    return {static_cast<std::uint64_t>(sum), static_cast<std::uint64_t>(sum >> 64)};
}

inline std::uint64_t divide_limbs(std::uint64_t& remainder, std::uint64_t limb, std::uint64_t d) {
    const compiler_u128 dividend = (static_cast<compiler_u128>(remainder) << 64) | limb;
    remainder = static_cast<std::uint64_t>(dividend % d);
    return static_cast<std::uint64_t>(dividend / d);
}

#else

// From the four products of the 32-bit halves, each below 2^64. The middle
// column (the upper half of the lowest product and the lower halves of the
// two cross ones) is below 3 2^32: no carry is lost.
inline LimbPair multiply_limbs(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t half = 0xffffffff;
    const std::uint64_t a_low = a & half;
    const std::uint64_t a_high = a >> 32;
    const std::uint64_t b_low = b & half;
    const std::uint64_t b_high = b >> 32;
    const std::uint64_t low_low = a_low * b_low;
    const std::uint64_t low_high = a_low * b_high;
    const std::uint64_t high_low = a_high * b_low;
    const std::uint64_t middle = (low_low >> 32) + (low_high & half) + (high_low & half);
    return {(middle << 32) | (low_low & half), a_high * b_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32)};
}

inline LimbPair multiply_add(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
    LimbPair result = multiply_limbs(a, b);
    std::uint64_t carry = 0;
    result.low = add_with_carry(result.low, c, carry);
    result.high += carry;
    carry = 0;
    result.low = add_with_carry(result.low, d, carry);
    result.high += carry;
    return result;
}

// One 32-bit half of limb at a time, so that each dividend is below
// d 2^32 <= 2^64 and each quotient below 2^32.
inline std::uint64_t divide_limbs(std::uint64_t& remainder, std::uint64_t limb, std::uint64_t d) {
    const std::uint64_t upper = (remainder << 32) | (limb >> 32);
    const std::uint64_t upper_quotient = upper / d;
    const std::uint64_t lower = ((upper % d) << 32) | (limb & 0xffffffff);
    remainder = lower % d;
    return (upper_quotient << 32) | (lower / d);
}

#endif

}  // namespace calc::power_steps
