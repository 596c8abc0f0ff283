// The power's layers on their own, each result checked exactly against
// MPFR: the double-double operations (engine/power/double_double.h) on
// inputs where a split or a product is easy to get one bit wrong, the
// whole numbers' sums, differences and rounding to a double
// (wide_integer.h) where carries and ties run across limbs, and the
// N-limb floats (wide_float.h), whose every result is the exact one cut
// to N limbs, or within 2^(1 - 64 N) of it where the smaller addend's far
// bits were let go. Through the headers' own functions only, so that any
// way of writing their arithmetic is held to the same answers.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "double_bits.h"
#include "mpfr_power.h"
#include "power/double_double.h"
#include "power/wide_float.h"
#include "power/wide_integer.h"

namespace calc::power_steps {
namespace {

using std::uint64_t;

constexpr uint64_t ones = ~uint64_t{0};
constexpr uint64_t top = uint64_t{1} << 63;

std::string hex(double v) {
    char text[48];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

// An MPFR number wide enough for every sum of the tests' doubles and
// limbs to be exact in it (a double-double of far apart doubles spans
// some 2,100 bits).
class Exact {
public:
    Exact() { mpfr_init2(v_, 2400); }
    explicit Exact(double d) : Exact() { mpfr_set_d(v_, d, MPFR_RNDN); }
    ~Exact() { mpfr_clear(v_); }
    Exact(const Exact&) = delete;
    Exact& operator=(const Exact&) = delete;
    mpfr_ptr get() { return v_; }
    mpfr_srcptr get() const { return v_; }
    bool operator==(const Exact& other) const { return mpfr_equal_p(v_, other.v_) != 0; }

private:
    mpfr_t v_;
};

// sum of limb[i] 2^(64 i + scale), negated if asked.
template <std::size_t L>
void set_limbs(Exact& out, const Limbs<L>& limbs, long scale, bool negative = false) {
    mpfr_set_zero(out.get(), 1);
    Exact part;
    for (std::size_t i = 0; i < L; ++i) {
        mpfr_set_d(part.get(), static_cast<double>(limbs[i] >> 32), MPFR_RNDN);
        mpfr_mul_2si(part.get(), part.get(), 32, MPFR_RNDN);
        mpfr_add_d(part.get(), part.get(), static_cast<double>(limbs[i] & 0xffffffffu), MPFR_RNDN);
        mpfr_mul_2si(part.get(), part.get(), static_cast<long>(64 * i) + scale, MPFR_RNDN);
        mpfr_add(out.get(), out.get(), part.get(), MPFR_RNDN);
    }
    if (negative) mpfr_neg(out.get(), out.get(), MPFR_RNDN);
}

template <std::size_t N>
void set_wide(Exact& out, const Wide<N>& w) {
    set_limbs(out, w.limb, static_cast<long>(w.exponent) - static_cast<long>(64 * N), w.negative);
}

// How many bits stand from v's highest set bit to its lowest, both counted.
int significant_bits(double v) {
    if (v == 0) return 0;
    int exponent;
    double m = std::frexp(std::fabs(v), &exponent);
    int bits = 0;
    while (m != 0) {
        m = m * 2;
        m -= std::floor(m);
        ++bits;
    }
    return bits;
}

// Doubles whose low bits are hard on a split: runs of ones and a lone
// half just where 26 bits are cut off, the largest mantissa (its rounding
// carries into the exponent), and seeded random ones at every scale.
std::vector<double> hard_doubles() {
    std::vector<double> values = {
        0x1.0000007ffffffp+0, 0x1.0000008000000p+0, 0x1.0000004000000p+0, 0x1.0000003ffffffp+0,
        0x1.000000c000000p+0, 0x1.fffffffffffffp+0, 0x1.ffffffc000000p+0, 0x1.ffffffbffffffp+0,
        0x1.0000000000001p+0, 0x1.5555555555555p-2, 1.0, 3.0, 0x1p-1022, 0x1.fffffffffffffp-1000,
        0x1.0000007ffffffp+900, 0x1.fffffffffffffp+1000, 0x1.921fb54442d18p+1,
    };
    std::mt19937_64 random(20270104);
    for (int i = 0; i < 3000; ++i) {
        uint64_t fraction = random() >> 12;
        if (i % 3 == 0) fraction |= (uint64_t{1} << 27) - 1;         // a run of ones below the cut
        if (i % 3 == 1) fraction = (fraction & ~((uint64_t{1} << 27) - 1)) | (uint64_t{1} << 26);  // a lone half
        const int exponent = static_cast<int>(random() % 1200) - 600;
        values.push_back(std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -52), exponent));
    }
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; i += 2) values.push_back(-values[i]);
    return values;
}

