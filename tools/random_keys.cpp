// random-keys: prints random key sequences for calc-trace, one key label a
// line, each sequence followed by an empty line (calc-trace then starts
// afresh). The same seed gives the same sequences.
//
//   random-keys SEED COUNT
//
// Digits and the point come up often, so numbers grow long enough to reach
// exponents and infinities; the financial keys often enough that most
// sequences store registers and solve with them.
#include <charconv>
#include <cstdint>
#include <iostream>
#include <random>
#include <string_view>
#include <vector>

#include "keys.h"

namespace {

unsigned weight(std::string_view key) {
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return 6;
    if (key == "." || key == "n" || key == "i" || key == "PV" || key == "PMT" || key == "FV") return 3;
    return 1;
}

bool parse(std::string_view text, std::uint64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char* argv[]) {
    std::uint64_t seed = 0;
    std::uint64_t count = 0;
    if (argc != 3 || !parse(argv[1], seed) || !parse(argv[2], count)) {
        std::cerr << "usage: random-keys SEED COUNT\n";
        return 2;
    }
    std::vector<std::string_view> pool;
    for (const calc::EngineKey& key : calc::engine_keys) pool.insert(pool.end(), weight(key.label), key.label);

    std::mt19937_64 random(seed);
    for (std::uint64_t sequence = 0; sequence < count; ++sequence) {
        const std::uint64_t length = 10 + random() % 51;
        for (std::uint64_t k = 0; k < length; ++k) std::cout << pool[random() % pool.size()] << '\n';
        std::cout << '\n';
    }
    return 0;
}
