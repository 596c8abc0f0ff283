#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "number.h"

namespace calc {
namespace {

const Number int_zero = Number::integer_zero();

TEST(Number, IntegerZeroHasNoSignAndReadsAsPositiveZero) {
    EXPECT_TRUE((-int_zero).is_integer_zero());
    EXPECT_TRUE(int_zero.is_zero());
    EXPECT_FALSE(std::signbit(int_zero.value()));
    EXPECT_FALSE(int_zero.identical(Number(0.0)));
    EXPECT_TRUE(Number(-0.0).is_zero());
    EXPECT_FALSE(Number(-0.0).identical(Number(0.0)));
}

struct IdentityCase {
    Number a;
    Number b;
    bool identical;
};

TEST(Number, IdenticalMeansSameKindAndSameBits) {
    const double inf = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const IdentityCase cases[] = {
        {-0.0, -0.0, true},
        {0.0, -0.0, false},
        {int_zero, int_zero, true},
        {int_zero, -0.0, false},
        {1.0, std::nextafter(1.0, 2.0), false},
        {tiny, tiny, true},
        {tiny, -tiny, false},
        {inf, inf, true},
        {inf, -inf, false},
        {std::nan(""), -std::nan("1"), true},  // any NaN is any other
        {std::nan(""), inf, false},
        {1.0, std::nan(""), false},
    };
    for (const IdentityCase& c : cases) {
        EXPECT_EQ(c.a.identical(c.b), c.identical) << c.a.value() << " " << c.b.value();
        EXPECT_EQ(c.b.identical(c.a), c.identical) << c.b.value() << " " << c.a.value();
    }
}

struct Case {
    const char* what;
    Number result;
    Number expected;
};

TEST(Number, ArithmeticKeepsTheIntegerZeroOnlyBetweenIntegerZeros) {
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"int0 + int0", int_zero + int_zero, int_zero},
        {"int0 - int0", int_zero - int_zero, int_zero},
        {"int0 * int0", int_zero * int_zero, int_zero},
        {"int0 * -3 is a negative double zero", int_zero * Number(-3.0), Number(-0.0)},
        {"int0 + -0.0 is +0.0", int_zero + Number(-0.0), Number(0.0)},
        {"-0.0 - int0 is -0.0", Number(-0.0) - int_zero, Number(-0.0)},
        {"int0 - 5", int_zero - Number(5.0), Number(-5.0)},
        {"int0 * inf is NaN", int_zero * Number(inf), Number(std::nan(""))},
        {"negating +0.0", -Number(0.0), Number(-0.0)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.result.identical(c.expected)) << c.what;
    }
}

}  // namespace
}  // namespace calc
