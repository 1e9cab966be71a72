#include "engine/math/vector2.h"

#include <cmath>

#include "engine/math/vector_text.h"

namespace engine {

std::string Vector2::ToString() const {
    return VectorText({x, y});
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) noexcept {
    const Vector2 toTarget = target - current;
    const float distance = toTarget.magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) noexcept {
    // atan2 of cross and dot keeps precision near 0 and 180, where acos loses it.
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = Dot(from, to);
    if (cross == 0.0f && dot == 0.0f) {
        return 0.0f;
    }
    return std::atan2(std::abs(cross), dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) noexcept {
    const float cross = from.x * to.y - from.y * to.x;
    return cross < 0.0f ? -Angle(from, to) : Angle(from, to);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) noexcept {
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) {
        return v;
    }
    return v / std::sqrt(sqrLength) * maxLength;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) noexcept {
    // Same spring as the scalar form; the speed limit clamps the length of the offset.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector2 originalTarget = target;
    target = current - change;

    const Vector2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;

    // A step that would carry past the target lands on it and stops.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = zero();
    }
    return output;
}

}  // namespace engine
