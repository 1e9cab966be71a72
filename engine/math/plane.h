#pragma once
// Infinite plane: the points p with Dot(normal, p) + distance == 0. The normal is unit length
// and points to the plane's positive side; `distance` is the signed distance from the plane to
// the origin measured along the normal.

#include <cmath>

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0;

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint) noexcept { SetNormalAndPosition(inNormal, inPoint); }
    Plane(Vector3 inNormal, float inDistance) noexcept
        : normal(inNormal.normalized()), distance(inDistance) {}

public:  // commands
    void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) noexcept {
        normal = inNormal.normalized();
        distance = -Vector3::Dot(normal, inPoint);
    }

public:  // queries
    // Signed: positive on the side the normal points to.
    [[nodiscard]] float GetDistanceToPoint(Vector3 point) const noexcept {
        return Vector3::Dot(normal, point) + distance;
    }
    [[nodiscard]] bool GetSide(Vector3 point) const noexcept { return GetDistanceToPoint(point) > 0.0f; }
    [[nodiscard]] Vector3 ClosestPointOnPlane(Vector3 point) const noexcept {
        return point - normal * GetDistanceToPoint(point);
    }
    // True when the ray meets the plane ahead of its origin, with `enter` the distance along
    // the ray. A plane behind the ray gives false with a negative `enter`; a parallel ray gives
    // false with `enter` 0.
    [[nodiscard]] bool Raycast(const Ray& ray, float& enter) const noexcept;
};

inline bool Plane::Raycast(const Ray& ray, float& enter) const noexcept {
    const float along = Vector3::Dot(ray.direction, normal);
    if (std::abs(along) < 1e-6f) {
        enter = 0.0f;
        return false;
    }
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
}

}  // namespace engine
