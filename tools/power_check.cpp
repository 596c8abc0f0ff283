// power-check: the engine's power on every power of FILE (power-answers
// writes it, with MPFR's answers, on Linux), bit for bit. The same program
// runs on Linux, on Windows (under Wine) and in WebAssembly (under Node),
// none of which needs MPFR: the same answers everywhere. Prints how many
// powers it compared and the first that differ; fails (status 1) on any
// difference, and on a file that is not whole. The sign of a NaN is left
// out: it is the machine's own (an invalid operation gives a NaN with the
// sign bit set on x86, clear on ARM; IEEE 754 leaves it open), both in the
// engine's power and in MPFR's answers, and the calculator shows every NaN
// as "nan".
//
//   power-check FILE
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "double_bits.h"
#include "power.h"
#include "power_answers_file.h"

namespace {

constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;

bool is_nan(std::uint64_t bits) { return (bits & ~sign_bit) > 0x7ff0000000000000; }

}  // namespace

int main(int argc, char** argv) {
    namespace file_format = calc::power_answers;
    if (argc != 2) {
        std::fprintf(stderr, "usage: power-check FILE\n");
        return 2;
    }
    std::FILE* file = file_format::open(argv[1], "power-check");
    if (!file) return 1;
    long compared = 0;
    long differences = 0;
    bool whole = true;
    static unsigned char buffer[4096 * file_format::bytes_per_power];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        // Only the file's last read can be short; a power cut short there
        // means the file is not whole.
        if (got % file_format::bytes_per_power != 0) whole = false;
        for (std::size_t at = 0; at + file_format::bytes_per_power <= got; at += file_format::bytes_per_power) {
            const double x = calc::double_of(file_format::get(buffer + at));
            const double y = calc::double_of(file_format::get(buffer + at + 8));
            const std::uint64_t answer = file_format::get(buffer + at + 16);
            const std::uint64_t ours = calc::bits_of(calc::power(x, y));
            ++compared;
            if (ours == answer || (is_nan(ours) && (ours | sign_bit) == (answer | sign_bit))) continue;
            if (++differences <= 10) {
                std::printf("differs: %a ^ %a gives %a (0x%016llx), MPFR %a (0x%016llx)\n", x, y,
                            calc::double_of(ours), static_cast<unsigned long long>(ours), calc::double_of(answer),
                            static_cast<unsigned long long>(answer));
            }
        }
    }
    if (std::ferror(file) != 0) whole = false;
    std::fclose(file);
    std::printf("%ld powers compared with MPFR's answers, %ld differ\n", compared, differences);
    if (!whole) {
        std::fprintf(stderr, "power-check: %s ends inside a power, or could not be read\n", argv[1]);
        return 1;
    }
    if (compared == 0) {
        std::fprintf(stderr, "power-check: %s holds no powers\n", argv[1]);
        return 1;
    }
    return differences == 0 ? 0 : 1;
}
