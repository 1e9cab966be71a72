#pragma once
// What the sweeps and overlaps of both mesh kinds share: a sphere carried from
// an old to a current centre against one triangle, judged at two moments only
// (at the old centre, and when it first reaches the triangle's plane), with a
// contact tolerance of r² + 0.1 r; and the box pre-test of a sweep.

#include <cmath>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "game/shot/meshcast/drcm.h"

struct SweepContact {
    engine::Vector3 point;  // the triangle's point nearest the centre at contact
    engine::Vector3 normal;
    float distance = 0;  // 0 for a start overlap; else how far the centre moved
};

// `normalisedEdges`: the rigid mesh crosses the normalised edges, the skinned
// mesh the plain ones.
inline bool SweepTriangle(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 old,
                          engine::Vector3 current, float radius, bool normalisedEdges,
                          SweepContact& out) noexcept {
    using engine::Vector3;
    const Vector3 n = normalisedEdges
                          ? Vector3::Cross((p1 - p0).normalized(), (p2 - p0).normalized()).normalized()
                          : Vector3::Cross(p1 - p0, p2 - p0).normalized();
    const float d = -Vector3::Dot(n, p0);
    const float sOld = Vector3::Dot(n, old) + d;
    const float sCur = Vector3::Dot(n, current) + d;
    const float tolerance = radius * radius + 0.1f * radius;
    Vector3 c;
    if (std::abs(sOld) <= radius) {
        DRCM::ClosestPointToTriangle(old, p0, p1, p2, c);
        if ((c - old).sqrMagnitude() > tolerance) return false;
        out = {c, n, 0.0f};
        return true;
    }
    if (sOld > radius && sCur < radius) {
        const float t = (sOld - radius) / (sOld - sCur);
        const Vector3 centre = old * (1 - t) + current * t;
        DRCM::ClosestPointToTriangle(centre, p0, p1, p2, c);
        if ((c - centre).sqrMagnitude() > tolerance) return false;
        out = {c, n, (centre - old).magnitude()};
        return true;
    }
    return false;
}

// The move's ray against the box grown by the radius: rejected when missed or
// met beyond the move's length (a start inside meets it at 0 or before).
inline bool SweepMeetsBox(engine::Bounds box, float radius, engine::Vector3 oldPosition,
                          engine::Vector3 currentPosition) noexcept {
    box.extents = box.extents + engine::Vector3{radius, radius, radius};
    const engine::Vector3 move = currentPosition - oldPosition;
    float meet = 0;
    if (!box.IntersectRay(engine::Ray(oldPosition, move), meet)) return false;
    return !(meet > move.magnitude());
}

// The sphere overlap's box stage: the centre clamped to the box, within the radius.
inline bool SphereMeetsBox(const engine::Bounds& box, engine::Vector3 center, float radius) noexcept {
    const engine::Vector3 q = engine::Vector3::Min(engine::Vector3::Max(center, box.min()), box.max());
    return !((q - center).sqrMagnitude() > radius * radius);
}

// The box overlap's box stage: the renderer's world box as an oriented box.
inline bool BoxMeetsBox(const OBB& obb, const engine::Bounds& box) noexcept {
    const OBB rendererBox(box.center, engine::Vector3::right(), engine::Vector3::up(),
                          engine::Vector3::forward(), box.extents);
    return DRCM::OverlapOBBOBB(obb, rendererBox);
}

// The first triangle (in list order) whose closest point lies within the sphere.
inline bool AnyTriangleInSphere(const std::vector<engine::Vector3>& corners,
                                const std::vector<int>& triangles, const engine::Matrix4x4& toWorld,
                                engine::Vector3 center, float radius) {
    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
        const engine::Vector3 p0 = toWorld.MultiplyPoint3x4(corners[static_cast<size_t>(triangles[k])]);
        const engine::Vector3 p1 = toWorld.MultiplyPoint3x4(corners[static_cast<size_t>(triangles[k + 1])]);
        const engine::Vector3 p2 = toWorld.MultiplyPoint3x4(corners[static_cast<size_t>(triangles[k + 2])]);
        engine::Vector3 c;
        DRCM::ClosestPointToTriangle(center, p0, p1, p2, c);
        if (!((c - center).sqrMagnitude() > radius * radius)) return true;
    }
    return false;
}

// The first triangle whose corners, taken through K into the unit box's space, meet the unit box.
inline bool AnyTriangleInUnitBox(const std::vector<engine::Vector3>& corners,
                                 const std::vector<int>& triangles, const engine::Matrix4x4& K) {
    const engine::Bounds unit{engine::Vector3::zero(), {0.5f, 0.5f, 0.5f}};
    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
        const engine::Vector3 p0 = K.MultiplyPoint3x4(corners[static_cast<size_t>(triangles[k])]);
        const engine::Vector3 p1 = K.MultiplyPoint3x4(corners[static_cast<size_t>(triangles[k + 1])]);
        const engine::Vector3 p2 = K.MultiplyPoint3x4(corners[static_cast<size_t>(triangles[k + 2])]);
        if (DRCM::AABBIntersectTriangle(unit, p0, p1, p2)) return true;
    }
    return false;
}

// The box matrix that maps the unit box onto the query box.
inline engine::Matrix4x4 UnitBoxToQueryBox(const OBB& obb, engine::Quaternion boxOrientation) noexcept {
    return engine::Matrix4x4::TRS(obb.c, boxOrientation, obb.e * 2.0f);
}
