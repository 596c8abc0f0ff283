// The power's accurate step: the fast step's road again with floating
// numbers of N 64-bit limbs (wide_float.h), N = 2 (128 bits), then N = 4
// (256 bits) where 128 do not settle the rounding, with Taylor series for
// log1p and exp; enclosed by its error bound and rounded by the one
// rounding decision (enclosure.h).
//
// The error bound, derived beside each operation below, u = 2^(-64 N):
//   log2 x within u (3.08 + 4 |log2 x|) absolute, or 55 u relative where
//   x's exponent and its row's log2(1/r) cancel (x within 2^-10 of 1);
//   t = y log2 x within 3.08 u |y| + 6 u |t|, or 57 u |t|;
//   2^t from t within 56 u;
// in all x^y within ln 2 (3.08 u |y| + 6 u |t| + u) + 56 u relative. The
// step goes on only for |t| < 2^12, where |y| = |t| / |log2 x| is below
// 2^22.47 (|log2 x| >= 2^-10.47 where nothing cancels): below 2^23.57 u.
// It decides with 2^26 u, 5.4 times that: whatever the power, it uses less
// than 19 % of its margin (the power's tests measure how much the hard
// powers use).
#include <cstddef>
#include <cstdint>
#include <optional>

#include "double_parts.h"
#include "limb_arithmetic.h"
#include "steps.h"
#include "tables.h"
#include "wide_float.h"
#include "wide_integer.h"

