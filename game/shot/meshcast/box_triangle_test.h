#pragma once
// The box–triangle test of the box overlaps and of the KD tree's build, one
// algorithm on both: a corner inside the box; a triangle edge meeting the box
// within its length; a box edge crossing the triangle's plane whose ray from
// its lower corner meets the triangle (one-sided, so only a triangle facing
// those corners is found this way). The caller gives the box's corners and its
// own ray test, `edgeMeets(origin, unitDirection, length)`.

#include <array>
#include <limits>

#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

template <class EdgeMeetsTriangle>
bool BoxTouchesTriangle(const engine::Bounds& bounds, engine::Vector3 lo, engine::Vector3 hi,
                        engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                        EdgeMeetsTriangle&& edgeMeets) {
    using engine::Vector3;
    if (bounds.Contains(p0) || bounds.Contains(p1) || bounds.Contains(p2)) return true;
    const std::array<std::array<Vector3, 2>, 3> edges = {{{p0, p1}, {p1, p2}, {p2, p0}}};
    for (const auto& edge : edges) {
        const Vector3 along = edge[1] - edge[0];
        float d = std::numeric_limits<float>::max();
        if (bounds.IntersectRay(engine::Ray(edge[0], along.normalized()), d) && d <= along.magnitude())
            return true;
    }
    const Vector3 n = Vector3::Cross(p1 - p0, p2 - p0);
    const float w = Vector3::Dot(p0, n);
    // Zero counts as the positive side.
    const auto side = [&](Vector3 p) { return Vector3::Dot(p, n) - w < 0 ? -1 : 1; };
    // Corner i takes the maximum on x for bit 0, y for bit 1, z for bit 2;
    // corners 0 to 6 start each of the twelve edges once.
    const auto corner = [&](int i) {
        return Vector3{(i & 1) != 0 ? hi.x : lo.x, (i & 2) != 0 ? hi.y : lo.y, (i & 4) != 0 ? hi.z : lo.z};
    };
    for (int i = 0; i < 7; ++i) {
        const Vector3 from = corner(i);
        for (int axis = 0; axis < 3; ++axis) {
            if ((i & (1 << axis)) != 0) continue;
            const Vector3 to = corner(i | (1 << axis));
            if (side(from) == side(to)) continue;
            const Vector3 edge = to - from;
            if (edgeMeets(from, edge.normalized(), edge.magnitude())) return true;
        }
    }
    return false;
}
