// The power's fast step, in double-double arithmetic (double_double.h):
// log2 x = e + log2(1/r) + log1p(z)/ln 2, then t = y log2 x and
// 2^t = 2^k 2^(j1/64) 2^(j2/4096) exp(w), enclosed by its error bound and
// rounded by the one rounding decision (enclosure.h).
//
// The error bound, derived beside each operation below (eps = 2^-53):
//   log2 x within rho = 2^-80.59 relative (fast_log2);
//   t = y log2 x within rho + 2^-104.4 relative, so that 2^t is within
//   ln 2 |t| 2^-80.59 = |t| 2^-81.12 relative of x^y;
//   the double-double 2^t within 2^-91.8 relative of the exact 2^t
//   (fast_approximation);
// in all below |t| 2^-81.12 + 2^-91.8 < (1 + |t|) 2^-81.12 relative. The
// step decides with (1 + |t|) 2^-80, 2.17 times that: whatever the power,
// it uses less than 47 % of its margin (the power's tests measure how
// much the hard powers use).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "double_bits.h"
#include "double_double.h"
#include "double_parts.h"
#include "enclosure.h"
#include "steps.h"
#include "tables.h"
#include "wide_integer.h"

namespace calc::power_steps {
namespace {

using std::uint64_t;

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

// log2(1/r) for the row i of log_reciprocal, and 2^(j/64), as the nearest
// double-doubles, within eps^2 = 2^-106 relative: worked out on first use,
// then kept.
const DoubleDouble& log_row_value(int i) {
    static const std::array<DoubleDouble, 513> rows = double_doubles_of(log_wide);
    return rows[static_cast<std::size_t>(i)];
}

const DoubleDouble& exp2_coarse(std::size_t j) {
    static const std::array<DoubleDouble, 64> rows = double_doubles_of(exp2_wide);
    return rows[j];
}

struct FastApproximation {
    DoubleDouble m;  // x^y = (m.hi + m.lo) 2^exponent, m within [1 - 2^-13, 2 + 2^-12]
    int exponent;
    double bound;  // relative error bound
    int beyond;    // 1: certainly overflows; -1: certainly rounds to zero; 0: neither
};

// log2 x, x positive finite, x = 2^e m with m in [1, 2), within
// rho = 2^-80.59 relative.
DoubleDouble fast_log2(double x) {
    const Parts p = parts(x);
    // The row i: |m - (1 + i/512)| <= 2^-10; r within 2^-26 of its inverse.
    const int i = log_row(p.fraction);
    const double r = log_reciprocal[i];  // 26 bits
    const uint64_t m_bits = exponent_of_one | p.fraction;
    const double m = double_of(m_bits);
    // m in two halves of 26 and 27 bits: both products with r are exact,
    // and m_high r is so near 1 that subtracting 1 is exact too.
    const double m_high = double_of(m_bits & ~((uint64_t{1} << 27) - 1));
    const double m_low = m - m_high;
    const DoubleDouble z = two_sum(m_high * r - 1.0, m_low * r);  // m r - 1, exactly
    // |z| <= 2^-10 / (1 + i/512) + 2^-26 < 2^-9.99, and |z.lo| <= eps |z|.

    // log1p(z) = z + z^2 (-1/2 + z/3 + z^2 c(z)), the Taylor series to z^9:
    // the terms left out are below |z|^10/10 (1 + 2^-9), 2^-93.2 |z|.
    // Below, "k q4" is an error of k eps |z|^4 in log1p z: each rounding of
    // a term of size |z|^4/4 costs a quarter of one.
    // c in plain doubles, within 0.26 eps of c(z) (its first sum's
    // rounding, 0.2502 eps, and 2^-11 eps from the rest); |c| <= 0.2502.
    const double zh = z.hi;
    const double c = -0.25 + zh * (0.2 + zh * (-1.0 / 6 + zh * (1.0 / 7 + zh * (-0.125 + zh * (1.0 / 9)))));
    // z/3 within 2^-104.5 |z|: z.lo times 1/3's lo left out, two products
    // and two sums rounded, each at most eps 2^-53.2 |z|.
    DoubleDouble third = two_product(zh, one_third.hi);
    third.lo += zh * one_third.lo + z.lo * one_third.hi;
    // The bracket: -1/2 + third.hi exact; z^2 c from zh within 5.1 eps
    // relative (zh^2 against z^2, 2 eps; two products, 2 eps; c, 1.04 eps),
    // 1.28 eps |z|^2; the two sums into bracket.lo, 0.5 eps |z|^2,
    // 2^-105.6 |z| and 2^-108. Times z^2 in the tail, 1.78 q4 in all.
    // bracket.lo holds z^2 c, up to 2^-21 of bracket.hi: not renormalised.
    DoubleDouble bracket = fast_two_sum(-0.5, third.hi);
    bracket.lo += third.lo + (zh * zh) * c;
    // z^2 within 6 eps^2 |z|^2 (z.lo^2 left out, two roundings).
    DoubleDouble square = two_product(zh, zh);
    square.lo += 2.0 * zh * z.lo;
    // square times bracket (double_double.h, alpha = 3 eps, beta = 2^-21):
    // square.lo bracket.lo left out, 0.75 q4; three roundings of terms of
    // size |z|^4/4, 0.75 q4; the rest, and the bracket's and the square's
    // errors besides the 1.78 q4, below 2^-103 |z|^2.
    const DoubleDouble tail = multiply(square, bracket);
    // The two sums into log1p_z.lo take tail.lo, of size |z|^4/4: 0.5 q4;
    // log1p_z.lo is then up to 2^-32 of log1p_z.hi.
    DoubleDouble log1p_z = two_sum(zh, tail.hi);
    log1p_z.lo += z.lo + tail.lo;
    // So far: log1p z within 3.78 q4 + 2^-93.1 |z|.

    // e + log2(1/r) + log1p(z)/ln 2. Where x is within 2^-10 of 1, e and
    // log2(1/r) cancel exactly (0 + 0, or -1 + 1), and log2 x keeps the
    // relative accuracy of log1p.
    // g = log1p_z / ln 2 (alpha = 2^-32, beta = eps): log1p_z.lo times
    // 1/ln 2's lo left out and three roundings of log1p_z.lo times its hi,
    // 1 q4 (on log1p's scale), and 2^-102 |g| besides.
    const DoubleDouble g = multiply(log1p_z, inverse_ln2);
    const DoubleDouble& table = log_row_value(i);  // within 2^-106
    // The two two_sums are exact. Of the three sums into sum.lo, two take
    // g.lo, of size |z|^4/4 / ln 2: 0.5 q4; with a.lo and table.lo, all
    // three are below 2^-104.4 (|e| + 2) besides.
    const DoubleDouble a = two_sum(static_cast<double>(p.exponent), table.hi);
    DoubleDouble sum = two_sum(a.hi, g.hi);
    sum.lo += a.lo + table.lo + g.lo;
    // In all: (5.28 q4 + 2^-93.1 |z|) / ln 2 + 2^-102 |g| + 2^-106 +
    // 2^-104.4 (|e| + 2). Where e and log2(1/r) cancel, relative to log2 x
    // = g that is 5.28 eps |z|^3 + 2^-93 < 2^-80.59 (|z| < 2^-10 there);
    // elsewhere |log2 x| >= 2^-10.47 (on the rows next to those that
    // cancel), and the quotient is largest at m = 1 + 2^-10, on row 1:
    // 2^-80.61.
    return fast_two_sum(sum.hi, sum.lo);  // exact
}

FastApproximation fast_approximation(double x, double y) {
    const DoubleDouble l = fast_log2(x);
    // t = y log2 x: the product exact, y l.lo and the sum rounded, 3 eps^2
    // |t| in all: t within rho + 2^-104.4 relative.
    DoubleDouble t = two_product(y, l.hi);
    t.lo += y * l.lo;
    // 2^t rounds to infinity from t = 1024 on, and to zero up to -1075.
    if (t.hi >= 1025.0) return {{}, 0, 0.0, 1};
    if (t.hi <= -1077.0) return {{}, 0, 0.0, -1};

    // t = n/4096 + reduced, n the whole number nearest to 4096 t. The sum
    // of t.hi and 1.5 2^40 lies in [2^40, 2^41), where a double's last bit
    // is 2^-12: it rounds t.hi to the nearest multiple of 2^-12, ties to
    // even, and taking 1.5 2^40 off again is exact. So is t.hi - nearest:
    // below 2^-13, and a multiple of t.hi's last bit (t.hi itself where
    // nearest is zero). |reduced| <= 2^-13 + |t.lo| < 2^-12.99.
    constexpr double shifter = 0x1.8p40;
    const double nearest = (t.hi + shifter) - shifter;
    const auto n = static_cast<long>(nearest * 4096.0);
    const DoubleDouble reduced = two_sum(t.hi - nearest, t.lo);

    // From here on, errors relative to the exact 2^t of the t above.
    // w = reduced ln 2, within 2^-102.8 |w| (the multiply, and ln 2's own
    // 2^-106), |w| < 2^-13.52. exp(w) - 1 by its Taylor series to w^6: the
    // next term, w^7/5040, is below 2^-106.9. w + w^2/2 within 2^-130;
    // cubic (w^3/6 and on, from w.hi and square.hi) within 7 eps |w|^3/6 =
    // 2^-93.34, and at most 2^-43.1; the two sums into expm1.lo that take
    // it, 2^-95.1. expm1 within 2^-92.96; expm1.lo is up to 2^-29.6 of
    // expm1.hi: not renormalised.
    const DoubleDouble w = multiply(reduced, ln2);
    DoubleDouble square = two_product(w.hi, w.hi);
    square.lo += 2.0 * w.hi * w.lo;
    const double cubic =
        w.hi * square.hi * (1.0 / 6 + w.hi * (1.0 / 24 + w.hi * (1.0 / 120 + w.hi * (1.0 / 720))));
    DoubleDouble expm1 = two_sum(w.hi, 0.5 * square.hi);
    expm1.lo += w.lo + 0.5 * square.lo + cubic;

    // 2^(n/4096) = 2^k 2^(j1/64) 2^(j2/4096): s from two tables within
    // 2^-106 each, and their product, 8 eps^2: within 2^-102.6; s.lo is up
    // to 3 eps of s.hi.
    const int k = static_cast<int>(n >> 12);
    const auto j1 = static_cast<std::size_t>((n >> 6) & 63);
    const auto j2 = static_cast<std::size_t>(n & 63);
    const DoubleDouble s = multiply(exp2_coarse(j1), exp2_fine[j2]);
    // s exp(w) = s + s expm1. The product (alpha = 3 eps, beta = 2^-29.6):
    // s.lo expm1.lo left out and three roundings of s.hi expm1.lo (at most
    // 2^-42.1), 2^-93.5 relative to s. The sum exact; the two sums into
    // m.lo take grown.lo, up to 2^-42.1 too: 2^-94.1.
    const DoubleDouble grown = multiply(s, expm1);
    DoubleDouble m = two_sum(s.hi, grown.hi);
    m.lo += s.lo + grown.lo;
    m = fast_two_sum(m.hi, m.lo);  // exact
    // m 2^k = 2^t within 2^-92.96 + 2^-93.5 + 2^-94.1 + 2^-102.6 + 2^-116
    // < 2^-91.8; with t's own error, x^y within |t| 2^-81.12 + 2^-91.8,
    // below (1 + |t|) 2^-81.12. The bound taken is 2.17 times that.
    const double bound = (1.0 + std::fabs(t.hi)) * 0x1p-80;
    return {m, k, bound, 0};
}

// The ends m.hi + (m.lo -+ margin), margin = bound m.hi (1 + 2^-20), as
// pairs of doubles, so that nothing rounds but m.lo -+ margin. With X =
// x^y 2^-exponent, they hold X with room to spare:
//   |m - X| <= E = (1 + |t|) 2^-81.12 X (fast_approximation), and E is
//   below 2^-71 X (|t| < 1077);
//   the margin: bound = (1 + |t.hi|) 2^-80 with |t.lo| <= 2^-51.9 |t.hi|
//   and the sum rounded; m.hi >= m / (1 + 2^-53), m >= X (1 - 2^-71), and
//   two products rounded, each down by eps at most (or not at all, fused
//   into the difference below): margin >= (1 + 2^-20) (1 - 2^-50.5) 2^-80
//   (1 + |t|) X, and below 2^-68.9 (bound < 1078 2^-80, m.hi < 2.0003);
//   the rounding of m.lo -+ margin: |m.lo| <= 2^-52 (half a unit of m.hi),
//   so the sum is below 2^-51.98 and its rounding moves the end by at most
//   2^-105, inward at worst.
// The factor 1 + 2^-20 is there for that rounding and the products': its
// share of the margin, at least 2^-100 (1 - 2^-13), exceeds the 2^-105
// and the 2^-120 the products may lose, so each end lies at least 2^-80
// (1 + |t|) X = 2.17 E from m, and at least 1.17 E beyond X; the ends are
// as far apart as the bound says, and E takes under 47 % of each half.
// As their rounding asks (enclosure.h): hi = m.hi is within [1 - 2^-13,
// 2 + 2^-12]; |lo| < 2^-51.98; and lo is zero or at least 2^-134 in
// magnitude: where |m.lo| <= margin / 2, |lo| >= margin / 2 > 2^-82, and
// elsewhere m.lo and margin are both at least 2^-82, so multiples of
// 2^-134, and so is lo.
DoubleDoubleEnclosure double_double_enclosure(const FastApproximation& a) {
    const double margin = a.bound * a.m.hi * (1.0 + 0x1p-20);
    return {{a.m.hi, a.m.lo - margin}, {a.m.hi, a.m.lo + margin}, a.exponent};
}

}  // namespace

DoubleDouble log2_of_reciprocal(int row) { return log_row_value(row); }

DoubleDouble exp2_of_64ths(int j) { return exp2_coarse(static_cast<std::size_t>(j)); }

std::optional<DoubleDoubleEnclosure> fast_enclosure(double x, double y) {
    const FastApproximation a = fast_approximation(x, y);
    if (a.beyond != 0) return std::nullopt;
    return double_double_enclosure(a);
}

std::optional<double> fast(double x, double y) {
    const FastApproximation a = fast_approximation(x, y);
    if (const auto r = beyond_value(a.beyond)) return *r;
    return decide(double_double_enclosure(a));
}

}  // namespace calc::power_steps
