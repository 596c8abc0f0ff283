#include "solver.h"

#include <cmath>

#include "power.h"

namespace calc {
namespace {

// Each step is one double operation, rounded on its own: every product is
// a Number's, which no compiler may fuse into the sum after it (number.h).

std::optional<Number> divide(Number dividend, Number divisor) {
    if (divisor.is_zero()) return std::nullopt;
    return dividend / divisor;
}

// The rate as a fraction. Divided by 100, not multiplied by 0.01: the two
// differ in the last bit for some rates (35 for one).
double rate(const FinancialRegisters& fin) { return fin.i.value() / 100.0; }

// PMT*(q - 1): the payments' part of the general formulas for FV and PV,
// before it is divided by i or by i*q.
Number payments_times_growth(const FinancialRegisters& fin, double q) {
    const Number q_minus_1 = q - 1.0;
    return fin.pmt * q_minus_1;
}

// At a zero rate, FV = -(PV + PMT*n) and PV = -(FV + PMT*n): the other
// amount plus the payments, negated.
Number zero_rate_amount(Number other_amount, const FinancialRegisters& fin) {
    const Number payments = fin.pmt * fin.n;
    const Number sum = other_amount + payments;
    return -sum;
}

}  // namespace

const FinancialRegister* find_register(std::string_view key) {
    for (const FinancialRegister& reg : financial_registers) {
        if (reg.key == key) return &reg;
    }
    return nullptr;
}

std::optional<double> compound_factor(double growth, Number n) {
    const double exponent = n.value();
    const double q = power(growth, exponent);
    const bool finite_growth = std::isfinite(growth);
    const bool finite_exponent = std::isfinite(exponent);
    // A zero growth with a finite negative n, the pole, is caught by the
    // overflow test below: the power is then an infinity.
    if (finite_growth && growth < 0 && finite_exponent && exponent != std::trunc(exponent)) {
        return std::nullopt;
    }
    if (finite_growth && finite_exponent && std::isinf(q)) return std::nullopt;
    return q;
}

// PMT = -(PV*q*i + FV*i) / (q - 1)
std::optional<Number> solve_pmt(const FinancialRegisters& fin) {
    const double i = rate(fin);
    if (i == 0.0) {
        const Number amounts = fin.pv + fin.fv;
        return divide(-amounts, fin.n);
    }
    const auto q = compound_factor(1.0 + i, fin.n);
    if (!q) return std::nullopt;
    const Number grown_pv = fin.pv * *q;
    const Number grown_pv_interest = grown_pv * i;
    const Number fv_interest = fin.fv * i;
    const Number interest = grown_pv_interest + fv_interest;
    const Number q_minus_1 = *q - 1.0;
    return divide(-interest, q_minus_1);
}

// FV = -(PV*q + PMT*(q - 1)/i)
std::optional<Number> solve_fv(const FinancialRegisters& fin) {
    const double i = rate(fin);
    if (i == 0.0) return zero_rate_amount(fin.pv, fin);
    const auto q = compound_factor(1.0 + i, fin.n);
    if (!q) return std::nullopt;
    const Number grown_pv = fin.pv * *q;
    // i is not zero here, so this division cannot fail.
    const Number grown_payments = payments_times_growth(fin, *q) / i;
    const Number sum = grown_pv + grown_payments;
    return -sum;
}

// PV = -(FV/q + PMT*(q - 1)/(i*q))
std::optional<Number> solve_pv(const FinancialRegisters& fin) {
    const double i = rate(fin);
    if (i == 0.0) return zero_rate_amount(fin.fv, fin);
    const auto q = compound_factor(1.0 + i, fin.n);
    if (!q) return std::nullopt;
    const auto discounted_fv = divide(fin.fv, *q);
    if (!discounted_fv) return std::nullopt;
    const Number scaled_payments = payments_times_growth(fin, *q);
    // i*q can round to zero while q does not (i = -40 %, n = 1457).
    const Number interest_factor = Number(i) * *q;
    const auto discounted_payments = divide(scaled_payments, interest_factor);
    if (!discounted_payments) return std::nullopt;
    const Number sum = *discounted_fv + *discounted_payments;
    return -sum;
}

}  // namespace calc
