// Where a step puts x^y, and the one rounding decision every step takes:
// which double an enclosure rounds to, if it rounds to one. The rule is
// written once, over the enclosure's ends; each kind of end rounds its own
// exact value to the nearest double (round_to_double): a double-double
// with one addition (below), a 256-bit whole number from its bits
// (wide_integer.h). Knows nothing of how a step found its enclosure.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "double_bits.h"
#include "double_double.h"
#include "wide_integer.h"

namespace calc::power_steps {

// x^y lies between low 2^exponent and high 2^exponent, the exact values of
// the two ends.
template <class End>
struct Enclosure {
    End low{};
    End high{};
    int exponent = 0;
};

// The fast step's ends (fast_step.cpp), and the wide ends of the 128- and
// 256-bit steps (accurate_step.cpp).
using DoubleDoubleEnclosure = Enclosure<DoubleDouble>;
using WideEnclosure = Enclosure<Limbs256>;

// The double nearest to v 2^exponent, for a double-double end as the fast
// step's are (fast_step.cpp): v.hi from 1/2 up to 4, |v.lo| below 2^-51
// and, unless zero, at least 2^-138.
inline double round_to_double(DoubleDouble v, int exponent) {
    if (exponent >= -1021 && exponent <= 1022) {
        // One addition rounds the exact sum hi + lo to the nearest double,
        // as every IEEE 754 addition does (it takes no product, so no
        // compiler fuses it). v 2^exponent is then at least 2^-1022, the
        // smallest normal double, where the doubles are those near v
        // scaled: the product is exact, or an infinity exactly where
        // v 2^exponent rounds to 2^1024 or more.
        const double scale = double_of(static_cast<std::uint64_t>(exponent + 1023) << 52);
        return (v.hi + v.lo) * scale;
    }
    // Below, a subnormal keeps fewer bits than v, and rounding v first
    // would round twice; above, v 2^exponent nears 2^1024. There the end is
    // rounded as a whole number: hi 2^190 and lo 2^190 are whole (lo's
    // lowest bit is at least 2^-190) and below 2^192, and so is their sum.
    const Limbs256 high = whole_limbs(v.hi, 190);
    const Limbs256 low = whole_limbs(std::fabs(v.lo), 190);
    return round_to_double(v.lo < 0 ? subtract(high, low) : add(high, low), exponent - 190);
}

// The double nearest to low 2^exponent if it is also the one nearest to
// high 2^exponent (and so to everything between, rounding being monotone);
// else nothing: the enclosure holds a point halfway between two doubles
// (the one between the largest double and 2^1024, where the infinity
// begins, among them).
template <class End>
std::optional<double> decide(const Enclosure<End>& enclosure) {
    const double low = round_to_double(enclosure.low, enclosure.exponent);
    const double high = round_to_double(enclosure.high, enclosure.exponent);
    if (bits_of(low) != bits_of(high)) return std::nullopt;
    return low;
}

}  // namespace calc::power_steps
