#pragma once
// A triangle of the triangle KD tree: its corners, its unit normal (computed
// once), its index in its mesh and its tag (tag 1 is never hit). Three ray
// tests, all one-sided with the side tests in 64-bit floats: the first (used
// by the tree build) accepts edges and vertices and writes nothing; the other
// two reject edges and write the nearer hit into the caller's record.

#include <array>

#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "game/shot/meshcast/drc_hit_info.h"

class KDTriangle {
public:
    KDTriangle(engine::Vector3 _p0, engine::Vector3 _p1, engine::Vector3 _p2, int _trID, int _trTag) noexcept;

    [[nodiscard]] std::array<engine::Vector3, 3> Vertices() const noexcept { return {p0, p1, p2}; }

    [[nodiscard]] static bool TriangleIntersectRay(const KDTriangle& tr, const engine::Ray& ray,
                                                   float dist) noexcept;
    static bool TriangleIntersectRay(const KDTriangle& tr, const engine::Ray& ray, float dist,
                                     DRCHitInfo& hitInfo) noexcept;
    bool TriangleIntersectRay(const engine::Ray& ray, float distance, DRCHitInfo& hitInfo) const noexcept;
    static void Barycentric(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 I,
                            engine::Vector3& barycentric) noexcept;

public:
    engine::Vector3 p0, p1, p2;
    engine::Vector3 n;
    int trID = 0;
    int trTag = 0;
};
