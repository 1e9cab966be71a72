#pragma once
// An axis-aligned box of the triangle KD tree: its corners and the engine box
// spanning them. A box grown from triangles starts from its current corners
// (the origin for a new box), so a root box always reaches to the origin.

#include <array>
#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "game/shot/meshcast/kd_triangle.h"

using KDTriangles = std::vector<std::shared_ptr<KDTriangle>>;

class DRCBBox {
public:
    DRCBBox() = default;
    DRCBBox(engine::Vector3 _min, engine::Vector3 _max) noexcept;

    void CalculateBBox(const KDTriangles& tris) noexcept;
    // 0 x, 1 y, 2 z: the first axis of the largest extent (extents under 1e-6 count as 0).
    [[nodiscard]] int BBoxLongestAxis() const noexcept;
    [[nodiscard]] bool BBoxIntersectRay(const engine::Ray& ray) const noexcept {
        return bounds.IntersectRay(ray);
    }
    // The box–triangle test of the overlaps on this box, with the build's ray test.
    [[nodiscard]] bool BBoxIntersectTriangle(const KDTriangle& triangle) const noexcept;
    [[nodiscard]] std::array<engine::Vector3, 2> Vertices() const noexcept { return {min, max}; }
    [[nodiscard]] static float VectorLength(engine::Vector3 v) noexcept;

public:
    engine::Vector3 min;
    engine::Vector3 max;
    engine::Bounds bounds{};
};

// The lower and upper halves of a box across its longest axis, and each
// triangle of `triangles` listed in every half it touches (in order).
struct KDSplit {
    DRCBBox lower, upper;
    KDTriangles lowerTriangles, upperTriangles;
};
[[nodiscard]] KDSplit SplitBox(const DRCBBox& box, const KDTriangles& triangles);
