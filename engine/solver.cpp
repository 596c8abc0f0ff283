#include "solver.h"

#include <cmath>

namespace calc {
namespace {

std::optional<Number> divide(Number dividend, Number divisor) {
    if (divisor.is_zero()) return std::nullopt;
    return dividend / divisor;
}

// The rate as a fraction. Divided by 100, not multiplied by 0.01: the two
// differ in the last bit for some rates (35 for one).
double rate(const FinancialRegisters& fin) { return fin.i.value() / 100.0; }

}  // namespace

Number* FinancialRegisters::find(std::string_view key) {
    if (key == "n") return &n;
    if (key == "i") return &i;
    if (key == "pv") return &pv;
    if (key == "pmt") return &pmt;
    if (key == "fv") return &fv;
    return nullptr;
}

std::optional<double> compound_factor(double growth, Number n) {
    const double exponent = n.value();
    const double q = std::pow(growth, exponent);
    const bool finite_growth = std::isfinite(growth);
    const bool finite_exponent = std::isfinite(exponent);
    if (growth == 0.0 && finite_exponent && exponent < 0) return std::nullopt;
    if (finite_growth && growth < 0 && finite_exponent && exponent != std::trunc(exponent)) {
        return std::nullopt;
    }
    if (finite_growth && finite_exponent && std::isinf(q)) return std::nullopt;
    return q;
}

std::optional<Number> solve_pmt(const FinancialRegisters& fin) {
    const double i = rate(fin);
    if (i == 0.0) {
        const Number s = fin.pv + fin.fv;
        return divide(-s, fin.n);
    }
    const auto q = compound_factor(1.0 + i, fin.n);
    if (!q) return std::nullopt;
    const Number a = fin.pv * *q;
    const Number b = a * i;
    const Number c = fin.fv * i;
    const Number s = b + c;
    const Number d = *q - 1.0;
    return divide(-s, d);
}

std::optional<Number> solve_fv(const FinancialRegisters& fin) {
    const double i = rate(fin);
    if (i == 0.0) {
        const Number p = fin.pmt * fin.n;
        const Number s = fin.pv + p;
        return -s;
    }
    const auto q = compound_factor(1.0 + i, fin.n);
    if (!q) return std::nullopt;
    const Number a = fin.pv * *q;
    const Number d = *q - 1.0;
    const Number b = fin.pmt * d;
    const auto c = divide(b, i);
    if (!c) return std::nullopt;
    const Number s = a + *c;
    return -s;
}

std::optional<Number> solve_pv(const FinancialRegisters& fin) {
    const double i = rate(fin);
    if (i == 0.0) {
        const Number p = fin.pmt * fin.n;
        const Number s = fin.fv + p;
        return -s;
    }
    const auto q = compound_factor(1.0 + i, fin.n);
    if (!q) return std::nullopt;
    const auto a = divide(fin.fv, *q);
    if (!a) return std::nullopt;
    const Number d = *q - 1.0;
    const Number b = fin.pmt * d;
    const Number e = i * *q;
    const auto c = divide(b, e);
    if (!c) return std::nullopt;
    const Number s = *a + *c;
    return -s;
}

}  // namespace calc
