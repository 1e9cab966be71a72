#pragma once
// 3-component float vector in the engine's left-handed space: x right, y up, z forward.
// Cross(right, up) is forward. == is approximate: squared distance below 1e-10.

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace engine {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

public:  // constants
    [[nodiscard]] static constexpr Vector3 zero() noexcept { return {0, 0, 0}; }
    [[nodiscard]] static constexpr Vector3 one() noexcept { return {1, 1, 1}; }
    [[nodiscard]] static constexpr Vector3 up() noexcept { return {0, 1, 0}; }
    [[nodiscard]] static constexpr Vector3 down() noexcept { return {0, -1, 0}; }
    [[nodiscard]] static constexpr Vector3 left() noexcept { return {-1, 0, 0}; }
    [[nodiscard]] static constexpr Vector3 right() noexcept { return {1, 0, 0}; }
    [[nodiscard]] static constexpr Vector3 forward() noexcept { return {0, 0, 1}; }
    [[nodiscard]] static constexpr Vector3 back() noexcept { return {0, 0, -1}; }

public:  // queries
    [[nodiscard]] float magnitude() const noexcept { return std::sqrt(sqrMagnitude()); }
    [[nodiscard]] constexpr float sqrMagnitude() const noexcept { return x * x + y * y + z * z; }
    // Shorter than 1e-5 normalises to zero.
    [[nodiscard]] Vector3 normalized() const noexcept;
    void Normalize() noexcept { *this = normalized(); }
    // Index 0..2; anything else throws std::out_of_range.
    [[nodiscard]] float operator[](int index) const;
    [[nodiscard]] float& operator[](int index);
    // "(1.0, 2.5, -0.3)"
    [[nodiscard]] std::string ToString() const;

public:  // statics
    [[nodiscard]] static constexpr float Dot(Vector3 a, Vector3 b) noexcept;
    [[nodiscard]] static constexpr Vector3 Cross(Vector3 a, Vector3 b) noexcept;
    [[nodiscard]] static float Distance(Vector3 a, Vector3 b) noexcept;
    [[nodiscard]] static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) noexcept;
    [[nodiscard]] static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) noexcept;
    [[nodiscard]] static Vector3 MoveTowards(Vector3 current, Vector3 target,
                                             float maxDistanceDelta) noexcept;
    // Unsigned, in [0, 180]; 0 when either vector is zero.
    [[nodiscard]] static float Angle(Vector3 from, Vector3 to) noexcept;
    // Positive when the turn from -> to is clockwise looking along axis (the rotation sense of
    // AngleAxis), so SignedAngle(forward, right, up) is +90.
    [[nodiscard]] static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) noexcept;
    [[nodiscard]] static Vector3 Project(Vector3 v, Vector3 onNormal) noexcept;
    [[nodiscard]] static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) noexcept;
    [[nodiscard]] static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) noexcept;
    [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) noexcept;
    [[nodiscard]] static constexpr Vector3 Min(Vector3 a, Vector3 b) noexcept;
    [[nodiscard]] static constexpr Vector3 Max(Vector3 a, Vector3 b) noexcept;
    [[nodiscard]] static Vector3 ClampMagnitude(Vector3 v, float maxLength) noexcept;
    // Turns the direction of a towards b by the fraction t (clamped to [0, 1]) of the angle
    // between them and interpolates the length linearly. A zero input falls back to Lerp.
    [[nodiscard]] static Vector3 Slerp(Vector3 a, Vector3 b, float t) noexcept;
    // Critically damped smoothing, as Mathf::SmoothDamp, on the vector as a whole.
    [[nodiscard]] static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity,
                                            float smoothTime, float maxSpeed, float deltaTime) noexcept;
};

// ---- operators ----

[[nodiscard]] constexpr Vector3 operator+(Vector3 a, Vector3 b) noexcept {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
[[nodiscard]] constexpr Vector3 operator-(Vector3 a, Vector3 b) noexcept {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
[[nodiscard]] constexpr Vector3 operator-(Vector3 v) noexcept {
    return {-v.x, -v.y, -v.z};
}
[[nodiscard]] constexpr Vector3 operator*(Vector3 v, float s) noexcept {
    return {v.x * s, v.y * s, v.z * s};
}
[[nodiscard]] constexpr Vector3 operator*(float s, Vector3 v) noexcept {
    return {v.x * s, v.y * s, v.z * s};
}
[[nodiscard]] constexpr Vector3 operator/(Vector3 v, float s) noexcept {
    return {v.x / s, v.y / s, v.z / s};
}
constexpr Vector3& operator+=(Vector3& a, Vector3 b) noexcept {
    return a = a + b;
}
constexpr Vector3& operator-=(Vector3& a, Vector3 b) noexcept {
    return a = a - b;
}
constexpr Vector3& operator*=(Vector3& v, float s) noexcept {
    return v = v * s;
}
constexpr Vector3& operator/=(Vector3& v, float s) noexcept {
    return v = v / s;
}
[[nodiscard]] constexpr bool operator==(Vector3 a, Vector3 b) noexcept {
    return (a - b).sqrMagnitude() < 1e-10f;
}

// ---- conversions: a 2-vector becomes (x, y, 0); a 3-vector drops z ----

[[nodiscard]] constexpr Vector3 ToVector3(Vector2 v) noexcept {
    return {v.x, v.y, 0};
}
[[nodiscard]] constexpr Vector2 ToVector2(Vector3 v) noexcept {
    return {v.x, v.y};
}

// ---- inline definitions ----

inline Vector3 Vector3::normalized() const noexcept {
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
}

// One switch serves both forms: the const one reads through the mutable one.
inline float Vector3::operator[](int index) const {
    return const_cast<Vector3&>(*this)[index];
}

inline float& Vector3::operator[](int index) {
    if (index == 0) {
        return x;
    }
    if (index == 1) {
        return y;
    }
    if (index == 2) {
        return z;
    }
    throw std::out_of_range("Vector3 index must be 0, 1 or 2");
}

constexpr float Vector3::Dot(Vector3 a, Vector3 b) noexcept {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Vector3 Vector3::Cross(Vector3 a, Vector3 b) noexcept {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Vector3::Distance(Vector3 a, Vector3 b) noexcept {
    return (a - b).magnitude();
}

constexpr Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) noexcept {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

constexpr Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) noexcept {
    return a + (b - a) * t;
}

constexpr Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) noexcept {
    return direction - 2.0f * Dot(normal, direction) * normal;
}

constexpr Vector3 Vector3::Scale(Vector3 a, Vector3 b) noexcept {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

constexpr Vector3 Vector3::Min(Vector3 a, Vector3 b) noexcept {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

constexpr Vector3 Vector3::Max(Vector3 a, Vector3 b) noexcept {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

}  // namespace engine
