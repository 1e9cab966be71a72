#pragma once
// An oriented box: centre c, the box's unit axes d (x, y, z in that order)
// and the half extents e along them, all in world space.

#include <array>

#include "engine/math/vector3.h"

struct OBB {
    OBB() = default;
    OBB(engine::Vector3 center, engine::Vector3 dX, engine::Vector3 dY, engine::Vector3 dZ,
        engine::Vector3 extents)
    noexcept
        : c(center), d{dX, dY, dZ}, e(extents) {}

    engine::Vector3 c;
    std::array<engine::Vector3, 3> d{};
    engine::Vector3 e;
};
