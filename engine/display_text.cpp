#include "display_text.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "fmt_compiled.h"

namespace calc {

std::string display_text(double value, int decimals) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";

    // {fmt}'s fixed conversion rounds the exact binary value, ties to even,
    // and writes every digit; here it only lacks the marks.
    // The widest: "-", 309 integer digits, ".", 9 fraction digits.
    char buffer[2 + 309 + 1 + max_decimals + 8];
    const auto written = fmt::format_to_n(buffer, sizeof buffer, FMT_COMPILE("{:.{}f}"), value, decimals);
    const std::string_view plain(buffer, written.size);

    const std::size_t sign_length = plain.front() == '-' ? 1 : 0;
    const std::size_t point = plain.find('.');
    const std::size_t integer_end = point == std::string_view::npos ? plain.size() : point;
    const std::size_t integer_digits = integer_end - sign_length;

    std::string text;
    text.reserve(plain.size() + integer_digits / 3);
    text.append(plain, 0, sign_length);
    for (std::size_t i = 0; i < integer_digits; ++i) {
        if (i != 0 && (integer_digits - i) % 3 == 0) text += '.';
        text += plain[sign_length + i];
    }
    if (point != std::string_view::npos) {
        text += ',';
        text.append(plain, point + 1);
    }
    return text;
}

}  // namespace calc
