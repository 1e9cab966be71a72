#include "game/shot/meshcast/drc_bbox.h"

#include <cmath>
#include <limits>

#include "game/shot/meshcast/drcm.h"

using engine::Vector3;

namespace {

float Sign(float x) noexcept { return x < 0 ? -1.0f : 1.0f; }

float& At(Vector3& v, int axis) noexcept { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

float Get(Vector3 v, int axis) noexcept { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

}  // namespace

DRCBBox::DRCBBox(Vector3 _min, Vector3 _max) noexcept : min(_min), max(_max) { bounds.SetMinMax(min, max); }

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
        if (extent[axis] == largest) return axis;
    }
    return 0;
}

float DRCBBox::VectorLength(Vector3 v) noexcept { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

bool DRCBBox::BBoxIntersectTriangle(const KDTriangle& triangle) const noexcept {
    const Vector3 p0 = triangle.p0;
    const Vector3 p1 = triangle.p1;
    const Vector3 p2 = triangle.p2;
    if (bounds.Contains(p0) || bounds.Contains(p1) || bounds.Contains(p2)) return true;
    const Vector3 edges[3][2] = {{p0, p1}, {p1, p2}, {p2, p0}};
    for (const auto& edge : edges) {
        const Vector3 along = edge[1] - edge[0];
        float d = std::numeric_limits<float>::max();
        if (bounds.IntersectRay(engine::Ray(edge[0], along.normalized()), d) && d <= along.magnitude()) return true;
    }
    const Vector3 n = Vector3::Cross(p1 - p0, p2 - p0);
    const float w = Vector3::Dot(p0, n);
    for (int i = 0; i < 7; ++i) {
        const Vector3 corner{(i & 1) != 0 ? max.x : min.x, (i & 2) != 0 ? max.y : min.y, (i & 4) != 0 ? max.z : min.z};
        for (int axis = 0; axis < 3; ++axis) {
            if ((i & (1 << axis)) != 0) continue;
            Vector3 other = corner;
            At(other, axis) = Get(max, axis);
            if (Sign(Vector3::Dot(corner, n) - w) == Sign(Vector3::Dot(other, n) - w)) continue;
            const Vector3 edge = other - corner;
            if (KDTriangle::TriangleIntersectRay(triangle, engine::Ray(corner, edge.normalized()), edge.magnitude())) {
                return true;
            }
        }
    }
    return false;
}

KDSplit SplitBox(const DRCBBox& box, const KDTriangles& triangles) {
    const int axis = box.BBoxLongestAxis();
    Vector3 lowerMax = box.bounds.max();
    Vector3 upperMin = box.bounds.min();
    const Vector3 centre = box.bounds.center;
    At(lowerMax, axis) = Get(centre, axis);
    At(upperMin, axis) = Get(centre, axis);
    KDSplit split{DRCBBox(box.bounds.min(), lowerMax), DRCBBox(upperMin, box.bounds.max()), {}, {}};
    for (const auto& triangle : triangles) {
        if (split.lower.BBoxIntersectTriangle(*triangle)) split.lowerTriangles.push_back(triangle);
        if (split.upper.BBoxIntersectTriangle(*triangle)) split.upperTriangles.push_back(triangle);
    }
    return split;
}
