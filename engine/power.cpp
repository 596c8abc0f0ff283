// The engine's own correctly rounded power: power() takes out the special
// values, then the steps (power/steps.h) settle the rest. The method is the
// one of the literature on correctly rounded elementary functions, worked
// out here in our own way: Ziv's strategy of ever more precise steps, each
// with an error bound that tells whether its result settles the rounding
// (A. Ziv, "Fast evaluation of elementary mathematical functions with
// correctly rounded last bit", ACM TOMS 17(3), 1991), as T. Hubrecht,
// C.-P. Jeannerod and P. Zimmermann apply it to the power ("Towards a
// correctly-rounded and fast power function in binary64 arithmetic", ARITH
// 2023, hal-04159652), and the powers that are exact or halfway between two
// doubles found apart, as C. Lauter and V. Lefevre characterise them ("An
// efficient rounding boundary test for pow(x, y) in double precision", IEEE
// Transactions on Computers 58(2), 2009).
//
//  1. Fast step (power/fast_step.cpp), in double-double arithmetic
//     (power/double_double.h): log2 x = e + log2(1/r) + log1p(z)/ln 2 with
//     x = 2^e m, r a 26-bit reciprocal of m from a table of 513 and
//     z = m r - 1 exactly; then t = y log2 x and
//     2^t = 2^k 2^(j1/64) 2^(j2/4096) exp(w), |w| < 2^-13.
//  2. Exact step (power/exact_step.cpp): where x^y is exactly a whole
//     number below 2^64 times a power of two (x a power of two, or y whole
//     or a whole number over 2, 4 ... 32, with factors small enough), it is
//     worked out exactly and rounded. Every power exactly halfway between
//     two doubles is one of these.
//  3. Accurate step (power/accurate_step.cpp): the road of step 1 again with
//     floating numbers of 128 bits, then 256 bits where 128 do not settle
//     it (power/wide_float.h), with Taylor series for log1p and exp.
// Each step ends in an enclosure of x^y, its error bound derived beside its
// operations, and the one rounding decision: the enclosure's ends rounded
// to doubles, and its result taken only where they agree (power/
// enclosure.h). The powers that need more than the fast step are those
// within about 2^-70 of a halfway point; more than 128 bits, within about
// 2^-100, such as (1.5 + 2^-52)^2, 2^-106 from one.
//
// Every table comes from tools/power_tables.cpp, which works it out with
// MPFR (power/tables.inc); nothing here uses MPFR.
#include "power.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "double_bits.h"
#include "power/double_parts.h"
#include "power/steps.h"

namespace calc {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// y's kind as a power's exponent.
enum class Whole { no, even, odd };

Whole whole_kind(double y);
double invalid();

}  // namespace

double power(double x, double y) {
    // As IEEE 754's pow: x^0 and 1^y are 1, even for a NaN.
    if (y == 0.0 || x == 1.0) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return invalid();
    const double magnitude = std::fabs(x);
    if (std::isinf(y)) {
        if (magnitude == 1.0) return 1.0;
        return (magnitude < 1.0) == (y > 0) ? 0.0 : infinity;
    }
    const Whole kind = whole_kind(y);
    // A negative base to a power that is not whole; -0 and -infinity are
    // taken as limits, with no such failure.
    if (x < 0 && !std::isinf(x) && kind == Whole::no) return invalid();
    const bool negative = std::signbit(x) && kind == Whole::odd;
    double result;
    if (magnitude == 0.0) {
        result = y > 0 ? 0.0 : infinity;
    } else if (std::isinf(magnitude)) {
        result = y > 0 ? infinity : 0.0;
    } else if (magnitude == 1.0) {
        result = 1.0;
    } else if (std::fabs(y) >= 0x1p64) {
        // |log x| >= 2^-53 for any other double, so |y log x| > 2^11.
        result = (magnitude > 1.0) == (y > 0) ? infinity : 0.0;
    } else {
        result = power_steps::settle(magnitude, y).value;
    }
    return negative ? -result : result;
}

namespace {

Whole whole_kind(double y) {
    using power_steps::fraction_mask;
    const std::uint64_t bits = bits_of(y);
    const int exponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    if (exponent < 0) return y == 0.0 ? Whole::even : Whole::no;
    if (exponent > 52) return Whole::even;
    if (exponent == 0) return (bits & fraction_mask) == 0 ? Whole::odd : Whole::no;
    const std::uint64_t below_point = (std::uint64_t{1} << (52 - exponent)) - 1;
    if ((bits & below_point) != 0) return Whole::no;
    const bool odd = exponent == 52 ? (bits & 1) != 0 : ((bits >> (52 - exponent)) & 1) != 0;
    return odd ? Whole::odd : Whole::even;
}

// The NaN that an invalid operation gives on this machine, as MPFR's
// conversion to a double gives it.
double invalid() {
    volatile double zero = 0.0;
    return zero / zero;
}

}  // namespace

namespace power_steps {

std::optional<double> beyond_value(int beyond) {
    if (beyond > 0) return infinity;
    if (beyond < 0) return 0.0;
    return std::nullopt;
}

Settled settle(double x, double y) {
    if (const auto r = fast(x, y)) return {*r, Step::fast};
    if (const auto r = exact(x, y)) return {*r, Step::exact};
    if (const auto r = accurate(x, y, 2)) return {*r, Step::accurate_128};
    // 256 bits, not 128 again: on 128 bits the fallback below would be
    // reached, and wrong wherever the middle's own error crosses a halfway
    // point. The error reaches 2^-108 relative (bases just below 1 - 2^-11,
    // on the first row of the table that does not cancel, to results near
    // 2^+-1000), and about one power in 2^55 lies that near a halfway
    // point: among those bases alone, by count, billions of powers. None is
    // known by name: the kinds that come nearest (squares, 2^-106 off;
    // square roots, 2^-107) have a 128-bit error below 2^-114, so no test
    // tells 128 bits from 256 here.
    const std::optional<WideEnclosure> last = accurate_enclosure(x, y, 4);
    if (!last) return {*accurate(x, y, 4), Step::accurate_256};  // certainly an infinity or zero
    if (const auto r = decide(*last)) return {*r, Step::accurate_256};

    // The fallback. What it does: it rounds the middle of the 256-bit
    // enclosure, which is x^y's double unless x^y and that middle lie on
    // either side of a point halfway between two doubles.
    // When it would be reached: only by a power whose 256-bit enclosure, at
    // most 2^-229 of it wide either way, holds a halfway point that the
    // power is not exactly on (the exact step takes every power that is).
    // Why it is not reached: no power is known that comes so near a
    // halfway point. The nearest known, (1 - 2^-53)^-(1 - 2^-53), is
    // 2^-160 of itself below the halfway point 1 + 2^-53 (107 bits past
    // the rounding bit tell on which side): 2^69 times farther. Counted as
    // chance, a power falls within 2^-229 of a halfway point once in 2^176,
    // and there are at most 2^128 pairs of doubles: about 2^-48 such powers
    // expected in all. That no power with structure (a base a few units
    // from 1, an exponent near a simple fraction) comes nearer than the
    // one above is not proved: no search has covered every pair. The
    // tests hold every power of their hard lists, and every seeded one, to
    // never get here (Step::middle_of_256).
    Limbs256 middle = add(last->low, last->high);
    shift_right(middle, 1);
    return {round_to_double(middle, last->exponent), Step::middle_of_256};
}

}  // namespace power_steps
}  // namespace calc
