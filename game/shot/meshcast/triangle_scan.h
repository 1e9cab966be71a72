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

// The candidate test once the signed volumes passed: the plane in 32-bit floats.
inline bool PlaneCandidate(engine::Vector3 O, engine::Vector3 D, engine::Vector3 pt0, engine::Vector3 pt1,
                           engine::Vector3 pt2, ScanCandidate& out) noexcept {
    using engine::Vector3;
    const Vector3 n = Vector3::Cross((pt1 - pt0).normalized(), (pt2 - pt0).normalized()).normalized();
    const float a = -Vector3::Dot(n, O - pt0);
    if (!(a < 0)) return false;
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
    const double s1 =
        dx * (e0y * e1z - e0z * e1y) + dy * (e0z * e1x - e0x * e1z) + dz * (e0x * e1y - e0y * e1x);
    if (!(s1 <= 0)) return false;
    const double s2 =
        dx * (e1y * e2z - e1z * e2y) + dy * (e1z * e2x - e1x * e2z) + dz * (e1x * e2y - e1y * e2x);
    if (!(s2 <= 0)) return false;
    const double s3 =
        dx * (e2y * e0z - e2z * e0y) + dy * (e2z * e0x - e2x * e0z) + dz * (e2x * e0y - e2y * e0x);
    if (!(s3 <= 0)) return false;
    // A degenerate triangle fails here too: its normal is zero, so a is 0.
    return PlaneCandidate(O, D, pt0, pt1, pt2, out);
}

// Runs the test over every triangle in order and hands each candidate to
// `onCandidate`, which answers true to end the scan. The vertices' offsets
// from the origin are widened once per vertex into `offsets` (the mesh's own
// scratch), the same values the per-triangle form computes; the three
// volumes are all computed and tested together, so the one branch a triangle
// takes is nearly always "no" and predicted.
template <class OnCandidate>
inline void ScanTriangles(const std::vector<engine::Vector3>& vertices, const std::vector<int>& triangles,
                          const std::vector<int>& tags, engine::Vector3 O, engine::Vector3 D,
                          ObjectMemory& memory, std::vector<double>& offsets, OnCandidate&& onCandidate) {
    const size_t vertexCount = vertices.size();
    offsets.resize(3 * vertexCount);
    double* e = offsets.data();
    const engine::Vector3* v = vertices.data();
    const double ox = O.x, oy = O.y, oz = O.z;
    for (size_t i = 0; i < vertexCount; ++i) {
        e[3 * i] = v[i].x - ox;
        e[3 * i + 1] = v[i].y - oy;
        e[3 * i + 2] = v[i].z - oz;
    }
    const double dx = D.x, dy = D.y, dz = D.z;
    const int* t = triangles.data();
    const int* tag = tags.data();
    const size_t count = triangles.size() / 3;
    ScanCandidate candidate;
    for (size_t k = 0; k < count; ++k) {
        const int* corner = t + 3 * k;
        const double* a = e + 3 * static_cast<size_t>(corner[0]);
        const double* b = e + 3 * static_cast<size_t>(corner[1]);
        const double* c = e + 3 * static_cast<size_t>(corner[2]);
        const double s1 = dx * (a[1] * b[2] - a[2] * b[1]) + dy * (a[2] * b[0] - a[0] * b[2]) +
                          dz * (a[0] * b[1] - a[1] * b[0]);
        const double s2 = dx * (b[1] * c[2] - b[2] * c[1]) + dy * (b[2] * c[0] - b[0] * c[2]) +
                          dz * (b[0] * c[1] - b[1] * c[0]);
        const double s3 = dx * (c[1] * a[2] - c[2] * a[1]) + dy * (c[2] * a[0] - c[0] * a[2]) +
                          dz * (c[0] * a[1] - c[1] * a[0]);
        // "Not above 0" also turns a NaN away.
        if (!(static_cast<int>(s1 <= 0) & static_cast<int>(s2 <= 0) & static_cast<int>(s3 <= 0))) continue;
        if (tag[k] == kSkippedTriangleTag) continue;
        if (!PlaneCandidate(O, D, v[corner[0]], v[corner[1]], v[corner[2]], candidate)) continue;
        candidate.triangle = static_cast<int>(k);
        candidate.tag = tag[k];
        memory.nextTrIndex = static_cast<int>(k) + 1;
        if (onCandidate(candidate)) return;
    }
    memory.nextTrIndex = static_cast<int>(count);
}
