// The file of powers and MPFR's answers that power-answers writes on Linux
// and power-check reads wherever the engine runs: an 8-byte mark, then 24
// bytes a power, the bits of x, of y and of the answer, each 64 bits least
// significant byte first.
#pragma once

#include <cstdint>
#include <cstdio>

namespace calc::power_answers {

inline constexpr char mark[8] = {'P', 'O', 'W', 'E', 'R', 'S', '0', '1'};
inline constexpr int bytes_per_power = 24;

inline void put(unsigned char* to, std::uint64_t bits) {
    for (int k = 0; k < 8; ++k) to[k] = static_cast<unsigned char>(bits >> (8 * k));
}

inline std::uint64_t get(const unsigned char* from) {
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) bits |= std::uint64_t{from[k]} << (8 * k);
    return bits;
}

}  // namespace calc::power_answers
