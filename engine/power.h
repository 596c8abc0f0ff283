// The power x^y of the compound factor, correctly rounded: the double
// nearest to the exact value (ties to even), so the solver gives the same
// bits on every computer whatever its C library's pow does. Worked out by
// the engine itself with doubles and 64- and 128-bit integers only, the
// same code on every platform (power.cpp says how). Does not decide what
// counts as a failure (compound_factor does).
//
// Special values as IEEE 754's pow: x^(+-0) is 1 for every x, NaN included;
// 1^y is 1 for every y; (-1)^(+-inf) is 1; a negative finite x with a finite
// y that is not whole gives NaN; 0^y for finite negative y gives an
// infinity. Results below the smallest subnormal round as any other:
// 0.5^1075, exactly half of 2^-1074, is +0.
//
// The tests hold it to MPFR's power, bit for bit, on millions of powers
// of every kind (tests/power_mpfr_test.cpp), and the same answers on
// Windows, on arm64 and in WebAssembly (tools/power_check.cpp).
//
//   power(1.12, 342) == 0x1.e33ae647bf66fp+55  (a C library may give ...66e)
//   power(2.0, -1074) == 0x1p-1074
//   power(0.5, 1075) == 0.0
//   power(-2.0, 3.0) == -8.0
#pragma once

namespace calc {

double power(double x, double y);

}  // namespace calc
