// The solver on its own: register contents in, value or failure out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "entry_text.h"
#include "solver.h"

namespace calc {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan_value = std::nan("");
const Number int_zero = Number::integer_zero();

using Solve = std::optional<Number> (*)(const FinancialRegisters&);

struct Case {
    const char* what;
    FinancialRegisters fin;
    Solve solve;
    std::optional<std::string> expected;  // shortest text; nothing: the solve fails
};

FinancialRegisters regs(Number n, Number i, Number pv, Number pmt, Number fv) {
    return FinancialRegisters{n, i, pv, pmt, fv};
}

TEST(Solver, ResultsAndFailures) {
    const Case cases[] = {
        // Everything zero, as at start: n is the integer zero.
        {"fresh PMT: zero rate over n = 0", regs(int_zero, 0.0, 0.0, 0.0, 0.0), solve_pmt, std::nullopt},
        {"fresh FV is -0", regs(int_zero, 0.0, 0.0, 0.0, 0.0), solve_fv, "-0.0"},
        {"fresh PV is -0", regs(int_zero, 0.0, 0.0, 0.0, 0.0), solve_pv, "-0.0"},
        // n zero at a nonzero rate.
        {"n 0: PMT fails", regs(0.0, 1.0, 1000.0, 0.0, 0.0), solve_pmt, std::nullopt},
        {"n 0: FV is -PV", regs(0.0, 1.0, 1000.0, -100.0, 0.0), solve_fv, "-1000.0"},
        {"n 0: PV is -FV", regs(0.0, 1.0, 0.0, -100.0, 500.0), solve_pv, "-500.0"},
        // Zero rates: -0, the integer zero, a rate whose hundredth is zero.
        {"rate -0", regs(10.0, -0.0, 1000.0, 0.0, 0.0), solve_pmt, "-100.0"},
        {"rate integer zero", regs(10.0, int_zero, 1000.0, 0.0, 0.0), solve_pmt, "-100.0"},
        {"rate 5e-324", regs(10.0, 5e-324, 1000.0, 0.0, 0.0), solve_pmt, "-100.0"},
        // A rate too small to change 1 + i: q is 1.
        {"tiny rate: PMT fails", regs(12.0, 1e-15, 1000.0, 0.0, 0.0), solve_pmt, std::nullopt},
        {"tiny rate: FV is -PV", regs(12.0, 1e-15, 1000.0, -100.0, 0.0), solve_fv, "-1000.0"},
        {"tiny rate: PV is -FV", regs(12.0, 1e-15, 0.0, -100.0, 700.0), solve_pv, "-700.0"},
        // Growth factor zero.
        {"i -100, n 12: PV fails", regs(12.0, -100.0, 0.0, -100.0, 0.0), solve_pv, std::nullopt},
        {"i -100, n 12: PMT", regs(12.0, -100.0, 1000.0, 0.0, 0.0), solve_pmt, "-0.0"},
        {"i -100, n 12: FV", regs(12.0, -100.0, 1000.0, -100.0, 0.0), solve_fv, "100.0"},
        {"i -100, n -1: PMT fails", regs(-1.0, -100.0, 1000.0, 0.0, 0.0), solve_pmt, std::nullopt},
        {"i -100, n -1: FV fails", regs(-1.0, -100.0, 1000.0, 0.0, 0.0), solve_fv, std::nullopt},
        {"i -100, n -1: PV fails", regs(-1.0, -100.0, 0.0, 0.0, 1000.0), solve_pv, std::nullopt},
        // Negative growth factor: a whole n works, a fractional one fails.
        {"i -300, n 2.5: PMT fails", regs(2.5, -300.0, 1.0, 0.0, 0.0), solve_pmt, std::nullopt},
        {"i -300, n 2.5: FV fails", regs(2.5, -300.0, 1.0, 0.0, 0.0), solve_fv, std::nullopt},
        {"i -300, n 2.5: PV fails", regs(2.5, -300.0, 0.0, 0.0, 1.0), solve_pv, std::nullopt},
        {"i -300, n 3: FV", regs(3.0, -300.0, 1.0, 0.0, 0.0), solve_fv, "8.0"},
        // A compound factor beyond the double range fails; one below it is 0.
        {"n 1e5 at 1%: PMT fails", regs(100000.0, 1.0, 1000.0, 0.0, 0.0), solve_pmt, std::nullopt},
        {"n 1e5 at 1%: FV fails", regs(100000.0, 1.0, 1000.0, 0.0, 0.0), solve_fv, std::nullopt},
        {"n 1e5 at 1%: PV fails", regs(100000.0, 1.0, 0.0, 0.0, 1000.0), solve_pv, std::nullopt},
        {"n -1e5 at 1%: PV fails", regs(-100000.0, 1.0, 0.0, 0.0, 1000.0), solve_pv, std::nullopt},
        {"n -1e5 at 1%: FV", regs(-100000.0, 1.0, 1000.0, -100.0, 0.0), solve_fv, "-10000.0"},
        {"n -1e5 at 1%: PMT is FV*i", regs(-100000.0, 1.0, 1000.0, 0.0, 1000.0), solve_pmt, "10.0"},
        // q is a tiny subnormal and i*q rounds to zero: PV fails on it.
        {"i -40, n 1457: i*q is 0, PV fails", regs(1457.0, -40.0, 0.0, 1.0, 0.0), solve_pv, std::nullopt},
        // An infinite rate and n -1: q is 0 but i*q is NaN, so only FV/q fails.
        {"i inf, n -1: q is 0, PV fails", regs(-1.0, inf, 0.0, 0.0, 1000.0), solve_pv, std::nullopt},
        // Overflow and infinities are results, not failures.
        {"overflowing product", regs(12.0, 100.0, 1e308, 0.0, 0.0), solve_fv, "-inf"},
        {"q infinite: PMT is NaN", regs(inf, 1.0, 1000.0, 0.0, 0.0), solve_pmt, "nan"},
        {"NaN rate flows through", regs(12.0, nan_value, 1000.0, 0.0, 0.0), solve_fv, "nan"},
        // The integer zero through the zero-rate formulas.
        {"FV of integer zeros", regs(int_zero, 0.0, int_zero, int_zero, 0.0), solve_fv, "0"},
        {"PV of integer zeros", regs(int_zero, 0.0, 0.0, int_zero, int_zero), solve_pv, "0"},
        {"FV: one +0 register makes -0", regs(int_zero, 0.0, 0.0, int_zero, 0.0), solve_fv, "-0.0"},
        {"PMT of integer zeros over 12", regs(12.0, 0.0, int_zero, 0.0, int_zero), solve_pmt, "0.0"},
        {"general formulas give doubles", regs(int_zero, 5.0, int_zero, int_zero, 0.0), solve_fv, "-0.0"},
        // The sum is formed first, then negated: -0 and +0 terms make -0.
        {"FV of PV -0 at 5%", regs(12.0, 5.0, -0.0, 0.0, 0.0), solve_fv, "-0.0"},
        {"PV of FV -0 at 5%", regs(12.0, 5.0, 0.0, 0.0, -0.0), solve_pv, "-0.0"},
    };
    for (const Case& c : cases) {
        const std::optional<Number> result = c.solve(c.fin);
        if (!c.expected) {
            EXPECT_FALSE(result) << c.what << " gave " << shortest_text(result.value_or(0.0));
        } else if (!result) {
            ADD_FAILURE() << c.what << " failed";
        } else {
            EXPECT_EQ(shortest_text(*result), *c.expected) << c.what;
        }
    }
}

TEST(Solver, RateIsTheRegisterDividedByOneHundred) {
    // 35 / 100 and 35 * 0.01 are different doubles, and the PMT for one
    // period at 35 % tells them apart: PMT = -(PV*q*i) / (q - 1).
    const auto pmt_at = [](double i) {
        const double q = std::pow(1.0 + i, 1.0);
        return -((1000.0 * q) * i) / (q - 1.0);
    };
    ASSERT_NE(pmt_at(35.0 / 100.0), pmt_at(35.0 * 0.01));
    EXPECT_EQ(solve_pmt(regs(1.0, 35.0, 1000.0, 0.0, 0.0))->value(), pmt_at(35.0 / 100.0));
}

TEST(Solver, CompoundFactorFailsExactlyWherePowSignals) {
    const struct {
        double growth;
        double n;
        std::optional<double> q;
    } cases[] = {
        {nan_value, 0.0, 1.0},      // anything to the power zero is 1
        {1.0, nan_value, 1.0},      // 1 to any power is 1
        {0.0, -inf, inf},           // not a failure
        {0.0, -1.0, std::nullopt},  // division by zero
        {0.0, 12.0, 0.0},
        {0.0, 2.5, 0.0},            // a zero base: any positive n
        {-2.0, 0.5, std::nullopt},  // invalid
        {-2.0, 3.0, -8.0},
        {-2.0, inf, inf},
        {-2.0, nan_value, nan_value},  // NaN is not a finite n
        {-inf, 2.5, inf},              // -inf is not a finite base
        {1.01, 100000.0, std::nullopt},  // overflow
        {1.01, -100000.0, 0.0},          // underflow is no failure
        {inf, 2.0, inf},
        {1.5, inf, inf},
        {0.5, inf, 0.0},
    };
    for (const auto& c : cases) {
        const std::optional<double> q = compound_factor(c.growth, c.n);
        ASSERT_EQ(q.has_value(), c.q.has_value()) << c.growth << "^" << c.n;
        if (q) {
            EXPECT_TRUE(std::isnan(*c.q) ? std::isnan(*q) : *q == *c.q) << c.growth << "^" << c.n << " gave " << *q;
        }
    }
    // The integer zero as n counts as +0: q is 1.
    EXPECT_EQ(compound_factor(1.05, int_zero), 1.0);
}

}  // namespace
}  // namespace calc