TEST(DoubleDoubleLayer, SplitsIntoTwoHalvesOfAtMost26BitsThatAddUpToTheDouble) {
    for (const double a : hard_doubles()) {
        if (std::fabs(a) > 0x1p1000) continue;  // a split's hi may round up to 2^(e+1), kept finite here
        const DoubleDouble halves = split(a);
        Exact sum(halves.hi);
        mpfr_add_d(sum.get(), sum.get(), halves.lo, MPFR_RNDN);
        EXPECT_TRUE(sum == Exact(a)) << hex(a) << " split into " << hex(halves.hi) << " + " << hex(halves.lo);
        EXPECT_LE(significant_bits(halves.hi), 26) << hex(a) << ": hi " << hex(halves.hi);
        EXPECT_LE(significant_bits(halves.lo), 26) << hex(a) << ": lo " << hex(halves.lo);
    }
}

TEST(DoubleDoubleLayer, TwoProductIsTheExactProduct) {
    const std::vector<double> values = hard_doubles();
    std::mt19937_64 random(7);
    auto check = [](double a, double b) {
        const DoubleDouble p = two_product(a, b);
        Exact exact(a);
        mpfr_mul_d(exact.get(), exact.get(), b, MPFR_RNDN);
        Exact sum(p.hi);
        mpfr_add_d(sum.get(), sum.get(), p.lo, MPFR_RNDN);
        Exact left;
        mpfr_sub(left.get(), exact.get(), sum.get(), MPFR_RNDN);
        const bool exact_product = mpfr_zero_p(left.get()) != 0;
        EXPECT_TRUE(exact_product && p.hi == a * b)
            << hex(a) << " * " << hex(b) << " gave " << hex(p.hi) << " + " << hex(p.lo) << ", off by "
            << mpfr_get_d(left.get(), MPFR_RNDN);
    };
    // Products kept far from overflow and from the subnormals, where lo
    // would lose bits.
    auto in_range = [](double a, double b) { return std::abs(std::ilogb(a) + std::ilogb(b)) < 900; };
    for (const double a : values) {
        if (in_range(a, a)) check(a, a);
        const double b = values[random() % values.size()];
        if (in_range(a, b)) check(a, b);
    }
    check(0x1.fffffffffffffp+0, 0x1.0000000000001p+0);
    check(0x1.0000007ffffffp+0, -0x1.0000007ffffffp+0);
}

TEST(DoubleDoubleLayer, TwoSumIsTheExactSumWhateverTheSizes) {
    const std::vector<double> values = hard_doubles();
    std::mt19937_64 random(11);
    auto check = [](double a, double b) {
        for (const bool fast : {false, true}) {
            if (fast && !(std::fabs(a) >= std::fabs(b))) continue;
            const DoubleDouble s = fast ? fast_two_sum(a, b) : two_sum(a, b);
            Exact exact(a);
            mpfr_add_d(exact.get(), exact.get(), b, MPFR_RNDN);
            Exact sum(s.hi);
            mpfr_add_d(sum.get(), sum.get(), s.lo, MPFR_RNDN);
            EXPECT_TRUE(sum == exact && s.hi == a + b)
                << (fast ? "fast_two_sum(" : "two_sum(") << hex(a) << ", " << hex(b) << ") gave " << hex(s.hi)
                << " + " << hex(s.lo);
        }
    };
    for (const double a : values) {
        const double b = values[random() % values.size()];
        check(a, b);
        check(b, a);
        check(a, -a);
        check(a, std::nextafter(-a, 0.0));
        check(a, a * 0x1p-53);
    }
    check(1, 0x1p-53);
    check(1, 0x1p-53 + 0x1p-105);
    check(0x1p1023, 0x1p970);
    check(0x1p1000, 0x1p-1000);
    check(0x1p-1074, 0x1p-1022);
}