namespace calc::power_steps {
namespace {

using std::uint64_t;

// log1p(z) for |z| <= 2^-9.99, by its Taylor series up to the first term
// below 2^(-64 N - 7) |z|: what is left out is below 2^-10.9 u |z|. Each
// term z^k/k is within 2ku relative, 2u |z|^k, 2^-8.98 u |z| for them all;
// each sum within 2u |z| 1.0005, and there are 26 of them for N = 4 (13 for
// N = 2). log1p z within 52.1 u relative (26.1 u).
template <std::size_t N>
Wide<N> wide_log1p(const Wide<N>& z) {
    Wide<N> sum = z;
    Wide<N> z_power = z;
    for (uint64_t k = 2;; ++k) {
        z_power = multiply(z_power, z);
        if (z_power.zero() || z_power.exponent < z.exponent - static_cast<int>(64 * N) - 8) break;
        Wide<N> term = divide(z_power, k);
        if (k % 2 == 0) term.negative = !term.negative;
        sum = add(sum, term);
    }
    return sum;
}

// exp(w) for 0 <= w < 2^-6.5, by its Taylor series up to the first term
// below 2^(-64 N - 8): what is left out is below 2^-8 u. Each term w^n/n!
// within 4nu relative (and 4nu more from w's own 4u), 0.09 u for them
// all; each sum within 2u exp(w), and there are 26 of them for N = 4 (14
// for N = 2). exp(w) within 52.1 u relative (28.1 u).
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
    WideEnclosure enclosure;
    int beyond;  // 1: certainly overflows; -1: certainly rounds to zero; 0: neither
};

template <std::size_t N>
AccurateResult accurate_enclosure(double x, double y) {
    // log2 x = e + log2(1/r) + log1p(z)/ln 2 as in the fast step, with
    // z = m r - 1 exactly: m = M 2^-52 and r = R 2^-26, so z = (M R - 2^78) 2^-78.
    const Parts p = parts(x);
    const int i = log_row(p.fraction);
    // M R is below 2^80, so M R and 2^78 are two limbs each.
    const auto r_units = static_cast<uint64_t>(log_reciprocal[i] * 0x1p26);
    const Limbs256 m_r = limbs_of(multiply_limbs(implicit_bit | p.fraction, r_units));
    const Limbs256 two_78{0, uint64_t{1} << 14, 0, 0};
    const bool z_negative = m_r[1] < two_78[1];
    const Limbs256 z_units = z_negative ? subtract(two_78, m_r) : subtract(m_r, two_78);
    const Wide<N> z = wide_from<N>(z_units, -78, z_negative);  // exact
    const Wide<N> log1p_z = wide_log1p(z);
    // A table's constant c is within u absolute for N = 4 (the conversion
    // is exact), within 2u relative and 2^-256 for N = 2: within
    // u + 2u |c| either way; |log2(1/r)| <= 1.
    // g = log1p(z)/ln 2 within 52.1 u + 2 u (the product) + 0.7 u (1/ln 2):
    // 55 u relative (30.1 u for N = 2); |g| <= 2^-9.46.
    // e + log2(1/r), within 2u |e + log2(1/r)| and the table's u + 2u;
    // then l, within 2u |l|. Since |e + log2(1/r)| <= |l| + |g|: l within
    // u (55 2^-9.46 + 3 + 2 2^-9.46 + 4 |l|) = u (3.08 + 4 |l|). Where e
    // and log2(1/r) cancel (0 + 0, or -1 + 1: both exact), l = g, within
    // 55 u relative.
    const Wide<N> whole_and_table = add(wide_from_int<N>(p.exponent), wide_from_constant<N>(log_wide[i]));
    const Wide<N> l = add(whole_and_table, multiply(log1p_z, wide_from_constant<N>(inverse_ln2_wide)));
    // t = y l, y exact: within |y| times l's error and 2u |t|, that is
    // 3.08 u |y| + 6 u |t| (57 u |t| where they cancel).
    const Wide<N> t = multiply(wide_from_double<N>(y), l);

    // t = k + f, k whole, 0 <= f < 1; then f = j/64 + rest. The fraction
    // keeps 64 N bits after the point: exact from t where |t| >= 1,
    // within u below.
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
            // 1 - f, in two's complement: exact
            --k;
            uint64_t carry = 1;
            for (uint64_t& limb : fraction) {
                limb = ~limb + carry;
                carry = carry != 0 && limb == 0;
            }
        }
    }
    // From here on, errors relative to 2^t. rest exact; w = rest ln 2
    // within 2u (the product) + 2u (ln 2, N = 2; 1.44 u for N = 4): 4u
    // relative, |w| < ln 2 / 64. m = 2^(j/64) exp(w): the table within u
    // (2u for N = 2), exp(w) within 52.1 u (28.1 u), the product 2u: m 2^k
    // = 2^t within 56 u, besides ln 2 times t's error and the fraction's u.
    const auto j = static_cast<std::size_t>(fraction[N - 1] >> 58);
    fraction[N - 1] &= (uint64_t{1} << 58) - 1;
    const Wide<N> w = multiply(wide_from<N>(fraction, -static_cast<int>(64 * N), false),
                               wide_from_constant<N>(ln2_wide));
    const Wide<N> m = multiply(wide_from_constant<N>(exp2_wide[j]), wide_exp(w));

    // m 2^k with m = limbs 2^(exponent - 64 N), put in 256 bits with its
    // top bit at 254, and the error bound as a number of units: 2^26 u
    // 2^exponent, at least 2^26 u m, and one for the bit the shift drops.
    Limbs256 centre{};
    for (std::size_t n = 0; n < N; ++n) centre[4 - N + n] = m.limb[n];
    shift_right(centre, 1);
    Limbs256 radius{};
    const int radius_bit = 255 - static_cast<int>(64 * N) + 26;
    radius[static_cast<std::size_t>(radius_bit / 64)] = uint64_t{1} << (radius_bit % 64);
    radius = add(radius, Limbs256{1, 0, 0, 0});
    const long exponent = m.exponent + k - 255;
    return {{subtract(centre, radius), add(centre, radius), static_cast<int>(exponent)}, 0};
}

AccurateResult accurate_result(double x, double y, int limbs) {
    return limbs == 2 ? accurate_enclosure<2>(x, y) : accurate_enclosure<4>(x, y);
}

}  // namespace

std::optional<WideEnclosure> accurate_enclosure(double x, double y, int limbs) {
    const AccurateResult r = accurate_result(x, y, limbs);
    if (r.beyond != 0) return std::nullopt;
    return r.enclosure;
}

std::optional<double> accurate(double x, double y, int limbs) {
    const AccurateResult r = accurate_result(x, y, limbs);
    if (const auto value = beyond_value(r.beyond)) return *value;
    return decide(r.enclosure);
}

}  // namespace calc::power_steps
