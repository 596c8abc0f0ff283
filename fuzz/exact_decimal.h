// The exact decimal value of a double, digit for digit, by plain
// big-integer arithmetic: slow, and simple enough to trust as the measure
// of the calculator's fast conversions. Finite values only.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace calc::fuzz {

// |value| = digits × 10^-fraction_digits, with `digits` free of leading
// zeros ("0" for a zero).
struct ExactDecimal {
    std::string digits;
    int fraction_digits = 0;
};

// A natural number in base 10^9, least significant limb first.
class Natural {
public:
    explicit Natural(std::uint64_t value) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % base));
            value /= base;
        } while (value != 0);
    }

    // factor must stay below 2^32 so that limb × factor + carry fits.
    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % base);
            carry = product / base;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % base));
            carry /= base;
        }
    }

    // factor^count, in steps of factor^chunk (a step below 2^32).
    void multiply_power(std::uint32_t factor, int count, std::uint32_t step, int chunk) {
        for (; count >= chunk; count -= chunk) multiply(step);
        for (; count > 0; --count) multiply(factor);
    }

    std::string decimal() const {
        std::string text = std::to_string(limbs_.back());
        for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }

private:
    static constexpr std::uint64_t base = 1'000'000'000;
    std::vector<std::uint32_t> limbs_;
};

// A double is m × 2^e with a whole m. For e < 0 that is m × 5^-e / 10^-e,
// so the digits are those of m × 5^-e and -e of them lie after the point.
inline ExactDecimal exact_decimal(double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const int biased_exponent = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biased_exponent == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int exponent = (biased_exponent == 0 ? 1 : biased_exponent) - 1075;

    Natural number(mantissa);
    if (exponent >= 0) {
        number.multiply_power(2, exponent, std::uint32_t{1} << 29, 29);
        return {number.decimal(), 0};
    }
    number.multiply_power(5, -exponent, 244'140'625, 12);  // 5^12
    ExactDecimal exact{number.decimal(), -exponent};
    if (exact.digits == "0") exact.fraction_digits = 0;
    return exact;
}

}  // namespace calc::fuzz
