// MPFR's power, the reference the engine's own power() is held to: x^y
// rounded once to the nearest double (ties to even), overflow, underflow
// and subnormal results included. Only the tests, the fuzzer, the power's
// tables and the benchmark use MPFR; no program of the calculator does.
#pragma once

#include <mpfr.h>

namespace calc {

namespace mpfr_reference {

// MPFR with a double's precision and exponent range. MPFR writes a number
// as m * 2^e with 0.5 <= m < 1, so the smallest subnormal double, 2^-1074,
// has e = -1073, and every finite double has e <= 1024.
constexpr mpfr_prec_t double_precision = 53;
constexpr mpfr_exp_t double_emin = -1073;
constexpr mpfr_exp_t double_emax = 1024;

// Sets MPFR's exponent range for as long as it lives, and puts the old
// range back after.
class DoubleExponentRange {
public:
    DoubleExponentRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(double_emin);
        mpfr_set_emax(double_emax);
    }
    ~DoubleExponentRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    DoubleExponentRange(const DoubleExponentRange&) = delete;
    DoubleExponentRange& operator=(const DoubleExponentRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

}  // namespace mpfr_reference

inline double mpfr_power(double x, double y) {
    using namespace mpfr_reference;
    MPFR_DECL_INIT(base, double_precision);
    MPFR_DECL_INIT(exponent, double_precision);
    MPFR_DECL_INIT(result, double_precision);
    mpfr_set_d(base, x, MPFR_RNDN);  // exact: a double has 53 bits
    mpfr_set_d(exponent, y, MPFR_RNDN);
    // Rounded once to 53 bits in MPFR's own, far wider, exponent range
    // (where its power is several times faster than in a double's); the
    // rounding's direction says on which side the exact value lies.
    int direction = mpfr_pow(result, base, exponent, MPFR_RNDN);
    // Then brought into a double's range from the exact value, told by that
    // direction, not from the rounded one: beyond the largest double it
    // becomes an infinity, below half the smallest subnormal zero, and in
    // the subnormal range it keeps only the bits a subnormal has.
    const DoubleExponentRange range;
    direction = mpfr_check_range(result, direction, MPFR_RNDN);
    direction = mpfr_subnormalize(result, direction, MPFR_RNDN);
    (void)direction;
    return mpfr_get_d(result, MPFR_RNDN);  // exact: the result is a double
}

}  // namespace calc
