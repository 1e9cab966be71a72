#include "engine/math/quaternion.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kRadToDeg = 57.295779513082320876798;

// Rotation from an orthonormal basis: the images of right, up and forward, which are the
// columns of the rotation matrix. Branches on the largest diagonal term to stay accurate.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) noexcept {
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

// Degrees in [0, 360), with -0 and values that round up to 360 read as 0.
float WrapDegrees(double radians) noexcept {
    double degrees = std::fmod(radians * kRadToDeg, 360.0);
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    const auto wrapped = static_cast<float>(degrees);
    return wrapped >= 360.0f ? 0.0f : wrapped + 0.0f;
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) noexcept {
    float cosine = Quaternion::Dot(a, b);
    if (cosine < 0.0f) {  // q and -q are one rotation; take the short way
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.0f - t;
    float wb = t;
    if (cosine < 0.9995f) {  // nearly equal rotations fall back to linear weights
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
        .normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) noexcept {
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::Euler(Vector3 euler) noexcept {
    return Euler(euler.x, euler.y, euler.z);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) noexcept {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) {
        return identity();
    }
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) noexcept {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) {
        return identity();
    }
    const Vector3 side = Vector3::Cross(up.normalized(), f);
    if (side.sqrMagnitude() < 1e-10f) {
        return FromToRotation(Vector3::forward(), f);
    }
    const Vector3 r = side.normalized();
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) noexcept {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) {
        return identity();
    }
    const float cosine = Vector3::Dot(a, b);
    if (cosine > 0.999999f) {
        return identity();
    }
    if (cosine < -0.999999f) {
        Vector3 axis = Vector3::ProjectOnPlane(Vector3::up(), a);
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::ProjectOnPlane(Vector3::right(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    // The half-way quaternion: vector part sin(angle) * axis, scalar 1 + cos(angle).
    const Vector3 axis = Vector3::Cross(a, b);
    return Quaternion{axis.x, axis.y, axis.z, 1.0f + cosine}.normalized();
}

Vector3 Quaternion::eulerAngles() const noexcept {
    // Read off the rotation matrix R = Ry(yaw) Rx(pitch) Rz(roll) in double. Roll comes first;
    // yaw is then solved from R Rz(-roll), so the three angles rebuild R even close to gimbal
    // lock, where roll alone is poorly conditioned.
    const double len = std::sqrt(double{x} * x + double{y} * y + double{z} * z + double{w} * w);
    if (len == 0.0) {
        return Vector3::zero();
    }
    const double qx = x / len;
    const double qy = y / len;
    const double qz = z / len;
    const double qw = w / len;
    const double m00 = 1 - 2 * (qy * qy + qz * qz);
    const double m01 = 2 * (qx * qy - qw * qz);
    const double m10 = 2 * (qx * qy + qw * qz);
    const double m11 = 1 - 2 * (qx * qx + qz * qz);
    const double m12 = 2 * (qy * qz - qw * qx);
    const double m20 = 2 * (qx * qz - qw * qy);
    const double m21 = 2 * (qy * qz + qw * qx);

    const double pitchCos = std::hypot(m10, m11);
    // At pitch +-90 the roll is pure float noise; fix it at 0 and give the yaw the whole turn.
    const double roll = pitchCos < 1e-6 ? 0.0 : std::atan2(m10, m11);
    const double cr = std::cos(roll);
    const double sr = std::sin(roll);
    const double yaw = std::atan2(-(cr * m20 - sr * m21), cr * m00 - sr * m01);
    const double pitch = std::atan2(-m12, pitchCos);
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const noexcept {
    Quaternion q = normalized();
    if (q.w < 0.0f) {
        q = {-q.x, -q.y, -q.z, -q.w};
    }
    const Vector3 v{q.x, q.y, q.z};
    const float sine = v.magnitude();
    if (sine < 1e-7f) {
        angle = 0.0f;
        axis = Vector3::right();
        return;
    }
    angle = 2.0f * std::atan2(sine, q.w) * Mathf::Rad2Deg;
    axis = v / sine;
}

Quaternion Quaternion::normalized() const noexcept {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-6f) {
        return identity();
    }
    return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::Inverse(Quaternion q) noexcept {
    const float sqrLength = Dot(q, q);
    if (sqrLength == 0.0f) {
        return identity();
    }
    return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

float Quaternion::Angle(Quaternion a, Quaternion b) noexcept {
    // Angle of the relative rotation, through atan2 so that small angles keep their precision.
    const Quaternion relative = Inverse(a) * b;
    const float sine = Vector3{relative.x, relative.y, relative.z}.magnitude();
    return 2.0f * std::atan2(sine, std::abs(relative.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) noexcept {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) noexcept {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) noexcept {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

bool operator==(Quaternion a, Quaternion b) noexcept {
    return std::abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}

}  // namespace engine
