// Where a step puts x^y, and the one rounding decision every step takes:
// which double an enclosure rounds to, if it rounds to one. The rule is
// written once, over the enclosure's ends; each kind of end rounds its own
// exact value to the nearest double (round_to_double): a double-double
// with one addition (double_double.h), a 256-bit whole number from its bits
// (wide_integer.h). Knows nothing of how a step found its enclosure.
#pragma once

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

// The fast step's ends where their rounding scales exactly (fast_step.cpp),
// and the wide ends of every other enclosure.
using DoubleDoubleEnclosure = Enclosure<DoubleDouble>;
using WideEnclosure = Enclosure<Limbs256>;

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