// The product of two renormalised double-doubles, within 2^-103 of the
// exact one relative to the product of their highs (its comment derives
// the bound).
TEST(DoubleDoubleLayer, MultiplyIsWithinItsBound) {
    std::mt19937_64 random(13);
    const std::vector<double> values = hard_doubles();
    for (int done = 0; done < 2000;) {
        const double a_hi = values[random() % values.size()];
        const double b_hi = values[random() % values.size()];
        if (std::abs(std::ilogb(a_hi)) > 900 || std::abs(std::ilogb(b_hi)) > 900 ||
            std::abs(std::ilogb(a_hi) + std::ilogb(b_hi)) > 900) {
            continue;
        }
        ++done;
        // Each lo up to half a unit of its hi's last place, either sign.
        const DoubleDouble a = fast_two_sum(a_hi, a_hi * 0x1p-54 * (static_cast<double>(random() % 1000) / 1000));
        const DoubleDouble b = fast_two_sum(b_hi, -b_hi * 0x1p-54 * (static_cast<double>(random() % 1000) / 1000));
        const DoubleDouble p = multiply(a, b);
        Exact exact(a.hi);
        mpfr_add_d(exact.get(), exact.get(), a.lo, MPFR_RNDN);
        Exact factor(b.hi);
        mpfr_add_d(factor.get(), factor.get(), b.lo, MPFR_RNDN);
        mpfr_mul(exact.get(), exact.get(), factor.get(), MPFR_RNDN);
        Exact error(p.hi);
        mpfr_add_d(error.get(), error.get(), p.lo, MPFR_RNDN);
        mpfr_sub(error.get(), error.get(), exact.get(), MPFR_RNDN);
        const double relative = std::fabs(mpfr_get_d(error.get(), MPFR_RNDN) / (a.hi * b.hi));
        EXPECT_LE(relative, 0x1p-103) << "(" << hex(a.hi) << " + " << hex(a.lo) << ") * (" << hex(b.hi) << " + "
                                      << hex(b.lo) << ")";
    }
}

// Limbs with carries and borrows running the whole length, and seeded
// random ones of every length.
std::vector<Limbs256> hard_limbs() {
    std::vector<Limbs256> values = {
        {0, 0, 0, 0},       {1, 0, 0, 0},       {ones, 0, 0, 0}, {ones, ones, ones, 0},
        {ones, ones, ones, ones >> 1}, {0, 0, 0, top}, {0, 0, 0, 1},  {ones, 0, ones, 0},
        {1, 0, 0, top},     {0, ones, 0, ones >> 2},
    };
    std::mt19937_64 random(17);
    for (int i = 0; i < 400; ++i) {
        Limbs256 v{random(), random(), random(), random() >> (1 + random() % 63)};
        for (std::size_t j = random() % 4; j < 4; j += 2) v[j] = random() % 2 ? ones : 0;
        values.push_back(v);
    }
    return values;
}

TEST(WideIntegerLayer, AddsAndSubtractsWithEveryCarryAndBorrow) {
    const std::vector<Limbs256> values = hard_limbs();
    for (const Limbs256& a : values) {
        for (const Limbs256& b : {values[3], values[4], values[(a[0] + a[3]) % values.size()], a}) {
            if (b[3] > (ones >> 1) || a[3] > (ones >> 1)) continue;  // the sum below 2^256
            Exact ea, eb, got, expected;
            set_limbs(ea, a, 0);
            set_limbs(eb, b, 0);
            mpfr_add(expected.get(), ea.get(), eb.get(), MPFR_RNDN);
            set_limbs(got, add(a, b), 0);
            EXPECT_TRUE(got == expected) << "add " << a[0] << " " << a[1] << " " << a[2] << " " << a[3];
            const bool in_order = mpfr_cmp(ea.get(), eb.get()) >= 0;
            mpfr_sub(expected.get(), in_order ? ea.get() : eb.get(), in_order ? eb.get() : ea.get(), MPFR_RNDN);
            set_limbs(got, in_order ? subtract(a, b) : subtract(b, a), 0);
            EXPECT_TRUE(got == expected) << "subtract " << a[0] << " " << a[1] << " " << a[2] << " " << a[3];
        }
    }
}

// v 2^exponent as MPFR rounds it into a double: ties to even, subnormals
// with only their bits, overflow to infinity.
double mpfr_rounded(const Limbs256& v, int exponent) {
    Exact exact;
    set_limbs(exact, v, exponent);
    MPFR_DECL_INIT(rounded, 53);
    int direction = mpfr_set(rounded, exact.get(), MPFR_RNDN);
    const mpfr_reference::DoubleExponentRange range;
    direction = mpfr_check_range(rounded, direction, MPFR_RNDN);
    mpfr_subnormalize(rounded, direction, MPFR_RNDN);
    return mpfr_get_d(rounded, MPFR_RNDN);
}

