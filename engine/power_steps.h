// The steps of power() (power.h), open to its tests and
// to the power-compare tool so that each can be checked on its own, even
// those that ordinary powers seldom reach.
//
// Each step takes what is left once the special values are out: a positive
// finite x other than 1 and a finite nonzero y with |y| < 2^64 (beyond, the
// power is an infinity or zero whatever x is). It gives x^y rounded to the
// nearest double, or nothing where it cannot tell which double that is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace calc::power_steps {

// Where a step puts x^y: between low * 2^exponent and high * 2^exponent,
// low and high being 256-bit whole numbers (least significant limb first).
struct Enclosure {
    std::array<std::uint64_t, 4> low{};
    std::array<std::uint64_t, 4> high{};
    int exponent = 0;
};

// A number as hi + lo: hi the double nearest to it, lo the double nearest
// to what is left.
struct DoubleDouble {
    double hi;
    double lo;
};

// The fast step's constants, worked out by the engine from the accurate
// step's 255-bit ones: log2(1/r) for the row of reciprocals r (0 to 512),
// and 2^(j/64) for j from 0 to 63.
DoubleDouble log2_of_reciprocal(int row);
DoubleDouble exp2_of_64ths(int j);

// The double nearest to low * 2^exponent if it is also the one nearest to
// high * 2^exponent (and so to everything between); else nothing.
std::optional<double> decide(const Enclosure& enclosure);

// Double-double log2 x and 2^(y log2 x), within (1 + |y log2 x|) 2^-80
// relative. The enclosure is nothing where the power certainly overflows
// or rounds to zero.
std::optional<Enclosure> fast_enclosure(double x, double y);
std::optional<double> fast(double x, double y);

// x^y where it is, exactly, a whole number below 2^64 times a power of two
// (every double and every point halfway between two is one): rounded from
// that exact value. Nothing for any other power.
std::optional<double> exact(double x, double y);

// The same road as the fast step with numbers of limbs * 64 bits (limbs is
// 2 or 4), relative error below 2^(26 - 64 limbs).
std::optional<Enclosure> accurate_enclosure(double x, double y, int limbs);
std::optional<double> accurate(double x, double y, int limbs);

}  // namespace calc::power_steps
