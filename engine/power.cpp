// The engine's own correctly rounded power. The method is the one of the
// literature on correctly rounded elementary functions, worked out here in
// our own way: Ziv's strategy of ever more precise steps, each with an error
// bound that tells whether its result settles the rounding (A. Ziv, "Fast
// evaluation of elementary mathematical functions with correctly rounded
// last bit", ACM TOMS 17(3), 1991), as T. Hubrecht, C.-P. Jeannerod and
// P. Zimmermann apply it to the power ("Towards a correctly-rounded and fast
// power function in binary64 arithmetic", ARITH 2023, hal-04159652), and
// the powers that are exact or halfway between two doubles found apart, as
// C. Lauter and V. Lefevre characterise them ("An efficient rounding
// boundary test for pow(x, y) in double precision", IEEE Transactions on
// Computers 58(2), 2009).
//
//  1. Fast step, in double-double arithmetic (pairs of doubles, products
//     split exactly the Dekker way, with or without fused multiply-adds):
//     log2 x = e + log2(1/r) + log1p(z)/ln 2 with x = 2^e m, r a 26-bit
//     reciprocal of m from a table of 513 and z = m r - 1 exactly; then
//     t = y log2 x and 2^t = 2^k 2^(j1/64) 2^(j2/4096) exp(w), |w| < 2^-13.
//     Its error is below (1 + |t|) 2^-80 relative; where every value that
//     close rounds to the same double, that double is x^y.
//  2. Exact step: where x^y is exactly a whole number below 2^64 times a
//     power of two (x a power of two, or y whole or a whole number over 2,
//     4 ... 32, with factors small enough), it is worked out exactly and
//     rounded. Every power exactly halfway between two doubles is one of
//     these, so no power is left that no precision could settle.
//  3. Accurate step: the road of step 1 again with floating numbers of 128
//     bits, then 256 bits where 128 do not settle it, made of 64-bit limbs
//     multiplied in 128-bit integers, with Taylor series for log1p and exp.
//     The powers that need more than the double-double step are those
//     within about 2^-70 of a halfway point; more than 128 bits, within
//     about 2^-100, such as (1.5 + 2^-52)^2, 2^-106 from one. No power met
//     so far, in the tests or by hand, needs more than 256.
//
// Every table comes from tools/power_tables.cpp, which works it out with
// MPFR (power_tables.inc); nothing here uses MPFR. The fast step's
// double-doubles of log2(1/r) and 2^(j/64) are not among them: they are
// worked out here, once, from the 255-bit constants of the accurate step,
// so that the engine carries each of those numbers only once.
#include "power.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "double_bits.h"
#include "power_steps.h"

