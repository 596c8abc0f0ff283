// A key's face under the pointer and while pressed: its own colour with the
// brightness (HSV value) scaled, lighter by 125 % and darker by 100/135, as
// the window's keys are painted. Brightness past full takes saturation
// away instead, so a light colour turns whiter. Works on "#rrggbb" texts;
// knows nothing of how a face paints them.
//
//   lighter("#27ae60", 125) == "#31d978"    darker("#27ae60", 135) == "#1d8147"
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace face {

inline constexpr int hover_lighter = 125;  // percent of the brightness
inline constexpr int pressed_darker = 135;  // brightness divided by this percent

namespace shade_detail {

// The window's colours carry 16 bits a channel, an 8-bit channel c as
// c * 257, and their brightness, saturation and hue (in hundredths of a
// degree) as whole numbers, computed in single precision. The shades are
// computed alike, so that the page's keys come out as the window paints
// them, to the last bit (tests/qt_window/keypad_test.cpp reads the window's).
inline constexpr int full = 65535;

struct Hsv {
    int h;  // 0 to 35999 hundredths of a degree; -1 for a grey
    int s;  // 0 to full
    int v;  // 0 to full
};

inline int hex_digit(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

inline int rounded(float x) {
    return static_cast<int>(std::lround(x));
}

inline Hsv to_hsv(std::string_view rgb) {
    std::array<float, 3> channel{};
    for (int k = 0; k < 3; ++k) {
        channel[k] = (hex_digit(rgb[1 + 2 * k]) * 16 + hex_digit(rgb[2 + 2 * k])) * 257 / float(full);
    }
    const auto [r, g, b] = channel;
    const float max = std::max({r, g, b});
    const float delta = max - std::min({r, g, b});
    if (delta == 0) return {-1, 0, rounded(max * full)};
    float degrees = max == r ? (g - b) / delta : max == g ? 2.0f + (b - r) / delta : 4.0f + (r - g) / delta;
    degrees *= 60.0f;
    if (degrees < 0.0f) degrees += 360.0f;
    return {rounded(degrees * 100.0f), rounded(delta / max * full), rounded(max * full)};
}

inline std::string to_rgb(Hsv hsv) {
    std::array<float, 3> rgb{};
    const float v = hsv.v / float(full);
    if (hsv.s == 0 || hsv.h < 0) {
        rgb = {v, v, v};
    } else {
        const float h = hsv.h == 36000 ? 0.0f : hsv.h / 6000.0f;
        const float s = hsv.s / float(full);
        const int sixth = static_cast<int>(h);
        const float f = h - sixth;
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sixth) {
            case 0: rgb = {v, t, p}; break;
            case 1: rgb = {q, v, p}; break;
            case 2: rgb = {p, v, t}; break;
            case 3: rgb = {p, q, v}; break;
            case 4: rgb = {t, p, v}; break;
            default: rgb = {v, p, q}; break;
        }
    }
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text = "#";
    for (float channel : rgb) {
        // From 16 bits to 8, rounded: x / 257.
        const int wide = rounded(channel * full);
        const int value = (2 * wide + 257) / 514;
        (text += digits[value / 16]) += digits[value % 16];
    }
    return text;
}

}  // namespace shade_detail

inline std::string lighter(std::string_view rgb, int percent) {
    shade_detail::Hsv hsv = shade_detail::to_hsv(rgb);
    hsv.v = hsv.v * percent / 100;
    if (hsv.v > shade_detail::full) {
        hsv.s = std::max(0, hsv.s - (hsv.v - shade_detail::full));
        hsv.v = shade_detail::full;
    }
    return shade_detail::to_rgb(hsv);
}

inline std::string darker(std::string_view rgb, int percent) {
    shade_detail::Hsv hsv = shade_detail::to_hsv(rgb);
    hsv.v = hsv.v * 100 / percent;
    return shade_detail::to_rgb(hsv);
}

}  // namespace face
