/*
 * Builds axis-aligned boxes around triangles and halves them for the KD tree. Each box is held
 * twice, as min and max corners and as engine bounds, and the triangle test reads both, so code
 * that moves the corners must also rewrite bounds. SplitBox takes the longest axis, cuts there at
 * the centre and sorts the triangles with that test.
 */
#include "game/shot/meshcast/drc_bbox.h"

#include <cmath>
#include <limits>

#include "game/shot/meshcast/box_triangle_test.h"

using engine::Vector3;

namespace {

float& At(Vector3& v, int axis) noexcept {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

float Get(Vector3 v, int axis) noexcept {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

}  // namespace

DRCBBox::DRCBBox(Vector3 _min, Vector3 _max) noexcept : min(_min), max(_max) {
    bounds.SetMinMax(min, max);
}

// Corners only move outwards, and an empty list leaves them where they were.
void DRCBBox::CalculateBBox(const KDTriangles& tris) noexcept {
    for (const auto& triangle : tris) {
        for (const Vector3& p : triangle->Vertices()) {
            min = Vector3::Min(min, p);
            max = Vector3::Max(max, p);
        }
    }
    bounds.SetMinMax(min, max);
}

int DRCBBox::BBoxLongestAxis() const noexcept {
    const Vector3 size = bounds.max() - bounds.min();
    float extent[3] = {std::abs(size.x), std::abs(size.y), std::abs(size.z)};
    for (float& e : extent) {
        if (e < 1e-6f) e = 0;
    }
    const float largest = std::max(extent[0], std::max(extent[1], extent[2]));
    for (int axis = 0; axis < 3; ++axis) {
        // Exact comparison works because largest is a copy of one of the extents; a size of (2, 5,
        // 5) gives axis 1.
        if (extent[axis] == largest) return axis;
    }
    // Reached only when a NaN extent makes every comparison fail.
    return 0;
}

float DRCBBox::VectorLength(Vector3 v) noexcept {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

bool DRCBBox::BBoxIntersectTriangle(const KDTriangle& triangle) const noexcept {
    // The corners come from min and max, the point and edge tests from bounds.
    return BoxTouchesTriangle(bounds, min, max, triangle.p0, triangle.p1, triangle.p2,
                              [&](Vector3 from, Vector3 direction, float length) {
                                  return KDTriangle::TriangleIntersectRay(
                                      triangle, engine::Ray(from, direction), length);
                              });
}

KDSplit SplitBox(const DRCBBox& box, const KDTriangles& triangles) {
    const int axis = box.BBoxLongestAxis();
    Vector3 lowerMax = box.bounds.max();
    Vector3 upperMin = box.bounds.min();
    const Vector3 centre = box.bounds.center;
    // Both halves share the cutting plane: x from 0 to 8 becomes 0 to 4 and 4 to 8.
    At(lowerMax, axis) = Get(centre, axis);
    At(upperMin, axis) = Get(centre, axis);
    KDSplit split{DRCBBox(box.bounds.min(), lowerMax), DRCBBox(upperMin, box.bounds.max()), {}, {}};
    for (const auto& triangle : triangles) {
        // The two tests are independent, so a triangle crossing the cut lands in both lists, which
        // share the triangle rather than copy it.
        if (split.lower.BBoxIntersectTriangle(*triangle)) split.lowerTriangles.push_back(triangle);
        if (split.upper.BBoxIntersectTriangle(*triangle)) split.upperTriangles.push_back(triangle);
    }
    return split;
}
