// power-compare: the by-hand run of the engine's own power against MPFR's,
// far longer than the test's. For each kind of power_cases.h it compares
// CASES powers bit for bit (seeded: the same seed gives the same powers)
// and prints how many differ, the first of them, and which step settled
// the powers. Every 16th power that reaches the steps also goes through
// the 128- and 256-bit steps on their own, which must agree with MPFR
// wherever they settle it (the 256-bit step always should). Fails (status
// 1) on any difference, and on any power that gets past the 256-bit step
// to its fallback.
//
//   power-compare [CASES [SEED]]      (defaults: 10000000 per kind, seed 1)
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "power_comparison.h"

namespace {

using namespace calc::power_cases;

struct StepTally {
    long tried = 0;
    long settled_128 = 0;
    long differences_128 = 0;
    long settled_256 = 0;
    long differences_256 = 0;
};

void try_accurate_steps(double x, double y, StepTally& tally) {
    const double magnitude = std::fabs(x);
    const double expected = std::fabs(calc::mpfr_power(x, y));
    ++tally.tried;
    if (const auto r = calc::power_steps::accurate(magnitude, y, 2)) {
        ++tally.settled_128;
        if (!same_bits(*r, expected)) {
            ++tally.differences_128;
            std::printf("  128-bit step differs: %a ^ %a\n", x, y);
        }
    }
    if (const auto r = calc::power_steps::accurate(magnitude, y, 4)) {
        ++tally.settled_256;
        if (!same_bits(*r, expected)) {
            ++tally.differences_256;
            std::printf("  256-bit step differs: %a ^ %a\n", x, y);
        }
    }
}

void print_row(const char* kind, const Tally& tally) {
    std::printf("%-15s %12ld %11ld %12ld %10ld %9ld %9ld %9ld %12ld\n", kind, tally.compared, tally.differences,
                tally.computed, tally.exact_step, tally.accurate_128, tally.accurate_256, tally.fallback,
                tally.c_library_misses);
}

}  // namespace

int main(int argc, char** argv) {
    long cases = 10'000'000;
    long seed = 1;
    if (argc > 3 || (argc > 1 && !read_count(argv[1], cases)) || (argc > 2 && !read_count(argv[2], seed))) {
        std::fprintf(stderr, "usage: power-compare [CASES [SEED]]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    Tally total;
    StepTally steps;
    std::printf("%-15s %12s %11s %12s %10s %9s %9s %9s %12s\n", "kind", "compared", "differing", "past special",
                "exact", "128-bit", "256-bit", "fallback", "libc misses");
    for (const Kind kind : kinds) {
        Generator generator(kind, static_cast<std::uint64_t>(seed));
        Tally tally;
        for (long k = 0; k < cases; ++k) {
            const Case c = generator.next();
            compare(c.x, c.y, tally);
            if (reaches_steps(c.x, c.y) && tally.computed % 16 == 0 &&
                !calc::power_steps::exact(std::fabs(c.x), c.y)) {
                try_accurate_steps(c.x, c.y, steps);
            }
        }
        print_row(std::string(name(kind)).c_str(), tally);
        for (const Case& c : tally.first_differences) {
            std::printf("  differs: %a ^ %a: own %a, MPFR %a\n", c.x, c.y, calc::power(c.x, c.y),
                        calc::mpfr_power(c.x, c.y));
        }
        std::fflush(stdout);
        total.add(tally);
    }
    print_row("all", total);
    std::printf("128- and 256-bit steps alone on %ld powers that are not exact: 128 bits settled %ld (%ld differing), 256 bits %ld (%ld "
                "differing)\n",
                steps.tried, steps.settled_128, steps.differences_128, steps.settled_256, steps.differences_256);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.0f s\n", seconds);
    const bool failed = total.differences != 0 || total.fallback != 0 || steps.differences_128 != 0 ||
                        steps.differences_256 != 0 || steps.settled_256 != steps.tried;
    return failed ? 1 : 0;
}
