#pragma once
// A half-line: origin plus a direction that the constructor normalises (a zero direction
// stays zero). Assigning to `direction` afterwards is taken as given.

#include "engine/math/vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(Vector3 inOrigin, Vector3 inDirection) noexcept
        : origin(inOrigin), direction(inDirection.normalized()) {}

    [[nodiscard]] Vector3 GetPoint(float distance) const noexcept { return origin + direction * distance; }
};

}  // namespace engine