namespace calc {
namespace {

using std::uint64_t;
__extension__ typedef unsigned __int128 u128;
__extension__ typedef __int128 i128;

using power_steps::DoubleDouble;
// A constant below 2 with 255 bits after the point, least significant limb
// first.
using WideConstant = std::array<uint64_t, 4>;

#include "power_tables.inc"

constexpr uint64_t fraction_mask = (uint64_t{1} << 52) - 1;
constexpr uint64_t implicit_bit = uint64_t{1} << 52;
constexpr uint64_t exponent_of_one = uint64_t{1023} << 52;
constexpr double infinity = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------
// Double-double arithmetic. The engine is compiled with -ffp-contract=off,
// yet its exactness does not hang on that flag: a compiler told to contract
// (-ffp-contract=fast, GCC's default for C++ where the CPU has fused
// multiply-add, as every arm64 one has) may fuse a product into the sum or
// difference that takes it. Every step below that must be exact either
// only adds or takes products that are exact themselves (the halves of
// split(), products of doubles by powers of two), and a fused exact
// product rounds as the two operations do; everything else is within
// error bounds that hold with either rounding.

// a + b exactly as hi + lo, whatever their sizes.
DoubleDouble two_sum(double a, double b) {
    const double s = a + b;
    const double b_part = s - a;
    const double a_part = s - b_part;
    return {s, (a - a_part) + (b - b_part)};
}

// a + b exactly as hi + lo, where |a| >= |b| or a is zero.
DoubleDouble fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a as two halves of at most 26 bits each, whose products are exact: hi is
// a rounded to its first 26 bits (half a unit of the 26th added to a's
// bits, the 27 bits below it cleared; a carry into the exponent rounds up
// just as well), lo = a - hi, exact, at most 2^26 units of a's last place.
// Cut from the bits, not with Veltkamp's splitter: its t = (2^27 + 1) a,
// hi = t - (t - a) becomes t - fma(2^27 + 1, a, -a) under contraction, and
// the halves are then no longer 26 bits.
DoubleDouble split(double a) {
    constexpr uint64_t below_half = (uint64_t{1} << 27) - 1;
    const double hi = double_of((bits_of(a) + (uint64_t{1} << 26)) & ~below_half);
    return {hi, a - hi};
}

// a * b exactly as hi + lo (neither overflowing nor underflowing).
DoubleDouble two_product(double a, double b) {
    const double p = a * b;
    const DoubleDouble as = split(a);
    const DoubleDouble bs = split(b);
    const double error = ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
    return {p, error};
}

// a * b to about 2^-104 relative, not renormalised.
DoubleDouble multiply(DoubleDouble a, DoubleDouble b) {
    DoubleDouble p = two_product(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return p;
}

// ---------------------------------------------------------------------------
// A positive finite double as 1.fraction * 2^exponent, subnormals
// normalised.
struct Parts {
    uint64_t fraction;  // the 52 bits after the point
    int exponent;
};

Parts parts(double x) {
    const uint64_t bits = bits_of(x) & ~(uint64_t{1} << 63);
    const int biased = static_cast<int>(bits >> 52);
    const uint64_t fraction = bits & fraction_mask;
    if (biased == 0) {
        const int shift = std::countl_zero(fraction) - 11;
        return {(fraction << shift) & fraction_mask, -1022 - shift};
    }
    return {fraction, biased - 1023};
}

// 2^k for -1022 <= k <= 1023.
double power_of_two(int k) { return double_of(static_cast<uint64_t>(k + 1023) << 52); }

// The table row for m = 1.fraction: the nearest i/512, so |m - (1 + i/512)|
// <= 2^-10 and |z| = |m r - 1| <= 2^-10 + 2^-26.
int log_row(uint64_t fraction) { return static_cast<int>((fraction + (uint64_t{1} << 42)) >> 43); }

// ---------------------------------------------------------------------------
// 256-bit whole numbers, least significant limb first: the enclosures and
// their rounding.

using Limbs256 = std::array<uint64_t, 4>;

int top_bit(const Limbs256& v) {
    for (int i = 3; i >= 0; --i) {
        if (v[i] != 0) return 64 * i + 63 - std::countl_zero(v[i]);
    }
    return -1;
}

bool bit_at(const Limbs256& v, int position) { return (v[position / 64] >> (position % 64)) & 1; }

// Any bit below position set?
bool any_bit_below(const Limbs256& v, int position) {
    const int whole = position / 64;
    for (int i = 0; i < whole; ++i) {
        if (v[i] != 0) return true;
    }
    const int rest = position % 64;
    return rest != 0 && (v[whole] & ((uint64_t{1} << rest) - 1)) != 0;
}

// The 64 bits of v from position up (position < 256).
uint64_t bits_from(const Limbs256& v, int position) {
    const int whole = position / 64;
    const int rest = position % 64;
    uint64_t value = v[whole] >> rest;
    if (rest != 0 && whole < 3) value |= v[whole + 1] << (64 - rest);
    return value;
}

Limbs256 add(const Limbs256& a, const Limbs256& b) {
    Limbs256 sum{};
    u128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        carry += static_cast<u128>(a[i]) + b[i];
        sum[i] = static_cast<uint64_t>(carry);
        carry >>= 64;
    }
    return sum;
}

// a - b, for a >= b.
Limbs256 subtract(const Limbs256& a, const Limbs256& b) {
    Limbs256 difference{};
    uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
        const uint64_t d = a[i] - b[i];
        const uint64_t next_borrow = (a[i] < b[i]) || (d < borrow);
        difference[i] = d - borrow;
        borrow = next_borrow;
    }
    return difference;
}

// The double nearest to v * 2^exponent, ties to even, as an IEEE 754
// operation rounds an exact value: an infinity from 2^1024 (after
// rounding) up, subnormals keeping only the bits they have, zero up to
// half the smallest subnormal.
double round_to_double(const Limbs256& v, int exponent) {
    const int top = top_bit(v);
    if (top < 0) return 0.0;
    const long leading = static_cast<long>(exponent) + top;  // v 2^exponent in [2^leading, 2^(leading+1))
    if (leading >= 1024) return infinity;
    const long last = leading - 52 > -1074 ? leading - 52 : -1074;  // the last bit a double keeps there
    const long dropped = last - exponent;
    uint64_t kept;
    if (dropped <= 0) {
        kept = v[0] << -dropped;  // v < 2^53 here: exact
    } else if (dropped > 256) {
        return 0.0;  // below half of 2^last
    } else {
        const int d = static_cast<int>(dropped);
        kept = d == 256 ? 0 : bits_from(v, d);
        if (bit_at(v, d - 1) && ((kept & 1) != 0 || any_bit_below(v, d - 1))) ++kept;
    }
    // kept < 2^53 (or exactly 2^53 after rounding up) units of 2^last;
    // the exponent field then follows from last, a carry into it included.
    const uint64_t bits = (static_cast<uint64_t>(last + 1074) << 52) + kept;
    if (bits >= (uint64_t{0x7ff} << 52)) return infinity;
    return double_of(bits);
}

// v 2^shift for a double v >= 0 whose 53 bits, so shifted, stand between
// 2^0 and 2^255: a whole number below 2^256. Anything else would be a fault
// in the constant asked for, and stops the program rather than give a
// wrong one (the check also tells the compiler the limbs written exist).
Limbs256 whole_limbs(double v, int shift) {
    Limbs256 limbs{};
    if (v == 0.0) return limbs;
    const Parts p = parts(v);
    const uint64_t mantissa = implicit_bit | p.fraction;
    const int position = p.exponent - 52 + shift;  // v 2^shift = mantissa 2^position
    if (position < 0 || position + 52 > 255) std::abort();
    const int whole = position / 64;
    const int rest = position % 64;
    limbs[whole] = mantissa << rest;
    if (rest > 11) limbs[whole + 1] = mantissa >> (64 - rest);
    return limbs;
}

// c = W 2^-255 as hi + lo: hi the double nearest to c, lo the double
// nearest to c - hi. hi 2^255 is whole (c is 0 or at least 2^-9, so hi's
// last bit is no lower than 2^-61), and W - hi 2^255 exact in 256 bits.
DoubleDouble double_double_of(const WideConstant& c) {
    const double hi = round_to_double(c, -255);
    const Limbs256 h = whole_limbs(hi, 255);
    const bool hi_above = std::lexicographical_compare(c.rbegin(), c.rend(), h.rbegin(), h.rend());
    if (hi_above) return {hi, -round_to_double(subtract(h, c), -255)};
    return {hi, round_to_double(subtract(c, h), -255)};
}

// A table of 255-bit constants as double-doubles.
template <std::size_t N>
std::array<DoubleDouble, N> double_doubles_of(const WideConstant (&wide)[N]) {
    std::array<DoubleDouble, N> rows{};
    for (std::size_t n = 0; n < N; ++n) rows[n] = double_double_of(wide[n]);
    return rows;
}

// log2(1/r) for the row i of log_reciprocal, and 2^(j/64), as double-doubles:
// worked out on first use, then kept.
const DoubleDouble& log_row_value(int i) {
    static const std::array<DoubleDouble, 513> rows = double_doubles_of(log_wide);
    return rows[static_cast<std::size_t>(i)];
}

const DoubleDouble& exp2_coarse(std::size_t j) {
    static const std::array<DoubleDouble, 64> rows = double_doubles_of(exp2_wide);
    return rows[j];
}

// ---------------------------------------------------------------------------
// Step 1: double-double.

struct FastApproximation {
    DoubleDouble m;  // x^y = (m.hi + m.lo) 2^exponent, m within [1 - 2^-13, 2 + 2^-12]
    int exponent;
    double bound;  // relative error bound
    int beyond;    // 1: certainly overflows; -1: certainly rounds to zero; 0: neither
};

// log2 x, x positive finite, within about 2^-92 absolute and 2^-81.5
// relative (log2 x is at least 2^-10.5 where e and log2(1/r) do not cancel).
DoubleDouble fast_log2(double x) {
    const Parts p = parts(x);
    const int i = log_row(p.fraction);
    const double r = log_reciprocal[i];  // 26 bits
    const uint64_t m_bits = exponent_of_one | p.fraction;
    const double m = double_of(m_bits);
    // m in two halves of 26 and 27 bits: both products with r are exact,
    // and m_high r is so near 1 that subtracting 1 is exact too.
    const double m_high = double_of(m_bits & ~((uint64_t{1} << 27) - 1));
    const double m_low = m - m_high;
    const DoubleDouble z = two_sum(m_high * r - 1.0, m_low * r);  // m r - 1, exactly

    // log1p(z) = z + z^2 (-1/2 + z/3 + z^2 c(z)), |z| <= 2^-9.99, the Taylor
    // series to z^9; the terms from z^4 on in plain doubles.
    const double zh = z.hi;
    const double c = -0.25 + zh * (0.2 + zh * (-1.0 / 6 + zh * (1.0 / 7 + zh * (-0.125 + zh * (1.0 / 9)))));
    DoubleDouble third = two_product(zh, one_third.hi);
    third.lo += zh * one_third.lo + z.lo * one_third.hi;
    DoubleDouble bracket = fast_two_sum(-0.5, third.hi);
    bracket.lo += third.lo + (zh * zh) * c;
    DoubleDouble square = two_product(zh, zh);
    square.lo += 2.0 * zh * z.lo;
    const DoubleDouble tail = multiply(square, bracket);
    DoubleDouble log1p_z = two_sum(zh, tail.hi);
    log1p_z.lo += z.lo + tail.lo;

    // e + log2(1/r) + log1p(z)/ln 2. Where x is within 2^-10 of 1, e and
    // log2(1/r) cancel exactly (0 + 0, or -1 + 1), and log2 x keeps the
    // relative accuracy of log1p.
    const DoubleDouble g = multiply(log1p_z, inverse_ln2);
    const DoubleDouble& table = log_row_value(i);
    const DoubleDouble a = two_sum(static_cast<double>(p.exponent), table.hi);
    DoubleDouble sum = two_sum(a.hi, g.hi);
    sum.lo += a.lo + table.lo + g.lo;
    return fast_two_sum(sum.hi, sum.lo);
}

FastApproximation fast_approximation(double x, double y) {
    const DoubleDouble l = fast_log2(x);
    DoubleDouble t = two_product(y, l.hi);
    t.lo += y * l.lo;
    // 2^t rounds to infinity from t = 1024 on, and to zero up to -1075.
    if (t.hi >= 1025.0) return {{}, 0, 0.0, 1};
    if (t.hi <= -1077.0) return {{}, 0, 0.0, -1};

    // t = n/4096 + reduced, n the whole number nearest to 4096 t. Both
    // differences are exact: scaled and nearest are within a half of each
    // other.
    constexpr double shifter = 0x1.8p52;
    const double scaled = t.hi * 4096.0;
    const double nearest = (scaled + shifter) - shifter;
    const auto n = static_cast<long>(nearest);
    const DoubleDouble reduced = two_sum((scaled - nearest) * 0x1p-12, t.lo);

    // exp(w) - 1 for w = reduced ln 2, |w| < 2^-13.4: the Taylor series to
    // w^6, whose next term is below 2^-94.
    const DoubleDouble w = multiply(reduced, ln2);
    DoubleDouble square = two_product(w.hi, w.hi);
    square.lo += 2.0 * w.hi * w.lo;
    const double cubic =
        w.hi * square.hi * (1.0 / 6 + w.hi * (1.0 / 24 + w.hi * (1.0 / 120 + w.hi * (1.0 / 720))));
    DoubleDouble expm1 = two_sum(w.hi, 0.5 * square.hi);
    expm1.lo += w.lo + 0.5 * square.lo + cubic;

    // 2^(n/4096) = 2^k 2^(j1/64) 2^(j2/4096)
    const int k = static_cast<int>(n >> 12);
    const auto j1 = static_cast<std::size_t>((n >> 6) & 63);
    const auto j2 = static_cast<std::size_t>(n & 63);
    const DoubleDouble s = multiply(exp2_coarse(j1), exp2_fine[j2]);
    const DoubleDouble grown = multiply(s, expm1);
    DoubleDouble m = two_sum(s.hi, grown.hi);
    m.lo += s.lo + grown.lo;
    m = fast_two_sum(m.hi, m.lo);

    // log2 x is within 2^-92 absolute and 2^-81.5 relative of its exact
    // value, so t within |t| 2^-81.5, 2^t within |t| 2^-82 + 2^-90; the
    // bound leaves a margin of four.
    const double bound = (1.0 + std::fabs(t.hi)) * 0x1p-80;
    return {m, k, bound, 0};
}

// floor(|v| 2^shift) for a double v whose result stays below 2^127.
u128 scaled_magnitude(double v, int shift) {
    if (v == 0.0) return 0;
    const uint64_t bits = bits_of(v) & ~(uint64_t{1} << 63);
    const int biased = static_cast<int>(bits >> 52);
    const uint64_t mantissa = biased == 0 ? (bits & fraction_mask) : ((bits & fraction_mask) | implicit_bit);
    const int position = (biased == 0 ? -1074 : biased - 1075) + shift;  // |v| 2^shift = mantissa 2^position
    if (position >= 0) return static_cast<u128>(mantissa) << position;
    if (position <= -64) return 0;
    return mantissa >> -position;
}

Limbs256 limbs_of(u128 v) { return {static_cast<uint64_t>(v), static_cast<uint64_t>(v >> 64), 0, 0}; }

power_steps::Enclosure enclosure_of(const FastApproximation& a) {
    // m 2^115 as a whole number (below 2^117), off by less than 1 from
    // truncating m.lo; the error bound as a number of such units.
    constexpr int scale = 115;
    const u128 high_part = scaled_magnitude(a.m.hi, scale);
    const u128 low_part = scaled_magnitude(a.m.lo, scale);
    const u128 centre = a.m.lo < 0 ? high_part - low_part : high_part + low_part;
    const u128 radius = static_cast<u128>(a.bound * 0x1p117) + 2;
    return {limbs_of(centre - radius), limbs_of(centre + radius), a.exponent - scale};
}

// ---------------------------------------------------------------------------
// Step 3: floating numbers of N 64-bit limbs. Every operation truncates, so
// each is off by less than 2 units in its last place: 2^(1 - 64 N)
// relative.

template <std::size_t L>
using Limbs = std::array<uint64_t, L>;

template <std::size_t L>
int leading_zeros(const Limbs<L>& v) {
    for (std::size_t i = L; i-- > 0;) {
        if (v[i] != 0) return static_cast<int>(64 * (L - 1 - i)) + std::countl_zero(v[i]);
    }
    return static_cast<int>(64 * L);
}

// v << s and v >> s, the bits pushed out lost.
template <std::size_t L>
void shift_left(Limbs<L>& v, int s) {
    const auto whole = static_cast<std::size_t>(s / 64);
    const int rest = s % 64;
    for (std::size_t i = L; i-- > 0;) {
        uint64_t value = 0;
        if (i >= whole) {
            const std::size_t from = i - whole;
            value = v[from] << rest;
            if (rest != 0 && from > 0) value |= v[from - 1] >> (64 - rest);
        }
        v[i] = value;
    }
}

template <std::size_t L>
void shift_right(Limbs<L>& v, int s) {
    const auto whole = static_cast<std::size_t>(s / 64);
    const int rest = s % 64;
    for (std::size_t i = 0; i < L; ++i) {
        uint64_t value = 0;
        if (whole < L - i) {
            const std::size_t from = i + whole;
            value = v[from] >> rest;
            if (rest != 0 && from + 1 < L) value |= v[from + 1] << (64 - rest);
        }
        v[i] = value;
    }
}

// +-limb 2^(exponent - 64 N); the top bit of limb[N - 1] is set unless the
// number is zero.
template <std::size_t N>
struct Wide {
    Limbs<N> limb{};
    int exponent = 0;
    bool negative = false;

