// A million random keys through the calculator, every rule checked after
// every key. The sequence is fixed, so a failure repeats; the last keys are
// printed to replay it with calc-trace.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <string_view>

#include "state_invariants.h"

namespace calc::test {
namespace {

// Digits come up more often than the other keys, so numbers grow long
// enough to reach the exponents, the infinities and the long entry texts.
constexpr unsigned weight(std::string_view key) {
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return 6;
    if (key == ".") return 3;
    return 1;
}

class WeightedKeys {
public:
    WeightedKeys() {
        for (const EngineKey& engine_key : engine_keys) {
            const std::string_view key = engine_key.label;
            for (unsigned k = 0; k < weight(key); ++k) pool_[size_++] = key;
        }
    }

    // Plain modulo on the engine's own output rather than a distribution:
    // the same keys come out with every standard library.
    std::string_view next(std::mt19937_64& random) const { return pool_[random() % size_]; }

private:
    // Every key of the engine's table, each as many times as it weighs: a
    // key added to the table grows the pool with it.
    static constexpr unsigned pool_capacity = [] {
        unsigned total = 0;
        for (const EngineKey& engine_key : engine_keys) total += weight(engine_key.label);
        return total;
    }();
    std::array<std::string_view, pool_capacity> pool_{};
    unsigned size_ = 0;
};

TEST(Soak, AMillionRandomKeysKeepEveryRule) {
    constexpr int key_count = 1'000'000;
    const WeightedKeys keys;
    std::mt19937_64 random(20240615);
    StateInvariants calculator;
    std::deque<std::string_view> recent;

    for (int k = 0; k < key_count; ++k) {
        const std::string_view key = keys.next(random);
        recent.push_back(key);
        if (recent.size() > 40) recent.pop_front();
        const std::string broken = calculator.press(key);
        if (!broken.empty()) {
            std::string keyed;
            for (std::string_view label : recent) (keyed += label) += ' ';
            FAIL() << "after key " << k << ": " << broken << "\n  last keys: " << keyed;
        }
    }
}

}  // namespace
}  // namespace calc::test
