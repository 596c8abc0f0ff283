// 256-bit whole numbers and their rounding to a double (wide_integer.h).
#include "wide_integer.h"

#include <cstdlib>
#include <limits>

#include "double_bits.h"
#include "double_parts.h"

namespace calc::power_steps {
namespace {

using std::uint64_t;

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

}  // namespace

Limbs256 add(const Limbs256& a, const Limbs256& b) {
    Limbs256 sum{};
    uint64_t carry = 0;
    for (int i = 0; i < 4; ++i) sum[i] = add_with_carry(a[i], b[i], carry);
    return sum;
}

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

double round_to_double(const Limbs256& v, int exponent) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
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

// The check on position also tells the compiler the limbs written exist.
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

}  // namespace calc::power_steps