TEST(WideIntegerLayer, RoundsToTheNearestDoubleAsIeee754Does) {
    // A round bit, a sticky bit and an odd or even last bit, each in any
    // limb: the tie's bits across limbs, and what is left below it.
    std::vector<Limbs256> values = hard_limbs();
    std::mt19937_64 random(19);
    for (int i = 0; i < 3000; ++i) {
        Limbs256 v{};
        const int highest = 53 + static_cast<int>(random() % 203);  // the top bit's place
        const uint64_t mantissa = (random() >> 11) | (uint64_t{1} << 52);
        const int last = highest - 52;
        for (int b = 0; b < 53; ++b) {
            if ((mantissa >> b) & 1) v[(last + b) / 64] |= uint64_t{1} << ((last + b) % 64);
        }
        v[(last - 1) / 64] |= uint64_t{random() % 2} << ((last - 1) % 64);  // the round bit, or not
        if (random() % 2 && last >= 2) {
            const int sticky = static_cast<int>(random() % static_cast<uint64_t>(last - 1));
            v[sticky / 64] |= uint64_t{1} << (sticky % 64);
        }
        values.push_back(v);
    }
    for (const Limbs256& v : values) {
        // Every range: normal, near the smallest normal, subnormal, zero,
        // near and beyond 2^1024.
        for (const int exponent : {-300, 0, -1074, -1100, -1150, -1280, -1330, 1023 - 255, 800, 969, 970, 1000}) {
            const double got = round_to_double(v, exponent);
            const double expected = mpfr_rounded(v, exponent);
            EXPECT_EQ(bits_of(got), bits_of(expected))
                << v[0] << " " << v[1] << " " << v[2] << " " << v[3] << " 2^" << exponent << " gave " << hex(got)
                << ", not " << hex(expected);
        }
    }
}

TEST(WideIntegerLayer, WholeLimbsHoldTheDoubleShifted) {
    for (const double v : {1.0, 0x1.fffffffffffffp+0, 0x1.0000007ffffffp+0, 0x1.5555555555555p-3, 0x1p-1074}) {
        for (int shift = 52 - std::ilogb(v); shift <= 255 - std::ilogb(v); ++shift) {
            Exact got, expected(v);
            set_limbs(got, whole_limbs(v, shift), 0);
            mpfr_mul_2si(expected.get(), expected.get(), shift, MPFR_RNDN);
            EXPECT_TRUE(got == expected) << hex(v) << " 2^" << shift;
        }
    }
}

// The exact value cut to 64 N bits, towards zero.
template <std::size_t N>
void cut(Exact& v) {
    MPFR_DECL_INIT(cut_value, static_cast<mpfr_prec_t>(64 * N));
    mpfr_set(cut_value, v.get(), MPFR_RNDZ);
    mpfr_set(v.get(), cut_value, MPFR_RNDN);
}

template <std::size_t N>
std::vector<Wide<N>> hard_wides() {
    std::vector<Wide<N>> values;
    auto with = [&](uint64_t fill, uint64_t top_limb, int exponent, bool negative) {
        Wide<N> w;
        for (std::size_t i = 0; i + 1 < N; ++i) w.limb[i] = fill;
        w.limb[N - 1] = top_limb;
        w.exponent = exponent;
        w.negative = negative;
        values.push_back(w);
    };
    with(ones, ones, 0, false);  // just below 1
    with(0, top, 0, false);      // 1/2
    with(1, top, 1, true);       // just above -1
    with(ones, ones, 1, true);
    with(0, top | 1, -70, false);
    std::mt19937_64 random(23);
    for (int i = 0; i < 600; ++i) {
        Wide<N> w;
        for (auto& limb : w.limb) limb = random();
        w.limb[N - 1] |= top;
        if (i % 4 == 0) w.limb[0] = random() % 2 ? ones : 0;
        w.exponent = static_cast<int>(random() % 400) - 200;
        if (i % 3 == 0) w.exponent = static_cast<int>(random() % 5) - 2;  // near the others, to cancel
        w.negative = random() % 2;
        values.push_back(w);
    }
    return values;
}

template <std::size_t N>
testing::AssertionResult normalised(const Wide<N>& w) {
    if (w.zero() || (w.limb[N - 1] & top) != 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the top bit is not set";
}

template <typename T>
class WideFloatLayer : public testing::Test {};
using Widths = testing::Types<std::integral_constant<std::size_t, 2>, std::integral_constant<std::size_t, 4>>;
TYPED_TEST_SUITE(WideFloatLayer, Widths);

TYPED_TEST(WideFloatLayer, MultiplyCutsTheExactProduct) {
    constexpr std::size_t N = TypeParam::value;
    const auto values = hard_wides<N>();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Wide<N>& a = values[i];
        for (const Wide<N>& b : {a, values[0], values[(i * 7 + 3) % values.size()]}) {
            Exact expected, factor, got;
            set_wide(expected, a);
            set_wide(factor, b);
            mpfr_mul(expected.get(), expected.get(), factor.get(), MPFR_RNDN);
            cut<N>(expected);
            const Wide<N> product = multiply(a, b);
            set_wide(got, product);
            EXPECT_TRUE(got == expected && normalised(product)) << "product " << i;
        }
    }
}

