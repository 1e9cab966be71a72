/*
 * Does componentwise arithmetic on four floats, with w counting like the others in lengths, dot
 * products and comparison. The binary operators take copies and return new vectors, and the
 * compound forms assign their results. Normalising, distance and interpolation are built on those
 * operators, so a change to one of them reaches these too.
 */
#pragma once
// 4-component float vector: matrix rows and columns, homogeneous points, shader parameters.
// == is approximate: squared distance below 1e-10.

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace engine {

// An aggregate: {x, y, z, w} fills the fields in this order, which the operators and conversions
// rely on when they return braced values.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

public:  // constants
    [[nodiscard]] static constexpr Vector4 zero() noexcept { return {0, 0, 0, 0}; }
    [[nodiscard]] static constexpr Vector4 one() noexcept { return {1, 1, 1, 1}; }

public:  // queries
    [[nodiscard]] float magnitude() const noexcept { return std::sqrt(sqrMagnitude()); }
    [[nodiscard]] constexpr float sqrMagnitude() const noexcept { return x * x + y * y + z * z + w * w; }
    // Shorter than 1e-5 normalises to zero.
    [[nodiscard]] Vector4 normalized() const noexcept;
    // A vector too short to normalise becomes zero in place, so callers can't count on unit length
    // afterwards.
    void Normalize() noexcept { *this = normalized(); }
    // Index 0..3; anything else throws std::out_of_range.
    [[nodiscard]] float operator[](int index) const;
    [[nodiscard]] float& operator[](int index);
    // "(1.0, 2.5, -0.3, 1.0)"
    [[nodiscard]] std::string ToString() const;

public:  // statics
    [[nodiscard]] static constexpr float Dot(Vector4 a, Vector4 b) noexcept;
    [[nodiscard]] static float Distance(Vector4 a, Vector4 b) noexcept;
    [[nodiscard]] static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) noexcept;
    [[nodiscard]] static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) noexcept;
    [[nodiscard]] static Vector4 MoveTowards(Vector4 current, Vector4 target,
                                             float maxDistanceDelta) noexcept;
    [[nodiscard]] static constexpr Vector4 Scale(Vector4 a, Vector4 b) noexcept;
    [[nodiscard]] static constexpr Vector4 Min(Vector4 a, Vector4 b) noexcept;
    [[nodiscard]] static constexpr Vector4 Max(Vector4 a, Vector4 b) noexcept;
};

// ---- operators ----

[[nodiscard]] constexpr Vector4 operator+(Vector4 a, Vector4 b) noexcept {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
[[nodiscard]] constexpr Vector4 operator-(Vector4 a, Vector4 b) noexcept {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
[[nodiscard]] constexpr Vector4 operator-(Vector4 v) noexcept {
    return {-v.x, -v.y, -v.z, -v.w};
}
[[nodiscard]] constexpr Vector4 operator*(Vector4 v, float s) noexcept {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
[[nodiscard]] constexpr Vector4 operator*(float s, Vector4 v) noexcept {
    return v * s;
}
// A zero s gives infinities or NaN, so normalized and MoveTowards test the length before dividing.
[[nodiscard]] constexpr Vector4 operator/(Vector4 v, float s) noexcept {
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}
constexpr Vector4& operator+=(Vector4& a, Vector4 b) noexcept {
    return a = a + b;
}
constexpr Vector4& operator-=(Vector4& a, Vector4 b) noexcept {
    return a = a - b;
}
constexpr Vector4& operator*=(Vector4& v, float s) noexcept {
    return v = v * s;
}
constexpr Vector4& operator/=(Vector4& v, float s) noexcept {
    return v = v / s;
}
// Not transitive, since small differences add up. (0.000005, 0, 0, 0) equals zero, its squared
// length being 2.5e-11, but (0.00002, 0, 0, 0) does not, at 4e-10. A NaN component makes a vector
// unequal even to itself.
[[nodiscard]] constexpr bool operator==(Vector4 a, Vector4 b) noexcept {
    return (a - b).sqrMagnitude() < 1e-10f;
}

// ---- conversions: a 3-vector becomes (x, y, z, 0); a 4-vector drops w ----

[[nodiscard]] constexpr Vector4 ToVector4(Vector3 v) noexcept {
    // With w at 0 a matrix's translation leaves the result unmoved, as suits a direction; a point
    // needs w set to 1.
    return {v.x, v.y, v.z, 0};
}
[[nodiscard]] constexpr Vector3 ToVector3(Vector4 v) noexcept {
    // There is no division by w, so a projected point must be divided by its w beforehand.
    return {v.x, v.y, v.z};
}

// ---- inline definitions ----

inline Vector4 Vector4::normalized() const noexcept {
    const float length = magnitude();
    // A NaN length fails this comparison too and gives zero.
    return length > 1e-5f ? *this / length : zero();
}

// One switch serves both forms: the const one reads through the mutable one.
inline float Vector4::operator[](int index) const {
    // The cast only selects the mutable overload; nothing is written through it, so reading a
    // const vector is well defined.
    return const_cast<Vector4&>(*this)[index];
}

inline float& Vector4::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Vector4 index must be 0, 1, 2 or 3");
    }
}

constexpr float Vector4::Dot(Vector4 a, Vector4 b) noexcept {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

inline float Vector4::Distance(Vector4 a, Vector4 b) noexcept {
    return (a - b).magnitude();
}

constexpr Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) noexcept {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

constexpr Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) noexcept {
    // A t outside 0 to 1 extrapolates: from 2 to 6 with t = 1.5 gives 2 + 4 * 1.5 = 8.
    return a + (b - a) * t;
}

constexpr Vector4 Vector4::Scale(Vector4 a, Vector4 b) noexcept {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}

constexpr Vector4 Vector4::Min(Vector4 a, Vector4 b) noexcept {
    // Each component is chosen on its own, so the result may equal neither input: (1, 5, 0, 0) and
    // (3, 2, 0, 0) give (1, 2, 0, 0).
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

constexpr Vector4 Vector4::Max(Vector4 a, Vector4 b) noexcept {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

}  // namespace engine
