// The power's constants: the tables that reduce x and 2^t, and ln 2, 1/ln 2
// and 1/3. What each holds, to how many bits and how it is made is written
// beside it in tables.inc, which tools/power_tables.cpp writes from MPFR
// (power-tables > engine/power/tables.inc); a test checks that the file is
// what the tool writes. Nothing of the engine uses MPFR.
//
// The fast step's double-doubles of log2(1/r) and 2^(j/64) are not among
// them: fast_step.cpp works them out once from the 255-bit constants here,
// so that the engine carries each of those numbers only once.
#pragma once

#include <cstdint>

#include "double_double.h"
#include "wide_integer.h"

namespace calc::power_steps {

// A constant c below 2 as the whole number nearest to c 2^255: 255 bits
// after the point, within 2^-256.
using WideConstant = Limbs256;

// One definition for the whole engine (inline), however many steps use it.
#include "tables.inc"

// The row of log_reciprocal for m = 1.fraction: the nearest i/512, so that
// |m - (1 + i/512)| <= 2^-10.
inline int log_row(std::uint64_t fraction) { return static_cast<int>((fraction + (std::uint64_t{1} << 42)) >> 43); }

}  // namespace calc::power_steps
