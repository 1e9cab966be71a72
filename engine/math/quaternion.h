#pragma once
// Unit quaternion rotations in the engine's left-handed space (x right, y up, z forward).
//
// A positive angle about an axis turns clockwise when looking along the axis from the origin:
// AngleAxis(90, up) turns forward to right, AngleAxis(90, right) turns forward to down,
// AngleAxis(90, forward) turns right to up. Euler angles are degrees applied z first, then x,
// then y: Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
// a * b applies b first. A default-constructed Quaternion is the identity.

#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

public:  // construction
    [[nodiscard]] static constexpr Quaternion identity() noexcept { return {0, 0, 0, 1}; }
    [[nodiscard]] static Quaternion Euler(float x, float y, float z) noexcept;
    [[nodiscard]] static Quaternion Euler(Vector3 euler) noexcept;
    // The axis need not be unit length; a zero axis gives the identity.
    [[nodiscard]] static Quaternion AngleAxis(float angle, Vector3 axis) noexcept;
    // Turns forward onto `forward` and up as near `up` as the forward allows. A zero forward
    // gives the identity. When up is zero or parallel to forward the result is
    // FromToRotation(forward(), forward): the shortest turn of +z onto the direction.
    [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up()) noexcept;
    // The shortest turn of `from` onto `to`; opposite vectors turn 180 degrees about an axis
    // perpendicular to them (up when it is perpendicular). A zero input gives the identity.
    [[nodiscard]] static Quaternion FromToRotation(Vector3 from, Vector3 to) noexcept;

public:  // queries
    // Each angle in [0, 360). x is the pitch in [0, 90] or [270, 360); at pitch +-90 the yaw
    // and roll share one degree of freedom and z reads 0.
    [[nodiscard]] Vector3 eulerAngles() const noexcept;
    // Angle in [0, 180] degrees; the identity reads angle 0 about right.
    void ToAngleAxis(float& angle, Vector3& axis) const noexcept;
    [[nodiscard]] Quaternion normalized() const noexcept;
    // A zero quaternion normalises to the identity.
    void Normalize() noexcept { *this = normalized(); }

public:  // statics
    [[nodiscard]] static constexpr float Dot(Quaternion a, Quaternion b) noexcept;
    [[nodiscard]] static Quaternion Inverse(Quaternion q) noexcept;
    // Angle in degrees between two rotations, in [0, 180].
    [[nodiscard]] static float Angle(Quaternion a, Quaternion b) noexcept;
    // Spherical and normalised linear interpolation, t clamped to [0, 1], the short way round.
    [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t) noexcept;
    [[nodiscard]] static Quaternion Lerp(Quaternion a, Quaternion b, float t) noexcept;
    // Turns from towards to by at most maxDegreesDelta.
    [[nodiscard]] static Quaternion RotateTowards(Quaternion from, Quaternion to,
                                                  float maxDegreesDelta) noexcept;
};

// ---- operators ----

[[nodiscard]] constexpr Quaternion operator*(Quaternion a, Quaternion b) noexcept;
// Rotates the vector.
[[nodiscard]] constexpr Vector3 operator*(Quaternion q, Vector3 v) noexcept;
// Approximate, and as rotations: q and -q are equal. True when |Dot| > 1 - 1e-6.
[[nodiscard]] bool operator==(Quaternion a, Quaternion b) noexcept;

// ---- inline definitions ----

constexpr float Quaternion::Dot(Quaternion a, Quaternion b) noexcept {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

constexpr Quaternion operator*(Quaternion a, Quaternion b) noexcept {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vector3 operator*(Quaternion q, Vector3 v) noexcept {
    // v + w t + u x t with u the vector part and t = 2 u x v: the expanded q v q*.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

}  // namespace engine
