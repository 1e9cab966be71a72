/*
 * Holds a plain value type and the arithmetic around it, with vectors passed and returned by copy.
 * Lengths build on one another: sqrMagnitude feeds magnitude, which feeds normalized and Distance,
 * while the free operators carry the arithmetic for Lerp, Reflect and the compound assignments.
 * Functions that need only arithmetic are constexpr, and those that take a square root or may
 * throw are not. The state a caller keeps changes only through direct field writes, Normalize, the
 * non-const index, the compound assignments and the velocity passed to SmoothDamp, which must be
 * kept from one step to the next.
 */
#pragma once
// 2-component float vector: screen and UI positions, noise offsets, flat directions.
// y is up. == is approximate: squared distance below 1e-10.

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/mathf.h"

namespace engine {

// An aggregate: the braces used throughout, such as {1, 0}, fill the fields in declaration order,
// so x must stay before y.
struct Vector2 {
    float x = 0;
    float y = 0;

public:  // constants
    [[nodiscard]] static constexpr Vector2 zero() noexcept { return {0, 0}; }
    [[nodiscard]] static constexpr Vector2 one() noexcept { return {1, 1}; }
    [[nodiscard]] static constexpr Vector2 up() noexcept { return {0, 1}; }
    [[nodiscard]] static constexpr Vector2 down() noexcept { return {0, -1}; }
    [[nodiscard]] static constexpr Vector2 left() noexcept { return {-1, 0}; }
    [[nodiscard]] static constexpr Vector2 right() noexcept { return {1, 0}; }

public:  // queries
    [[nodiscard]] float magnitude() const noexcept { return std::sqrt(sqrMagnitude()); }
    // Needs no square root, which keeps it constexpr and lets == be constexpr too. Compare it with
    // a squared limit.
    [[nodiscard]] constexpr float sqrMagnitude() const noexcept { return x * x + y * y; }
    // Shorter than 1e-5 normalises to zero.
    [[nodiscard]] Vector2 normalized() const noexcept;
    void Normalize() noexcept { *this = normalized(); }
    // Index 0 or 1; anything else throws std::out_of_range.
    [[nodiscard]] float operator[](int index) const;
    [[nodiscard]] float& operator[](int index);
    // "(1.0, 2.5)"
    [[nodiscard]] std::string ToString() const;

public:  // statics
    [[nodiscard]] static constexpr float Dot(Vector2 a, Vector2 b) noexcept { return a.x * b.x + a.y * b.y; }
    [[nodiscard]] static float Distance(Vector2 a, Vector2 b) noexcept;
    [[nodiscard]] static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) noexcept;
    [[nodiscard]] static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) noexcept;
    // Returns target exactly once it is within maxDistanceDelta, so repeated steps do not
    // overshoot. From (0, 0) to (3, 4) with a step of 2, the distance is 5 and the result is (1.2,
    // 1.6).
    [[nodiscard]] static Vector2 MoveTowards(Vector2 current, Vector2 target,
                                             float maxDistanceDelta) noexcept;
    // Unsigned, in [0, 180]; 0 when either vector is zero.
    [[nodiscard]] static float Angle(Vector2 from, Vector2 to) noexcept;
    // Positive when turning from -> to is counter-clockwise (right towards up).
    [[nodiscard]] static float SignedAngle(Vector2 from, Vector2 to) noexcept;
    [[nodiscard]] static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) noexcept;
    [[nodiscard]] static constexpr Vector2 Scale(Vector2 a, Vector2 b) noexcept {
        return {a.x * b.x, a.y * b.y};
    }
    [[nodiscard]] static constexpr Vector2 Min(Vector2 a, Vector2 b) noexcept;
    [[nodiscard]] static constexpr Vector2 Max(Vector2 a, Vector2 b) noexcept;
    // Keeps the direction and shortens only vectors longer than maxLength: (3, 4) with limit 2
    // gives (1.2, 1.6).
    [[nodiscard]] static Vector2 ClampMagnitude(Vector2 v, float maxLength) noexcept;
    // Critically damped smoothing, as Mathf::SmoothDamp, on the vector as a whole.
    [[nodiscard]] static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity,
                                            float smoothTime, float maxSpeed, float deltaTime) noexcept;
};

// ---- operators ----

[[nodiscard]] constexpr Vector2 operator+(Vector2 a, Vector2 b) noexcept {
    return {a.x + b.x, a.y + b.y};
}
[[nodiscard]] constexpr Vector2 operator-(Vector2 a, Vector2 b) noexcept {
    return {a.x - b.x, a.y - b.y};
}
[[nodiscard]] constexpr Vector2 operator-(Vector2 v) noexcept {
    return {-v.x, -v.y};
}
[[nodiscard]] constexpr Vector2 operator*(Vector2 v, float s) noexcept {
    return {v.x * s, v.y * s};
}
[[nodiscard]] constexpr Vector2 operator*(float s, Vector2 v) noexcept {
    return {v.x * s, v.y * s};
}
// The divisor is not checked, so a zero s yields infinities or NaN; normalized tests the length
// before dividing.
[[nodiscard]] constexpr Vector2 operator/(Vector2 v, float s) noexcept {
    return {v.x / s, v.y / s};
}
constexpr Vector2& operator+=(Vector2& a, Vector2 b) noexcept {
    return a = a + b;
}
constexpr Vector2& operator-=(Vector2& a, Vector2 b) noexcept {
    return a = a - b;
}
constexpr Vector2& operator*=(Vector2& v, float s) noexcept {
    return v = v * s;
}
constexpr Vector2& operator/=(Vector2& v, float s) noexcept {
    return v = v / s;
}
// Not transitive: with y equal, x values 0, 0.8e-5 and 1.6e-5 match their neighbours, yet the
// first and last differ.
[[nodiscard]] constexpr bool operator==(Vector2 a, Vector2 b) noexcept {
    return (a - b).sqrMagnitude() < 1e-10f;
}

// ---- inline definitions ----

inline Vector2 Vector2::normalized() const noexcept {
    const float length = magnitude();
    // The length test also keeps a zero vector from being divided by zero.
    return length > 1e-5f ? *this / length : zero();
}

inline float Vector2::operator[](int index) const {
    if (index == 0) {
        return x;
    }
    if (index == 1) {
        return y;
    }
    throw std::out_of_range("Vector2 index must be 0 or 1");
}

inline float& Vector2::operator[](int index) {
    if (index == 0) {
        return x;
    }
    if (index == 1) {
        return y;
    }
    throw std::out_of_range("Vector2 index must be 0 or 1");
}

inline float Vector2::Distance(Vector2 a, Vector2 b) noexcept {
    return (a - b).magnitude();
}

constexpr Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) noexcept {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// t may lie outside [0, 1] and extrapolates: from (0, 0) to (2, 4), t = 1.5 gives (3, 6).
constexpr Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) noexcept {
    return a + (b - a) * t;
}

constexpr Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) noexcept {
    // The normal must be unit length, but its sign does not matter. Direction (1, -1) on normal
    // (0, 1) has dot -1, so (0, 2) is added, giving (1, 1).
    return direction - 2.0f * Dot(normal, direction) * normal;
}

constexpr Vector2 Vector2::Min(Vector2 a, Vector2 b) noexcept {
    // Works per component, so the result can be neither input: (1, 5) and (3, 2) give (1, 2).
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}

constexpr Vector2 Vector2::Max(Vector2 a, Vector2 b) noexcept {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

}  // namespace engine
