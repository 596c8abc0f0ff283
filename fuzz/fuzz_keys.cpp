// Each input byte is one key press on a fresh calculator; after every key
// all the rules that hold in every state are checked. A broken rule prints
// the keys pressed so far (to replay with calc-trace) and aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "state_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    calc::test::StateInvariants calculator;
    for (std::size_t k = 0; k < size; ++k) {
        const std::string_view key = calc::engine_keys[data[k] % calc::engine_keys.size()].label;
        const std::string broken = calculator.press(key);
        if (!broken.empty()) {
            std::fprintf(stderr, "broken after key %zu: %s\nkeys:", k, broken.c_str());
            for (std::size_t j = 0; j <= k; ++j) {
                const std::string_view label = calc::engine_keys[data[j] % calc::engine_keys.size()].label;
                std::fprintf(stderr, " %.*s", static_cast<int>(label.size()), label.data());
            }
            std::fprintf(stderr, "\n");
            std::abort();
        }
    }
    return 0;
}
