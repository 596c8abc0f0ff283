// Every 16 bytes of the input are the bits of a base x and an exponent y.
// The engine's power (power.h) must give the very bits of MPFR's power
// (mpfr_power.h) for x^y, and for the powers made from them that random bits seldom
// reach: y moved so that x^y lands anywhere from the subnormals to just past
// overflow, and y made whole for a negative base.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mpfr_power.h"
#include "power.h"

namespace {

void check(double x, double y) {
    const double expected = calc::mpfr_power(x, y);
    const double own = calc::power(x, y);
    if (std::bit_cast<std::uint64_t>(own) == std::bit_cast<std::uint64_t>(expected)) return;
    std::fprintf(stderr, "%a ^ %a (bits 0x%016llx, 0x%016llx): own power %a, MPFR %a\n", x, y,
                 static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)),
                 static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(y)), own, expected);
    std::abort();
}

// y's 52 fraction bits as a t from -1080 to 1030: x^t/log2|x| is near 2^t.
double in_range(double x, double y) {
    const double magnitude = std::fabs(x);
    if (!std::isfinite(magnitude) || magnitude == 0.0 || magnitude == 1.0) return y;
    const auto fraction = std::bit_cast<std::uint64_t>(y) & ((std::uint64_t{1} << 52) - 1);
    const double t = -1080.0 + 2110.0 * (static_cast<double>(fraction) * 0x1p-52);
    return t / std::log2(magnitude);
}

// Powers 16 bytes each; a handful is enough.
constexpr std::size_t max_pairs = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t k = 0; k < max_pairs && (k + 1) * 16 <= size; ++k) {
        double x;
        double y;
        std::memcpy(&x, data + 16 * k, sizeof x);
        std::memcpy(&y, data + 16 * k + 8, sizeof y);
        check(x, y);
        const double moved = in_range(x, y);
        check(x, moved);
        if (std::fabs(moved) < 0x1p53) {
            const double whole = std::nearbyint(moved);
            check(-std::fabs(x), whole);
            check(x, whole);
        }
    }
    return 0;
}
