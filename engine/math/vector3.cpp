#include "engine/math/vector3.h"

#include <cmath>

#include "engine/math/vector_text.h"

namespace engine {

std::string Vector3::ToString() const {
    return VectorText({x, y, z});
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) noexcept {
    const Vector3 toTarget = target - current;
    const float distance = toTarget.magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) noexcept {
    // atan2 of |cross| and dot keeps precision near 0 and 180, where acos loses it.
    const float cross = Cross(from, to).magnitude();
    const float dot = Dot(from, to);
    if (cross == 0.0f && dot == 0.0f) {
        return 0.0f;
    }
    return std::atan2(cross, dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) noexcept {
    const float side = Dot(axis, Cross(from, to));
    return side < 0.0f ? -Angle(from, to) : Angle(from, to);
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) noexcept {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < 1e-15f) {
        return zero();
    }
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) noexcept {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) noexcept {
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) {
        return v;
    }
    return v / std::sqrt(sqrLength) * maxLength;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) noexcept {
    t = Mathf::Clamp01(t);
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    if (lengthA < 1e-5f || lengthB < 1e-5f) {
        return LerpUnclamped(a, b, t);
    }

    const Vector3 fromDir = a / lengthA;
    const Vector3 toDir = b / lengthB;
    const float cosine = Mathf::Clamp(Dot(fromDir, toDir), -1.0f, 1.0f);
    const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    if (cosine > 0.99999f) {
        return LerpUnclamped(fromDir, toDir, t).normalized() * length;
    }

    // Turn within the plane of the two directions: `side` is the unit vector in that plane at
    // 90 degrees from fromDir towards toDir. Opposite directions have no such plane; any
    // perpendicular serves, preferring one in the horizontal plane.
    Vector3 side = toDir - fromDir * cosine;
    if (side.sqrMagnitude() < 1e-10f) {
        side = Cross(up(), fromDir);
        if (side.sqrMagnitude() < 1e-10f) {
            side = Cross(fromDir, right());
        }
    }
    side.Normalize();
    const float angle = std::acos(cosine) * t;
    return (fromDir * std::cos(angle) + side * std::sin(angle)) * length;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) noexcept {
    // Same spring as the scalar form; the speed limit clamps the length of the offset.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 originalTarget = target;
    target = current - change;

    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    // A step that would carry past the target lands on it and stops.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = zero();
    }
    return output;
}

}  // namespace engine
