#include "engine/math/mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine::Mathf {

float LerpAngle(float a, float b, float t) noexcept {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return a + delta * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) noexcept {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) noexcept {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) noexcept {
    // The spring is solved in closed form with a cubic fit of exp(-omega * dt), so it stays stable
    // for any frame time. The speed limit is applied by pulling the target closer.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float originalTarget = target;
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // A step that would carry past the target lands on it and stops.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) noexcept {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Repeat(float t, float length) noexcept {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can land a tiny negative t exactly on length; the range is half-open.
    if (wrapped >= length || wrapped < 0.0f) {
        return 0.0f;
    }
    return wrapped;
}

float PingPong(float t, float length) noexcept {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    t = Repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) noexcept {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

bool Approximately(float a, float b) noexcept {
    const float scale = std::max(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::max(1e-6f * scale, Epsilon * 8.0f);
}

float Floor(float f) noexcept {
    return std::floor(f);
}

float Ceil(float f) noexcept {
    return std::ceil(f);
}

float Round(float f) noexcept {
    // Written out rather than std::nearbyint so the result does not hang on the FPU rounding mode.
    // f - floor(f) is exact in single precision.
    const float below = std::floor(f);
    const float fraction = f - below;
    if (fraction > 0.5f) {
        return below + 1.0f;
    }
    if (fraction < 0.5f) {
        return below;
    }
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

namespace {

int SaturatingToInt(float f) noexcept {
    if (std::isnan(f)) {
        return 0;
    }
    // 2^31 is exactly representable; anything at or beyond it saturates.
    if (f >= 2147483648.0f) {
        return std::numeric_limits<int>::max();
    }
    if (f <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(f);
}

}  // namespace

int FloorToInt(float f) noexcept {
    return SaturatingToInt(std::floor(f));
}

int CeilToInt(float f) noexcept {
    return SaturatingToInt(std::ceil(f));
}

int RoundToInt(float f) noexcept {
    return SaturatingToInt(Round(f));
}

float Min(std::span<const float> values) noexcept {
    return values.empty() ? 0.0f : *std::min_element(values.begin(), values.end());
}

float Max(std::span<const float> values) noexcept {
    return values.empty() ? 0.0f : *std::max_element(values.begin(), values.end());
}

int Min(std::span<const int> values) noexcept {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

int Max(std::span<const int> values) noexcept {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

float Min(std::initializer_list<float> values) noexcept {
    return Min(std::span(values.begin(), values.size()));
}

float Max(std::initializer_list<float> values) noexcept {
    return Max(std::span(values.begin(), values.size()));
}

int Min(std::initializer_list<int> values) noexcept {
    return Min(std::span(values.begin(), values.size()));
}

int Max(std::initializer_list<int> values) noexcept {
    return Max(std::span(values.begin(), values.size()));
}

// ---- Perlin noise ----

namespace {

// A fixed shuffle of 0..255 made at compile time, so the noise is the same on every build.
constexpr std::array<std::uint8_t, 256> MakePermutation() {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        table[i] = static_cast<std::uint8_t>(i);
    }
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const auto j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        std::swap(table[i], table[j]);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kPermutation = MakePermutation();

// Eight unit gradients at 22.5 + 45k degrees: none lies on an axis, so the noise varies along
// the lines x = 0 and y = 0 as well (the camera sway samples Perlin(0, t)).
struct Gradient {
    float x, y;
};
constexpr float kLong = 0.92387953f;
constexpr float kShort = 0.38268343f;
constexpr std::array<Gradient, 8> kGradients = {{{kLong, kShort},
                                                 {kShort, kLong},
                                                 {-kShort, kLong},
                                                 {-kLong, kShort},
                                                 {-kLong, -kShort},
                                                 {-kShort, -kLong},
                                                 {kShort, -kLong},
                                                 {kLong, -kShort}}};

// Unit gradients bound 2-D gradient noise by sqrt(1/2); this maps that range onto [0, 1].
constexpr float kToUnitRange = 0.70710678f;

constexpr float Fade(float t) noexcept {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Lattice coordinate reduced to the table's period; done in float first so huge inputs cannot
// overflow the int conversion.
int LatticeIndex(float cell) noexcept {
    return static_cast<int>(cell - 256.0f * std::floor(cell / 256.0f)) & 255;
}

float Corner(int ix, int iy, float dx, float dy) noexcept {
    const int hash = kPermutation[(kPermutation[ix & 255] + iy) & 255];
    const Gradient& g = kGradients[hash & 7];
    return g.x * dx + g.y * dy;
}

}  // namespace

float PerlinNoise(float x, float y) noexcept {
    const float cellX = std::floor(x);
    const float cellY = std::floor(y);
    const float dx = x - cellX;
    const float dy = y - cellY;
    const int ix = LatticeIndex(cellX);
    const int iy = LatticeIndex(cellY);

    const float u = Fade(dx);
    const float v = Fade(dy);
    const float bottom = LerpUnclamped(Corner(ix, iy, dx, dy), Corner(ix + 1, iy, dx - 1.0f, dy), u);
    const float top =
        LerpUnclamped(Corner(ix, iy + 1, dx, dy - 1.0f), Corner(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f), u);
    const float noise = LerpUnclamped(bottom, top, v);
    return Clamp01(0.5f + noise * kToUnitRange);
}

}  // namespace engine::Mathf
