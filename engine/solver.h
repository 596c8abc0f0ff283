// The financial registers and the time-value-of-money solver. Does not
// decide between storing and solving (Calculator::press_fin does) and
// never writes a register.
//
// Ordinary annuity, payments at the end of each period, cash-flow signs:
//   PV*q + PMT*(q - 1)/i + FV = 0,   q = (1 + i)^n
// or, at a zero rate, PV + PMT*n + FV = 0. Here i is register i / 100.
// Every step below is one double operation, in the order written, so a
// result is the same to the last bit wherever it is computed.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "number.h"

namespace calc {

struct FinancialRegisters {
    Number n = Number::integer_zero();  // number of periods
    Number i;                           // rate per period, in percent
    Number pv;                          // present value
    Number pmt;                         // payment at the end of each period
    Number fv;                          // future value
};

// Each solver gives the value, or nothing where a division by zero or the
// power (see compound_factor) fails. Infinities and NaN are results, not
// failures.

// i != 0:  PMT = -(PV*q*i + FV*i) / (q - 1)
// i == 0:  PMT = -(PV + FV) / n
std::optional<Number> solve_pmt(const FinancialRegisters& fin);

// i != 0:  FV = -(PV*q + PMT*(q - 1)/i)
// i == 0:  FV = -(PV + PMT*n)
std::optional<Number> solve_fv(const FinancialRegisters& fin);

// i != 0:  PV = -(FV/q + PMT*(q - 1)/(i*q))
// i == 0:  PV = -(FV + PMT*n)
std::optional<Number> solve_pv(const FinancialRegisters& fin);

// q = growth^n by one power evaluation (power.h: correctly rounded, with
// IEEE 754 pow's special values).
// Fails exactly where that pow signals division by zero, invalid or
// overflow: a zero growth with finite negative n; a finite negative growth
// with finite n that is not whole; a finite growth and n whose power
// overflows. Underflow to zero is no failure.
std::optional<double> compound_factor(double growth, Number n);

// A financial register: its key (the key's label in lower case), where it
// is held, and its solver (none for n and i, which are only stored).
struct FinancialRegister {
    std::string_view key;
    Number FinancialRegisters::*held;
    std::optional<Number> (*solve)(const FinancialRegisters&);
};

inline constexpr std::array<FinancialRegister, 5> financial_registers{{
    {"n", &FinancialRegisters::n, nullptr},
    {"i", &FinancialRegisters::i, nullptr},
    {"pv", &FinancialRegisters::pv, &solve_pv},
    {"pmt", &FinancialRegisters::pmt, &solve_pmt},
    {"fv", &FinancialRegisters::fv, &solve_fv},
}};

// The register with this key, or nullptr.
const FinancialRegister* find_register(std::string_view key);

}  // namespace calc
