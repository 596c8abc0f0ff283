// The file of powers and MPFR's answers that power-answers writes on Linux
// and power-check reads wherever the engine runs: an 8-byte mark, then 24
// bytes a power, the bits of x, of y and of the answer, each 64 bits least
// significant byte first.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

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

// FILE made anew, its mark written, for the powers to follow; or nothing,
// the reason said on standard error.
inline std::FILE* create(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file || std::fwrite(mark, sizeof mark, 1, file) != 1) {
        std::perror(path);
        if (file) std::fclose(file);
        return nullptr;
    }
    return file;
}

// FILE opened, past its mark, for its powers; or nothing where it cannot
// be opened or is not a file of powers, the reason said on standard error.
inline std::FILE* open(const char* path, const char* program) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::perror(path);
        return nullptr;
    }
    char held[sizeof mark];
    if (std::fread(held, sizeof held, 1, file) != 1 || std::memcmp(held, mark, sizeof held) != 0) {
        std::fprintf(stderr, "%s: %s is not a file of powers\n", program, path);
        std::fclose(file);
        return nullptr;
    }
    return file;
}

}  // namespace calc::power_answers
