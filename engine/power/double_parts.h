// A double's sign, exponent and fraction, as the power's steps take them
// apart. Reads bits only: no rounding, no special values.
#pragma once

#include <bit>
#include <cstdint>

#include "double_bits.h"

namespace calc::power_steps {

inline constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << 52) - 1;
inline constexpr std::uint64_t implicit_bit = std::uint64_t{1} << 52;
inline constexpr std::uint64_t exponent_of_one = std::uint64_t{1023} << 52;
inline constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;

// A positive finite double as 1.fraction * 2^exponent, subnormals
// normalised.
struct Parts {
    std::uint64_t fraction;  // the 52 bits after the point
    int exponent;
};

inline Parts parts(double x) {
    const std::uint64_t bits = bits_of(x) & ~sign_bit;
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & fraction_mask;
    if (biased == 0) {
        const int shift = std::countl_zero(fraction) - 11;
        return {(fraction << shift) & fraction_mask, -1022 - shift};
    }
    return {fraction, biased - 1023};
}

// A finite double's magnitude as mantissa 2^exponent, mantissa whole and
// below 2^53 (no implicit bit for a subnormal), and its sign.
struct Scaled {
    std::uint64_t mantissa;
    int exponent;
    bool negative;
};

inline Scaled scaled(double v) {
    const std::uint64_t bits = bits_of(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & fraction_mask;
    return {biased == 0 ? fraction : (fraction | implicit_bit), biased == 0 ? -1074 : biased - 1075,
            (bits >> 63) != 0};
}

}  // namespace calc::power_steps