    bool zero() const { return limb[N - 1] == 0; }
};

// +-v 2^scale, v of any length, truncated to N limbs.
template <std::size_t N, std::size_t L>
Wide<N> wide_from(const Limbs<L>& v, int scale, bool negative) {
    constexpr std::size_t size = L > N ? L : N;
    Limbs<size> padded{};
    for (std::size_t i = 0; i < L; ++i) padded[i] = v[i];
    Wide<N> result;
    const int zeros = leading_zeros(padded);
    if (zeros == static_cast<int>(64 * size)) return result;
    shift_left(padded, zeros);
    for (std::size_t i = 0; i < N; ++i) result.limb[i] = padded[size - N + i];
    result.exponent = static_cast<int>(64 * size) + scale - zeros;
    result.negative = negative;
    return result;
}

template <std::size_t N>
Wide<N> wide_from_int(long v) {
    const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return wide_from<N>(Limbs<1>{magnitude}, 0, v < 0);
}

template <std::size_t N>
Wide<N> wide_from_double(double v) {
    const uint64_t bits = bits_of(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const uint64_t mantissa = biased == 0 ? (bits & fraction_mask) : ((bits & fraction_mask) | implicit_bit);
    return wide_from<N>(Limbs<1>{mantissa}, biased == 0 ? -1074 : biased - 1075, (bits >> 63) != 0);
}

template <std::size_t N>
Wide<N> wide_from_constant(const WideConstant& c) {
    return wide_from<N>(c, -255, false);
}

template <std::size_t N>
Wide<N> multiply(const Wide<N>& a, const Wide<N>& b) {
    if (a.zero() || b.zero()) return {};
    Limbs<2 * N> product{};
    for (std::size_t i = 0; i < N; ++i) {
        uint64_t carry = 0;
        for (std::size_t j = 0; j < N; ++j) {
            const u128 t = static_cast<u128>(a.limb[i]) * b.limb[j] + product[i + j] + carry;
            product[i + j] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        product[i + N] = carry;
    }
    Wide<N> result;
    result.exponent = a.exponent + b.exponent;
    result.negative = a.negative != b.negative;
    // Both in [1/2, 1) as fractions: the product in [1/4, 1).
    if ((product[2 * N - 1] >> 63) == 0) {
        shift_left(product, 1);
        --result.exponent;
    }
    for (std::size_t i = 0; i < N; ++i) result.limb[i] = product[N + i];
    return result;
}

// |a| >= |b|?
template <std::size_t N>
bool not_smaller(const Wide<N>& a, const Wide<N>& b) {
    if (a.exponent != b.exponent) return a.exponent > b.exponent;
    for (std::size_t i = N; i-- > 0;) {
        if (a.limb[i] != b.limb[i]) return a.limb[i] > b.limb[i];
    }
    return true;
}

// a + b, worked out on N + 1 limbs (a guard limb below) then truncated.
template <std::size_t N>
Wide<N> add(const Wide<N>& first, const Wide<N>& second) {
    if (second.zero()) return first;
    if (first.zero()) return second;
    const bool in_order = not_smaller(first, second);
    const Wide<N>& a = in_order ? first : second;
    const Wide<N>& b = in_order ? second : first;
    Limbs<N + 1> big{};
    Limbs<N + 1> small{};
    for (std::size_t i = 0; i < N; ++i) {
        big[i + 1] = a.limb[i];
        small[i + 1] = b.limb[i];
    }
    const long gap = static_cast<long>(a.exponent) - b.exponent;
    if (gap >= static_cast<long>(64 * (N + 1))) return a;
    shift_right(small, static_cast<int>(gap));
    Wide<N> result;
    result.negative = a.negative;
    result.exponent = a.exponent;
    if (a.negative == b.negative) {
        uint64_t carry = 0;
        for (std::size_t i = 0; i <= N; ++i) {
            const u128 t = static_cast<u128>(big[i]) + small[i] + carry;
            big[i] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        if (carry != 0) {
            shift_right(big, 1);
            big[N] |= uint64_t{1} << 63;
            ++result.exponent;
        }
    } else {
        uint64_t borrow = 0;
        for (std::size_t i = 0; i <= N; ++i) {
            const uint64_t d = big[i] - small[i];
            const uint64_t next_borrow = (big[i] < small[i]) || (d < borrow);
            big[i] = d - borrow;
            borrow = next_borrow;
        }
        const int zeros = leading_zeros(big);
        if (zeros == static_cast<int>(64 * (N + 1))) return {};
        shift_left(big, zeros);
        result.exponent -= zeros;
    }
    for (std::size_t i = 0; i < N; ++i) result.limb[i] = big[i + 1];
    return result;
}

// a / d for a small whole d (below 2^32).
template <std::size_t N>
Wide<N> divide(const Wide<N>& a, uint64_t d) {
    if (a.zero()) return a;
    Limbs<N + 1> quotient{};
    u128 remainder = 0;
    for (std::size_t i = N; i-- > 0;) {
        const u128 current = (remainder << 64) | a.limb[i];
        quotient[i + 1] = static_cast<uint64_t>(current / d);
        remainder = current % d;
    }
    quotient[0] = static_cast<uint64_t>((remainder << 64) / d);
    // a's limbs 2^64 / d: the quotient is a 2^(64 (N + 1) - exponent) / d.
    return wide_from<N>(quotient, a.exponent - static_cast<int>(64 * (N + 1)), a.negative);
}

// log1p(z) for |z| <= 2^-9.99, by its Taylor series up to the first term
// below 2^(-64 N - 7) |z|.
template <std::size_t N>
Wide<N> wide_log1p(const Wide<N>& z) {
    Wide<N> sum = z;
    Wide<N> power = z;
    for (uint64_t k = 2;; ++k) {
        power = multiply(power, z);
        if (power.zero() || power.exponent < z.exponent - static_cast<int>(64 * N) - 8) break;
        Wide<N> term = divide(power, k);
        if (k % 2 == 0) term.negative = !term.negative;
        sum = add(sum, term);
    }
    return sum;
}

// exp(w) for 0 <= w < 2^-6.5, by its Taylor series up to the first term
// below 2^(-64 N - 8).
template <std::size_t N>
Wide<N> wide_exp(const Wide<N>& w) {
    const Wide<N> one = wide_from_int<N>(1);
    Wide<N> sum = one;
    Wide<N> term = one;
    for (uint64_t n = 1;; ++n) {
        term = divide(multiply(term, w), n);
        if (term.zero() || term.exponent < -static_cast<int>(64 * N) - 8) break;
        sum = add(sum, term);
    }
    return sum;
}

struct AccurateResult {
    power_steps::Enclosure enclosure;
    int beyond;  // as in FastApproximation
};

template <std::size_t N>
AccurateResult accurate_enclosure(double x, double y) {
    // log2 x = e + log2(1/r) + log1p(z)/ln 2 as in the fast step, with
    // z = m r - 1 exactly: m = M 2^-52 and r = R 2^-26, so z = (M R - 2^78) 2^-78.
    const Parts p = parts(x);
    const int i = log_row(p.fraction);
    const auto r_units = static_cast<uint64_t>(log_reciprocal[i] * 0x1p26);
    const i128 z_units = static_cast<i128>(static_cast<u128>(implicit_bit | p.fraction) * r_units) -
                         (static_cast<i128>(1) << 78);
    const u128 z_magnitude = static_cast<u128>(z_units < 0 ? -z_units : z_units);
    const Wide<N> z = wide_from<N>(limbs_of(z_magnitude), -78, z_units < 0);
    const Wide<N> log1p_z = wide_log1p(z);
    const Wide<N> whole_and_table = add(wide_from_int<N>(p.exponent), wide_from_constant<N>(log_wide[i]));
    const Wide<N> l = add(whole_and_table, multiply(log1p_z, wide_from_constant<N>(inverse_ln2_wide)));
    const Wide<N> t = multiply(wide_from_double<N>(y), l);

    // t = k + f, k whole, 0 <= f < 1; then f = j/64 + rest.
    if (!t.zero() && t.exponent > 12) return {{}, t.negative ? -1 : 1};
    Limbs<N> fraction = t.limb;
    long whole = 0;
    if (t.zero()) {
        fraction = {};
    } else if (t.exponent > 0) {
        whole = static_cast<long>(t.limb[N - 1] >> (64 - t.exponent));
        shift_left(fraction, t.exponent);
    } else if (t.exponent > -static_cast<int>(64 * N)) {
        shift_right(fraction, -t.exponent);
    } else {
        fraction = {};
    }
    bool fraction_nonzero = false;
    for (const uint64_t limb : fraction) fraction_nonzero = fraction_nonzero || limb != 0;
    long k = whole;
    if (t.negative) {
        k = -whole;
        if (fraction_nonzero) {
            // 1 - f, in two's complement
            --k;
            uint64_t carry = 1;
            for (uint64_t& limb : fraction) {
                limb = ~limb + carry;
                carry = carry != 0 && limb == 0;
            }
        }
    }
    const auto j = static_cast<std::size_t>(fraction[N - 1] >> 58);
    fraction[N - 1] &= (uint64_t{1} << 58) - 1;
    const Wide<N> w = multiply(wide_from<N>(fraction, -static_cast<int>(64 * N), false),
                               wide_from_constant<N>(ln2_wide));
    const Wide<N> m = multiply(wide_from_constant<N>(exp2_wide[j]), wide_exp(w));

    // m 2^k with m = limbs 2^(exponent - 64 N), put in 256 bits with its
    // top bit at 254, and the error bound as a number of units. With
    // u = 2^(-64 N): log1p(z) is within 64 u of its value, relative; the
    // table's log2(1/r) within 3 u, absolute; their sum with e within
    // u (8 + 4 |e|), absolute. Relative to log2 x, which is at least
    // 2^-10.5 unless e and log2(1/r) cancel exactly, that is at most
    // 2^14.1 u; so t = y log2 x is within 2^23.3 u + 2 u |t| for |t| < 2^12,
    // exp(w) within 64 u, and m 2^k within 2^23 u, relative: below the
    // 2^26 u taken.
    Limbs256 centre{};
    for (std::size_t n = 0; n < N; ++n) centre[4 - N + n] = m.limb[n];
    shift_right(centre, 1);
    Limbs256 radius{};
    const int radius_bit = 255 - static_cast<int>(64 * N) + 26;
    radius[static_cast<std::size_t>(radius_bit / 64)] = uint64_t{1} << (radius_bit % 64);
    radius = add(radius, Limbs256{1, 0, 0, 0});  // the bit the shift dropped
    const long exponent = m.exponent + k - 255;
    return {{subtract(centre, radius), add(centre, radius), static_cast<int>(exponent)}, 0};
}

AccurateResult accurate_result(double x, double y, int limbs) {
    return limbs == 2 ? accurate_enclosure<2>(x, y) : accurate_enclosure<4>(x, y);
}

std::optional<double> beyond_value(int beyond) {
    if (beyond > 0) return infinity;
    if (beyond < 0) return 0.0;
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Step 2: exact powers.

// |v| = odd 2^exponent, odd an odd whole number, for v finite and nonzero.
struct OddAndPower {
    uint64_t odd;
    long exponent;
};

OddAndPower odd_and_power(double v) {
    const Parts p = parts(v);
    const uint64_t whole = implicit_bit | p.fraction;
    const int zeros = std::countr_zero(whole);
    return {whole >> zeros, p.exponent - 52 + zeros};
}

// base^n if below 2^64.
std::optional<uint64_t> whole_power(uint64_t base, uint64_t n) {
    u128 result = 1;
    for (uint64_t i = 0; i < n; ++i) {
        result *= base;
        if ((result >> 64) != 0) return std::nullopt;
    }
    return static_cast<uint64_t>(result);
}

std::optional<double> round_exact(uint64_t odd, long exponent) {
    if (exponent > 2000) return infinity;
    if (exponent < -2000) return 0.0;
    return round_to_double(Limbs256{odd, 0, 0, 0}, static_cast<int>(exponent));
}

// The whole x^y for x positive finite and not 1, y finite and nonzero.
double positive_power(double x, double y) {
    if (const auto r = power_steps::fast(x, y)) return *r;
    if (const auto r = power_steps::exact(x, y)) return *r;
    if (const auto r = power_steps::accurate(x, y, 2)) return *r;
    // 256 bits, not 128 again: on 128 bits the last step would fail to
    // decide once more and round the middle of the 128-bit enclosure, which
    // is wrong wherever that middle's own error crosses a halfway point. The
    // error reaches 2^-108 relative (bases just below 1 - 2^-11, on the
    // first row of the table that does not cancel, to results near
    // 2^+-1000), and about one power in 2^55 lies that near a halfway point:
    // among those bases alone, by count, billions of powers. None is known
    // by name: the kinds that come nearest (squares, 2^-106 off; square
    // roots, 2^-107) have a 128-bit error below 2^-114, so no test tells
    // 128 bits from 256 here.
    const AccurateResult last = accurate_result(x, y, 4);
    if (const auto r = beyond_value(last.beyond)) return *r;
    if (const auto r = power_steps::decide(last.enclosure)) return *r;
    // Never met so far: a power within 2^-230 of a point halfway between
    // two doubles that is not exactly there. The middle of the enclosure,
    // rounded.
    Limbs256 middle = add(last.enclosure.low, last.enclosure.high);
    shift_right(middle, 1);
    return round_to_double(middle, last.enclosure.exponent);
}

// y's kind as a power's exponent.
enum class Whole { no, even, odd };

Whole whole_kind(double y) {
    const uint64_t bits = bits_of(y);
    const int exponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    if (exponent < 0) return y == 0.0 ? Whole::even : Whole::no;
    if (exponent > 52) return Whole::even;
    if (exponent == 0) return (bits & fraction_mask) == 0 ? Whole::odd : Whole::no;
    const uint64_t below_point = (uint64_t{1} << (52 - exponent)) - 1;
    if ((bits & below_point) != 0) return Whole::no;
    const bool odd = exponent == 52 ? (bits & 1) != 0 : ((bits >> (52 - exponent)) & 1) != 0;
    return odd ? Whole::odd : Whole::even;
}

// The NaN that an invalid operation gives on this machine, as MPFR's
// conversion to a double gives it.
double invalid() {
    volatile double zero = 0.0;
    return zero / zero;
}

}  // namespace

namespace power_steps {

DoubleDouble log2_of_reciprocal(int row) { return log_row_value(row); }

DoubleDouble exp2_of_64ths(int j) { return exp2_coarse(static_cast<std::size_t>(j)); }

std::optional<double> decide(const Enclosure& enclosure) {
    const double low = round_to_double(enclosure.low, enclosure.exponent);
    const double high = round_to_double(enclosure.high, enclosure.exponent);
    if (bits_of(low) != bits_of(high)) return std::nullopt;
    return low;
}

std::optional<Enclosure> fast_enclosure(double x, double y) {
    const FastApproximation a = fast_approximation(x, y);
    if (a.beyond != 0) return std::nullopt;
    return enclosure_of(a);
}

std::optional<double> fast(double x, double y) {
    const FastApproximation a = fast_approximation(x, y);
    if (const auto r = beyond_value(a.beyond)) return *r;
    if (a.exponent >= -1021 && a.exponent <= 1022) {
        // Far from overflow and from the subnormals: if m.hi + m.lo, moved
        // by the error bound either way, rounds to the same double, so does
        // x^y / 2^exponent. The margin is a little wider than the bound, to
        // cover the rounding of m.lo -+ margin.
        const double margin = a.bound * a.m.hi * (1.0 + 0x1p-20);
        const double below = a.m.hi + (a.m.lo - margin);
        const double above = a.m.hi + (a.m.lo + margin);
        if (below != above) return std::nullopt;
        return below * power_of_two(a.exponent);
    }
    return decide(enclosure_of(a));
}

std::optional<double> exact(double x, double y) {
    // x = odd 2^ex and |y| = a 2^g, odd and a odd.
    const auto [odd, ex] = odd_and_power(x);
    const auto [a, g] = odd_and_power(y);
    const bool y_negative = y < 0;

    if (odd == 1) {
        // x = 2^ex, x^y = 2^(ex y): exact where ex y is whole.
        if (std::fabs(y) >= 0x1p12) return (ex > 0) != y_negative ? infinity : 0.0;
        const i128 product = static_cast<i128>(ex) * static_cast<i128>(a);  // below 2^64
        i128 e;
        if (g >= 0) {
            e = product << g;
        } else {
            if (-g >= 64) return std::nullopt;
            const i128 below_point = (static_cast<i128>(1) << -g) - 1;
            if ((product & below_point) != 0) return std::nullopt;
            e = product >> -g;
        }
        return round_exact(1, static_cast<long>(y_negative ? -e : e));
    }
    // An odd factor of 3 or more to a negative power is no binary fraction.
    if (y_negative) return std::nullopt;
    if (g >= 0) {
        // Whole y: odd^y below 2^64 needs y < 41.
        if (y > 64) return std::nullopt;
        const auto n = static_cast<uint64_t>(y);
        const auto value = whole_power(odd, n);
        if (!value) return std::nullopt;
        return round_exact(*value, ex * static_cast<long>(n));
    }
    // y = a / 2^f: x^y is a whole number times a power of two only where
    // odd is the 2^f-th power of a whole number (at least 3, so
    // 3^(2^f) <= odd < 2^53 and f <= 5) and 2^f divides ex.
    const long f = -g;
    if (f > 5) return std::nullopt;
    if (ex % (1L << f) != 0) return std::nullopt;
    uint64_t root = odd;
    for (long step = 0; step < f; ++step) {
        const auto s = static_cast<uint64_t>(std::sqrt(static_cast<double>(root)));  // exact for a square
        if (s * s != root) return std::nullopt;
        root = s;
    }
    if (a > 64) return std::nullopt;
    const auto value = whole_power(root, a);
    if (!value) return std::nullopt;
    return round_exact(*value, ex / (1L << f) * static_cast<long>(a));
}

std::optional<Enclosure> accurate_enclosure(double x, double y, int limbs) {
    const AccurateResult r = accurate_result(x, y, limbs);
    if (r.beyond != 0) return std::nullopt;
    return r.enclosure;
}

std::optional<double> accurate(double x, double y, int limbs) {
    const AccurateResult r = accurate_result(x, y, limbs);
    if (const auto value = beyond_value(r.beyond)) return *value;
    return decide(r.enclosure);
}

}  // namespace power_steps

double power(double x, double y) {
    // As IEEE 754's pow: x^0 and 1^y are 1, even for a NaN.
    if (y == 0.0 || x == 1.0) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return invalid();
    const double magnitude = std::fabs(x);
    if (std::isinf(y)) {
        if (magnitude == 1.0) return 1.0;
        return (magnitude < 1.0) == (y > 0) ? 0.0 : infinity;
    }
    const Whole kind = whole_kind(y);
    // A negative base to a power that is not whole; -0 and -infinity are
    // taken as limits, with no such failure.
    if (x < 0 && !std::isinf(x) && kind == Whole::no) return invalid();
    const bool negative = std::signbit(x) && kind == Whole::odd;
    double result;
    if (magnitude == 0.0) {
        result = y > 0 ? 0.0 : infinity;
    } else if (std::isinf(magnitude)) {
        result = y > 0 ? infinity : 0.0;
    } else if (magnitude == 1.0) {
        result = 1.0;
    } else if (std::fabs(y) >= 0x1p64) {
        // |log x| >= 2^-53 for any other double, so |y log x| > 2^11.
        result = (magnitude > 1.0) == (y > 0) ? infinity : 0.0;
    } else {
        result = positive_power(magnitude, y);
    }
    return negative ? -result : result;
}

}  // namespace calc
