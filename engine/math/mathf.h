#pragma once
// Scalar helpers in single precision. Angles are in degrees unless a name says Rad.
// Everything here is pure and may be called from any thread.

#include <initializer_list>
#include <limits>
#include <span>
#include <type_traits>

namespace engine::Mathf {

// Constants. Epsilon is the smallest positive float (a denormal), not a tolerance.
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;  // 0.017453292
inline constexpr float Rad2Deg = 180.0f / PI;  // 57.29578
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

// Clamp, Min and Max take any mix of number types and answer in their common type, so
// Clamp(someFloat, 0, 1) is a float clamp and Max(someInt, 2.5f) a float.
template <typename T>
concept Number = std::is_arithmetic_v<T>;

// Clamping and interpolation. Clamp lets NaN through; Lerp clamps t to [0, 1].
template <Number V, Number L, Number H>
[[nodiscard]] constexpr std::common_type_t<V, L, H> Clamp(V value, L min, H max) noexcept;
[[nodiscard]] constexpr float Clamp01(float value) noexcept;
[[nodiscard]] constexpr float Lerp(float a, float b, float t) noexcept;
[[nodiscard]] constexpr float LerpUnclamped(float a, float b, float t) noexcept;
[[nodiscard]] constexpr float InverseLerp(float a, float b, float value) noexcept;
[[nodiscard]] float LerpAngle(float a, float b, float t) noexcept;
[[nodiscard]] constexpr float SmoothStep(float from, float to, float t) noexcept;
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta) noexcept;
[[nodiscard]] float MoveTowardsAngle(float current, float target, float maxDelta) noexcept;

// Critically damped smoothing towards target; velocity is carried by the caller between
// calls. smoothTime is raised to at least 0.0001 s; pass Infinity for no speed limit.
[[nodiscard]] float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                               float deltaTime) noexcept;
[[nodiscard]] float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                    float maxSpeed, float deltaTime) noexcept;

// Wrapping. Repeat is in [0, length), PingPong in [0, length], DeltaAngle in (-180, 180].
// A length of zero or less gives 0.
[[nodiscard]] float Repeat(float t, float length) noexcept;
[[nodiscard]] float PingPong(float t, float length) noexcept;
[[nodiscard]] float DeltaAngle(float current, float target) noexcept;

// Comparison and sign. Sign(0) is 1.
[[nodiscard]] bool Approximately(float a, float b) noexcept;
[[nodiscard]] constexpr float Sign(float f) noexcept;

// Rounding. Round takes halves to the even neighbour (2.5 -> 2, 3.5 -> 4). The ToInt forms
// saturate at the int range and give 0 for NaN.
[[nodiscard]] float Floor(float f) noexcept;
[[nodiscard]] float Ceil(float f) noexcept;
[[nodiscard]] float Round(float f) noexcept;
[[nodiscard]] int FloorToInt(float f) noexcept;
[[nodiscard]] int CeilToInt(float f) noexcept;
[[nodiscard]] int RoundToInt(float f) noexcept;

// Minimum and maximum; an empty list gives 0.
template <Number A, Number B>
[[nodiscard]] constexpr std::common_type_t<A, B> Min(A a, B b) noexcept {
    using T = std::common_type_t<A, B>;
    return static_cast<T>(a) < static_cast<T>(b) ? static_cast<T>(a) : static_cast<T>(b);
}
template <Number A, Number B>
[[nodiscard]] constexpr std::common_type_t<A, B> Max(A a, B b) noexcept {
    using T = std::common_type_t<A, B>;
    return static_cast<T>(a) > static_cast<T>(b) ? static_cast<T>(a) : static_cast<T>(b);
}
[[nodiscard]] float Min(std::span<const float> values) noexcept;
[[nodiscard]] float Max(std::span<const float> values) noexcept;
[[nodiscard]] int Min(std::span<const int> values) noexcept;
[[nodiscard]] int Max(std::span<const int> values) noexcept;
[[nodiscard]] float Min(std::initializer_list<float> values) noexcept;
[[nodiscard]] float Max(std::initializer_list<float> values) noexcept;
[[nodiscard]] int Min(std::initializer_list<int> values) noexcept;
[[nodiscard]] int Max(std::initializer_list<int> values) noexcept;

// Classic 2-D gradient noise, smooth and deterministic, in [0, 1]; 0.5 on every integer
// lattice point. The pattern repeats every 256 units on each axis.
[[nodiscard]] float PerlinNoise(float x, float y) noexcept;

// ---- inline definitions ----

template <Number V, Number L, Number H>
constexpr std::common_type_t<V, L, H> Clamp(V value, L min, H max) noexcept {
    using T = std::common_type_t<V, L, H>;
    if (static_cast<T>(value) < static_cast<T>(min)) {
        return static_cast<T>(min);
    }
    if (static_cast<T>(value) > static_cast<T>(max)) {
        return static_cast<T>(max);
    }
    return static_cast<T>(value);
}

constexpr float Clamp01(float value) noexcept {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float Lerp(float a, float b, float t) noexcept {
    return a + (b - a) * Clamp01(t);
}

constexpr float LerpUnclamped(float a, float b, float t) noexcept {
    return a + (b - a) * t;
}

constexpr float InverseLerp(float a, float b, float value) noexcept {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

constexpr float SmoothStep(float from, float to, float t) noexcept {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

constexpr float Sign(float f) noexcept {
    return f >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace engine::Mathf
