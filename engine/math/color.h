#pragma once
// Linear RGBA colour of four floats (nominally 0..1, not clamped) and its 8-bit form.

#include <cstdint>

#include "engine/math/mathf.h"

namespace engine {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

public:  // named colours
    [[nodiscard]] static constexpr Color white() noexcept { return {1, 1, 1, 1}; }
    [[nodiscard]] static constexpr Color black() noexcept { return {0, 0, 0, 1}; }
    [[nodiscard]] static constexpr Color red() noexcept { return {1, 0, 0, 1}; }
    [[nodiscard]] static constexpr Color green() noexcept { return {0, 1, 0, 1}; }
    [[nodiscard]] static constexpr Color blue() noexcept { return {0, 0, 1, 1}; }
    // The engine's customary warm yellow, not pure (1, 1, 0).
    [[nodiscard]] static constexpr Color yellow() noexcept { return {1, 0.92f, 0.016f, 1}; }
    [[nodiscard]] static constexpr Color cyan() noexcept { return {0, 1, 1, 1}; }
    [[nodiscard]] static constexpr Color magenta() noexcept { return {1, 0, 1, 1}; }
    [[nodiscard]] static constexpr Color gray() noexcept { return {0.5f, 0.5f, 0.5f, 1}; }
    [[nodiscard]] static constexpr Color clear() noexcept { return {0, 0, 0, 0}; }

public:  // queries
    // The same colour with its alpha replaced.
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const noexcept { return {r, g, b, alpha}; }

public:  // statics
    // Component-wise, alpha included; t clamped to [0, 1].
    [[nodiscard]] static constexpr Color Lerp(Color from, Color to, float t) noexcept;
    [[nodiscard]] static constexpr Color LerpUnclamped(Color from, Color to, float t) noexcept;
    // h, s and v in [0, 1] (h = 1 is red again); alpha 1.
    [[nodiscard]] static Color HSVToRGB(float h, float s, float v) noexcept;
    // h in [0, 1), s and v in [0, 1] for colours in range; grey gives h = s = 0.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v) noexcept;
};

// 8-bit colour as stored in textures and authored data.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend constexpr bool operator==(Color32, Color32) noexcept = default;
};

// Bytes / 255; each component clamped to [0, 1], times 255, rounded half away from zero.
[[nodiscard]] constexpr Color ToColor(Color32 c) noexcept;
[[nodiscard]] Color32 ToColor32(Color c) noexcept;

// ---- operators: component-wise, alpha included ----

[[nodiscard]] constexpr Color operator+(Color x, Color y) noexcept {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
[[nodiscard]] constexpr Color operator-(Color x, Color y) noexcept {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
[[nodiscard]] constexpr Color operator*(Color x, Color y) noexcept {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
[[nodiscard]] constexpr Color operator*(Color c, float s) noexcept {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
[[nodiscard]] constexpr Color operator*(float s, Color c) noexcept {
    return c * s;
}
[[nodiscard]] constexpr Color operator/(Color c, float s) noexcept {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}

// ---- inline definitions ----

constexpr Color Color::Lerp(Color from, Color to, float t) noexcept {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

constexpr Color Color::LerpUnclamped(Color from, Color to, float t) noexcept {
    return from + (to - from) * t;
}

constexpr Color ToColor(Color32 c) noexcept {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
            static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f};
}

}  // namespace engine
