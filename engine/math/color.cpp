/*
 * Converts colours from floats to bytes and between RGB and HSV. Up to rounding the two HSV
 * methods undo each other for colours in range, except that grey loses its hue and black its
 * saturation too. Neither carries alpha.
 */
#include "engine/math/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint8_t ToByte(float component) noexcept {
    // Clamping comes first so that a component above 1 cannot wrap in the cast; 0.5 gives 127.5,
    // then 128.
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(component) * 255.0f));
}

}  // namespace

Color32 ToColor32(Color c) noexcept {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color Color::HSVToRGB(float h, float s, float v) noexcept {
    // Hue walks the six edges of the colour cube; `sector` picks the edge, `f` the place on it.
    const float scaled = Mathf::Repeat(h, 1.0f) * 6.0f;
    const int sector = static_cast<int>(scaled) % 6;
    const float f = scaled - static_cast<float>(static_cast<int>(scaled));
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // With h = 0.5 and s = v = 1, scaled is 3 and f is 0, so sector 3 returns (0, 1, 1), cyan.
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) noexcept {
    const float maxC = std::max({rgb.r, rgb.g, rgb.b});
    const float minC = std::min({rgb.r, rgb.g, rgb.b});
    const float range = maxC - minC;
    v = maxC;
    s = maxC > 0.0f ? range / maxC : 0.0f;
    if (range <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sixths = 0.0f;  // hue in sixths of the circle
    if (maxC == rgb.r) {
        sixths = (rgb.g - rgb.b) / range;
    } else if (maxC == rgb.g) {
        sixths = 2.0f + (rgb.b - rgb.r) / range;
    } else {
        sixths = 4.0f + (rgb.r - rgb.g) / range;
    }
    // When red is largest and blue exceeds green, sixths is negative: (1, 0, 0.5) gives -0.5,
    // which wraps to about 0.917.
    h = Mathf::Repeat(sixths / 6.0f, 1.0f);
}

}  // namespace engine
