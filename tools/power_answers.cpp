// power-answers: writes FILE, powers with MPFR's answers (mpfr_power.h),
// for power-check to hold the engine's power to where there is no MPFR
// (Windows, WebAssembly). The named powers of power_cases.h first, then
// CASES seeded powers of each kind.
//
//   power-answers FILE [CASES [SEED]]      (defaults: 200000 a kind, seed 1)
#include <cstdint>
#include <cstdio>

#include "double_bits.h"
#include "mpfr_power.h"
#include "power_answers_file.h"
#include "power_cases.h"

namespace {

bool write(std::FILE* file, double x, double y) {
    unsigned char record[calc::power_answers::bytes_per_power];
    calc::power_answers::put(record, calc::bits_of(x));
    calc::power_answers::put(record + 8, calc::bits_of(y));
    calc::power_answers::put(record + 16, calc::bits_of(calc::mpfr_power(x, y)));
    return std::fwrite(record, sizeof record, 1, file) == 1;
}

}  // namespace

int main(int argc, char** argv) {
    long cases = 200'000;
    long seed = 1;
    using calc::power_cases::read_count;
    if (argc < 2 || argc > 4 || (argc > 2 && !read_count(argv[2], cases)) || (argc > 3 && !read_count(argv[3], seed))) {
        std::fprintf(stderr, "usage: power-answers FILE [CASES [SEED]]\n");
        return 2;
    }
    std::FILE* file = calc::power_answers::create(argv[1]);
    if (!file) return 1;
    bool written = true;
    long count = 0;
    for (const auto& named : calc::power_cases::named_powers) {
        written = written && write(file, named.x, named.y);
        ++count;
    }
    for (const calc::power_cases::Kind kind : calc::power_cases::kinds) {
        calc::power_cases::Generator generator(kind, static_cast<std::uint64_t>(seed));
        for (long k = 0; k < cases; ++k) {
            const calc::power_cases::Case c = generator.next();
            written = written && write(file, c.x, c.y);
            ++count;
        }
    }
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "power-answers: could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("%ld powers with MPFR's answers in %s\n", count, argv[1]);
    return 0;
}
