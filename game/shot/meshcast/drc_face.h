#pragma once
// A point on a mesh surface with its normal, and optionally the corners of
// the triangle it lies on (left at zero when not given).

#include "engine/math/vector3.h"

struct DRCFace {
    DRCFace() = default;
    DRCFace(engine::Vector3 point_, engine::Vector3 normal_) noexcept : point(point_), normal(normal_) {}
    DRCFace(engine::Vector3 point_, engine::Vector3 normal_, engine::Vector3 p0_, engine::Vector3 p1_,
            engine::Vector3 p2_) noexcept
        : point(point_), normal(normal_), p0(p0_), p1(p1_), p2(p2_) {}

    engine::Vector3 point;
    engine::Vector3 normal;
    engine::Vector3 p0;
    engine::Vector3 p1;
    engine::Vector3 p2;
};
