// The steps of power() (power.h), in the order it takes them, open to the
// power's tests and tools so that each can be checked on its own, even
// those that ordinary powers seldom reach. Their arithmetic is in
// double_double.h, wide_integer.h and wide_float.h, their constants in
// tables.h; power.cpp takes the special values out before them.
//
// Each step takes what is left once the special values are out: a positive
// finite x other than 1 and a finite nonzero y with |y| < 2^64 (beyond, the
// power is an infinity or zero whatever x is). It gives x^y rounded to the
// nearest double, or nothing where it cannot tell which double that is.
// Each decides by rounding an enclosure of x^y (decide(), enclosure.h).
#pragma once

#include <optional>

#include "double_double.h"
#include "enclosure.h"

namespace calc::power_steps {

// The fast step's constants, worked out by the engine from the accurate
// step's 255-bit ones: log2(1/r) for the row of reciprocals r (0 to 512),
// and 2^(j/64) for j from 0 to 63.
DoubleDouble log2_of_reciprocal(int row);
DoubleDouble exp2_of_64ths(int j);

// 1. Double-double log2 x and 2^(y log2 x), enclosed within
// (1 + |y log2 x|) 2^-80 relative, more than twice the error that
// fast_step.cpp derives, its ends double-doubles. The enclosure is nothing
// where the power certainly overflows or rounds to zero.
std::optional<DoubleDoubleEnclosure> fast_enclosure(double x, double y);
std::optional<double> fast(double x, double y);

// 2. x^y where it is, exactly, a whole number below 2^64 times a power of
// two (every double and every point halfway between two is one): rounded
// from that exact value. Nothing for any other power.
std::optional<double> exact(double x, double y);

// 3. The same road as the fast step with numbers of limbs * 64 bits (limbs
// is 2 or 4), enclosed within 2^(26 - 64 limbs) relative, more than five
// times the error that accurate_step.cpp derives.
std::optional<WideEnclosure> accurate_enclosure(double x, double y, int limbs);
std::optional<double> accurate(double x, double y, int limbs);

// Which step settled a power; the last is no step but the fallback after
// the 256-bit step (power.cpp says why no power is known to reach it).
enum class Step { fast, exact, accurate_128, accurate_256, middle_of_256 };

struct Settled {
    double value;
    Step step;
};

// x^y through the steps in turn, and the one that settled it.
Settled settle(double x, double y);

// What a step gives for a power that certainly overflows (beyond > 0) or
// rounds to zero (beyond < 0); nothing for one within the double range.
std::optional<double> beyond_value(int beyond);

}  // namespace calc::power_steps
