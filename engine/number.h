// Number: what a register holds. Does not format or parse text (see
// entry_text.h and display_text.h) and knows nothing of the stack.
//
// A register holds an IEEE 754 double (negative zero, infinities and NaN
// included) or the integer zero: a zero without sign that a division by a
// zero X leaves, and that register n starts with. The integer zero
//   - negates to itself;
//   - counts as +0.0 against a double, and the result is then a double
//     (integer zero * -3 is -0.0);
//   - gives the integer zero again under +, - and * with another integer zero;
//   - survives every copy, so stack lifts and stores keep it.
#pragma once

#include <cmath>
#include <type_traits>

namespace calc {

class Number {
public:
    constexpr Number() = default;
    constexpr Number(double value) : value_(value) {}  // NOLINT: a double is a Number

    static constexpr Number integer_zero() {
        Number zero;
        zero.integer_zero_ = true;
        return zero;
    }

    constexpr bool is_integer_zero() const { return integer_zero_; }
    // The value as a double; the integer zero reads as +0.0.
    constexpr double value() const { return value_; }
    // +0.0, -0.0 and the integer zero are all zero (the divisor test).
    constexpr bool is_zero() const { return value_ == 0.0; }

    // Same kind and same bits: tells -0.0 from +0.0 and +0.0 from the
    // integer zero. Every NaN is identical to every other NaN. Apart from
    // NaN, two doubles have the same bits exactly when they are equal and
    // carry the same sign (equal zeros may differ only in their sign).
    bool identical(Number other) const {
        if (integer_zero_ != other.integer_zero_) return false;
        if (std::isnan(value_)) return std::isnan(other.value_);
        return value_ == other.value_ && std::signbit(value_) == std::signbit(other.value_);
    }

    friend constexpr Number operator-(Number a) {
        return a.integer_zero_ ? a : Number(-a.value_);
    }
    friend constexpr Number operator+(Number a, Number b) {
        return both_integer_zero(a, b) ? integer_zero() : Number(a.value_ + b.value_);
    }
    friend constexpr Number operator-(Number a, Number b) {
        return both_integer_zero(a, b) ? integer_zero() : Number(a.value_ - b.value_);
    }
    friend constexpr Number operator*(Number a, Number b) {
        return both_integer_zero(a, b) ? integer_zero() : Number(rounded(a.value_ * b.value_));
    }
    // Plain IEEE division; callers decide first what a zero divisor means.
    friend constexpr Number operator/(Number a, Number b) { return Number(a.value_ / b.value_); }

private:
    // A product rounded to a double before anything adds to it. A compiler
    // told to contract (-ffp-contract=fast, GCC's default for C++ where the
    // CPU has fused multiply-add, as every arm64 one has) fuses a product
    // into the sum that takes it, with one rounding for the two, also
    // across inlined functions: the solver's PV*q*i + FV*i would then differ
    // in its last bit. A volatile double must be stored and read back as a
    // double, so no compiler can carry the unrounded product past it,
    // whatever it is told. Pragmas cannot promise that: clang's
    // -ffp-contract=fast disregards its own, and GCC 12 drops its optimize
    // pragma's setting where it inlines a function into a caller without it.
    static constexpr double rounded(double product) {
        if (std::is_constant_evaluated()) return product;
        volatile double stored = product;
        return stored;
    }

    static constexpr bool both_integer_zero(Number a, Number b) {
        return a.integer_zero_ && b.integer_zero_;
    }

    double value_ = 0.0;  // +0.0 whenever integer_zero_ is set
    bool integer_zero_ = false;
};

}  // namespace calc
