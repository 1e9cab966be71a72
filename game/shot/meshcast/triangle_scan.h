#pragma once
// The triangle scan every mesh ray cast runs: a plain pass over all triangles
// in order, skipping tag 1, with the front-face test in its mesh form — the
// three signed volumes in 64-bit floats, the plane and the point in 32-bit.
// Inlined into each cast: it runs over every triangle of every body the
// detection ray meets, each physics step.

#include <cstddef>
#include <vector>

#include "engine/math/vector3.h"
#include "game/shot/meshcast/drcm.h"

// A triangle the ray passes from its front, ahead of the origin.
struct ScanCandidate {
    int triangle = 0;  // k: its index (vertex-index offset / 3)
    int tag = 0;
    engine::Vector3 pt0, pt1, pt2;
    engine::Vector3 n;  // unit normal
    float a = 0, b = 0, r = 0;
    engine::Vector3 I;  // where the ray meets its plane
};

// The mesh form of the front-face test on one triangle: true for a candidate,
// with its normal, plane terms and point filled in.
inline bool ScanTriangle(engine::Vector3 O, engine::Vector3 D, engine::Vector3 pt0, engine::Vector3 pt1,
                         engine::Vector3 pt2, ScanCandidate& out) noexcept {
    using engine::Vector3;
    const double ox = O.x, oy = O.y, oz = O.z;
    const double dx = D.x, dy = D.y, dz = D.z;
    const double e0x = pt0.x - ox, e0y = pt0.y - oy, e0z = pt0.z - oz;
    const double e1x = pt1.x - ox, e1y = pt1.y - oy, e1z = pt1.z - oz;
    const double e2x = pt2.x - ox, e2y = pt2.y - oy, e2z = pt2.z - oz;
    const double s1 = dx * (e0y * e1z - e0z * e1y) + dy * (e0z * e1x - e0x * e1z) + dz * (e0x * e1y - e0y * e1x);
    if (!(s1 <= 0)) return false;
    const double s2 = dx * (e1y * e2z - e1z * e2y) + dy * (e1z * e2x - e1x * e2z) + dz * (e1x * e2y - e1y * e2x);
    if (!(s2 <= 0)) return false;
    const double s3 = dx * (e2y * e0z - e2z * e0y) + dy * (e2z * e0x - e2x * e0z) + dz * (e2x * e0y - e2y * e0x);
    if (!(s3 <= 0)) return false;
    const Vector3 n = Vector3::Cross((pt1 - pt0).normalized(), (pt2 - pt0).normalized()).normalized();
    const Vector3 w0 = O - pt0;
    const float a = -Vector3::Dot(n, w0);
    if (!(a < 0)) return false;  // also every degenerate triangle: its normal is zero
    const float b = Vector3::Dot(n, D);
    const float r = a / b;
    out.pt0 = pt0;
    out.pt1 = pt1;
    out.pt2 = pt2;
    out.n = n;
    out.a = a;
    out.b = b;
    out.r = r;
    out.I = O + D * r;
    return true;
}

// Runs the test over every triangle in order and hands each candidate to
// `onCandidate`, which answers true to end the scan. Writes the triangle
// counter into the scratch record as the scan moves on.
template <class OnCandidate>
inline void ScanTriangles(const std::vector<engine::Vector3>& vertices, const std::vector<int>& triangles,
                          const std::vector<int>& tags, engine::Vector3 O, engine::Vector3 D, ObjectMemory& memory,
                          OnCandidate&& onCandidate) {
    const engine::Vector3* v = vertices.data();
    const int* t = triangles.data();
    const int* tag = tags.data();
    const size_t count = triangles.size() / 3;
    ScanCandidate candidate;
    for (size_t k = 0; k < count; ++k) {
        if (tag[k] == kSkippedTriangleTag) continue;
        const int* corner = t + 3 * k;
        if (!ScanTriangle(O, D, v[corner[0]], v[corner[1]], v[corner[2]], candidate)) continue;
        candidate.triangle = static_cast<int>(k);
        candidate.tag = tag[k];
        memory.nextTrIndex = static_cast<int>(k) + 1;
        if (onCandidate(candidate)) return;
    }
    memory.nextTrIndex = static_cast<int>(count);
}
