// Double-double arithmetic for the power's fast step: a number as the sum
// of two doubles, with each operation's error bound. Does not round to a
// double in the end, nor know of overflow: its users keep their numbers
// far from both ends of the double range.
//
// The bounds are written with eps = 2^-53, a double's rounding unit: one
// double operation is off by at most eps times its result's magnitude,
// fused into a multiply-add or not.
//
// The engine is compiled with -ffp-contract=off, yet its exactness does
// not hang on that flag: a compiler told to contract (-ffp-contract=fast,
// GCC's default for C++ where the CPU has fused multiply-add, as every
// arm64 one has) may fuse a product into any sum or difference that takes
// it, across statements and inlined functions, rounding the two once. Only
// a product can be fused, never a sum: a sum's result is a double, rounded
// where it is taken. So every operation below that must be exact either
// only adds or takes products that are exact themselves (the halves of
// split(), products of doubles by powers of two), and a fused exact product
// rounds as the two operations do; the one rounded product the arithmetic
// relies on, two_product's a * b, is rounded by an addition (of zero)
// before anything else takes it; every other one is within a bound that
// holds with either rounding, since a fused operation rounds once where
// the two round twice. Callers keep to the same: what they hand to these
// functions is a sum, an exact product or a result of one of them.
#pragma once

#include <cstdint>

#include "double_bits.h"

namespace calc::power_steps {

// A number as hi + lo: hi the double nearest to it, lo the double nearest
// to what is left, |lo| <= eps |hi| (a result not renormalised says how
// far from that it may be).
struct DoubleDouble {
    double hi;
    double lo;
};

// a + b exactly as hi + lo, whatever their sizes; |lo| <= eps |hi|.
inline DoubleDouble two_sum(double a, double b) {
    const double s = a + b;
    const double b_part = s - a;
    const double a_part = s - b_part;
    return {s, (a - a_part) + (b - b_part)};
}

// a + b exactly as hi + lo, where |a| >= |b| or a is zero.
inline DoubleDouble fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a as two halves of at most 26 bits each, whose products are exact: hi is
// a rounded to its first 26 bits (half a unit of the 26th added to a's
// bits, the 27 bits below it cleared; a carry into the exponent rounds up
// just as well), lo = a - hi, exact, at most 2^26 units of a's last place.
// Cut from the bits, not with Veltkamp's splitter: its t = (2^27 + 1) a,
// hi = t - (t - a) becomes t - fma(2^27 + 1, a, -a) under contraction, and
// the halves are then no longer 26 bits.
inline DoubleDouble split(double a) {
    constexpr std::uint64_t below_half = (std::uint64_t{1} << 27) - 1;
    const double hi = double_of((bits_of(a) + (std::uint64_t{1} << 26)) & ~below_half);
    return {hi, a - hi};
}

// a * b exactly as hi + lo (neither overflowing nor underflowing),
// Dekker's way: the products of the halves are exact, and so are middle
// (their two cross products are multiples of the same unit, below 2^53 of
// it together) and each sum that takes p apart.
// p is a * b rounded, by the addition: a compiler may fuse the product into
// it, which rounds a * b + 0 to the same double, but no later operation can
// take the unrounded product in p's place. Without it, GCC 16 fuses the
// fast step's log1p(z) * (1/ln 2).hi into every sum that takes p: GCC makes
// a fused multiply-add only of a product whose every use is an addition in
// its own basic block, and GCC 16 moves more statements down than GCC 14
// did, this product past the check that the table of log2(1/r) is made,
// into the block of its uses (hh - p here, and the caller's two_sum). hh -
// p is then no longer exact, and the sum takes the exact product, whose
// error the caller adds again: up to 2^-79 relative.
inline DoubleDouble two_product(double a, double b) {
    const double p = a * b + 0.0;
    const DoubleDouble as = split(a);
    const DoubleDouble bs = split(b);
    const double middle = as.hi * bs.lo + as.lo * bs.hi;
    const double error = ((as.hi * bs.hi - p) + middle) + as.lo * bs.lo;
    return {p, error};
}

// a * b, not renormalised. With P = |a.hi b.hi|, |a.lo| <= alpha |a.hi|
// and |b.lo| <= beta |b.hi|: a.lo b.lo is left out, at most alpha beta P;
// a.hi b.lo and a.lo b.hi are rounded, eps beta P and eps alpha P; their
// sum, eps (alpha + beta) P; its sum with p.lo (at most eps P), eps (eps +
// alpha + beta) P. In all below alpha beta P + eps (3 alpha + 3 beta +
// eps) P: 8 eps^2 = 2^-103 relative for renormalised operands (alpha =
// beta = eps), 17 eps^2 = 2^-101.9 where each lo may be twice that. The
// result's lo is at most (eps + alpha + beta) P.
inline DoubleDouble multiply(DoubleDouble a, DoubleDouble b) {
    DoubleDouble p = two_product(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return p;
}

}  // namespace calc::power_steps