TYPED_TEST(WideFloatLayer, AddCutsTheExactSumOrComesWithinItsBound) {
    constexpr std::size_t N = TypeParam::value;
    const auto values = hard_wides<N>();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Wide<N>& a = values[i];
        Wide<N> minus_a = a;
        minus_a.negative = !a.negative;
        for (const Wide<N>& b : {values[(i * 5 + 1) % values.size()], values[(i + 1) % values.size()], minus_a,
                                 values[0], values[2]}) {
            for (const bool swapped : {false, true}) {
                const Wide<N> sum = swapped ? add(b, a) : add(a, b);
                Exact exact, other, got;
                set_wide(exact, a);
                set_wide(other, b);
                mpfr_add(exact.get(), exact.get(), other.get(), MPFR_RNDN);
                set_wide(got, sum);
                EXPECT_TRUE(normalised(sum)) << "sum " << i;
                if (std::abs(a.exponent - b.exponent) <= 64) {
                    // No bit of the smaller is let go: the exact sum, cut.
                    cut<N>(exact);
                    EXPECT_TRUE(got == exact) << "sum " << i << ", exponents " << a.exponent << " " << b.exponent;
                } else {
                    Exact error;
                    mpfr_sub(error.get(), got.get(), exact.get(), MPFR_RNDN);
                    mpfr_div(error.get(), error.get(), exact.get(), MPFR_RNDN);
                    mpfr_abs(error.get(), error.get(), MPFR_RNDN);
                    EXPECT_LT(mpfr_cmp_d(error.get(), std::ldexp(2.0, -64 * static_cast<int>(N))), 0)
                        << "sum " << i;
                    if (a.negative == b.negative) {
                        EXPECT_LE(mpfr_cmpabs(got.get(), exact.get()), 0) << "sum " << i;
                    }
                }
            }
        }
    }
}

TYPED_TEST(WideFloatLayer, DivideCutsTheExactQuotient) {
    constexpr std::size_t N = TypeParam::value;
    const auto values = hard_wides<N>();
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (const uint64_t d : {uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{7}, uint64_t{640},
                                 uint64_t{0xffffffff}, uint64_t{0x80000001}, 1 + values[i].limb[0] % 0xfffffff}) {
            Exact expected, got;
            set_wide(expected, values[i]);
            mpfr_div_d(expected.get(), expected.get(), static_cast<double>(d), MPFR_RNDN);  // exact: 2,400 bits
            cut<N>(expected);
            const Wide<N> quotient = divide(values[i], d);
            set_wide(got, quotient);
            EXPECT_TRUE(got == expected && normalised(quotient)) << "quotient " << i << " / " << d;
        }
    }
}

TYPED_TEST(WideFloatLayer, MadeExactlyFromDoublesWholeNumbersAndConstants) {
    constexpr std::size_t N = TypeParam::value;
    for (const double v : {1.0, -0x1.fffffffffffffp+1023, 0x1p-1074, -0x1.0000007ffffffp-1030, 0x1.5555555555555p-2}) {
        Exact got, expected(v);
        const Wide<N> w = wide_from_double<N>(v);
        set_wide(got, w);
        EXPECT_TRUE(got == expected && normalised(w)) << hex(v);
    }
    for (const long v : {1L, -1L, 1000L, std::numeric_limits<long>::max(), std::numeric_limits<long>::min()}) {
        Exact got, expected;
        mpfr_set_si(expected.get(), v, MPFR_RNDN);
        const Wide<N> w = wide_from_int<N>(v);
        set_wide(got, w);
        EXPECT_TRUE(got == expected && normalised(w)) << v;
    }
    for (const Limbs256& c : hard_limbs()) {
        Exact got, expected;
        set_limbs(expected, c, -255);
        cut<N>(expected);
        const Wide<N> w = wide_from_constant<N>(c);
        set_wide(got, w);
        EXPECT_TRUE(got == expected && normalised(w)) << c[0] << " " << c[3];
    }
}

}  // namespace
}  // namespace calc::power_steps
