#pragma once
// The triangle scan every mesh ray cast runs: a pass over the triangles in
// order, skipping tag 1, with the front-face test in its mesh form — the
// three signed volumes in 64-bit floats, the plane and the point in 32-bit.
// Inlined into each cast: it runs over every triangle of every body the
// detection ray meets, each physics step.
//
// The volumes are tested four or eight triangles a step over the mesh's
// triangle blocks (triangle_blocks.h), bit for bit as one at a time, so the
// candidates come in the same order; only those go through the plane test.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/math/vector3.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/meshcast/triangle_blocks.h"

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

// The three signed volumes of the mesh form of the front-face test, in
// 64-bit floats: true when none is above 0 (a NaN fails).
inline bool VolumesPass(engine::Vector3 O, engine::Vector3 D, engine::Vector3 pt0, engine::Vector3 pt1,
                        engine::Vector3 pt2) noexcept {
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
    return s3 <= 0;
}

// The mesh form of the front-face test on one triangle: true for a candidate,
// with its normal, plane terms and point filled in.
inline bool ScanTriangle(engine::Vector3 O, engine::Vector3 D, engine::Vector3 pt0, engine::Vector3 pt1,
                         engine::Vector3 pt2, ScanCandidate& out) noexcept {
    // A degenerate triangle fails the plane test: its normal is zero, so a is 0.
    return VolumesPass(O, D, pt0, pt1, pt2) && PlaneCandidate(O, D, pt0, pt1, pt2, out);
}

// Where a scan of a range stopped: at the end, or after the candidate
// `onCandidate` answered true for (the scan's result is then that triangle + 1).
struct ScanStop {
    bool stopped = false;
    int nextTriangle = 0;
};

// Tests triangles [begin, end) in order and hands each candidate to
// `onCandidate`, which answers true to end the scan. The blocks are filled
// for the range first (they hold `vertices` as they are now).
template <class OnCandidate>
inline ScanStop ScanTriangleRange(const std::vector<engine::Vector3>& vertices,
                                  const std::vector<int>& triangles, const std::vector<int>& tags,
                                  engine::Vector3 O, engine::Vector3 D, TriangleBlocks& blocks,
                                  std::size_t begin, std::size_t end, OnCandidate&& onCandidate) {
    if (blocks.Count() != triangles.size() / 3) blocks.Reset(triangles.size() / 3);
    const VolumeInput in{vertices.data(), triangles.data(), O, D};
    if (ActiveScanKernel() != ScanKernel::Scalar) blocks.EnsureFilled(in.vertices, in.triangles, begin, end);
    const engine::Vector3* v = vertices.data();
    const int* t = triangles.data();
    constexpr std::size_t kPassing = 64;
    int passing[kPassing];
    ScanCandidate candidate;
    std::size_t k = begin;
    while (k < end) {
        const std::size_t found = blocks.FindPassing(in, k, end, passing, kPassing, k);
        for (std::size_t i = 0; i < found; ++i) {
            const auto triangle = static_cast<std::size_t>(passing[i]);
            if (tags[triangle] == kSkippedTriangleTag) continue;
            const int* corner = t + 3 * triangle;
            if (!PlaneCandidate(O, D, v[corner[0]], v[corner[1]], v[corner[2]], candidate)) continue;
            candidate.triangle = passing[i];
            candidate.tag = tags[triangle];
            if (onCandidate(candidate)) return {true, passing[i] + 1};
        }
    }
    return {false, static_cast<int>(end)};
}

// Runs the test over every triangle in order and hands each candidate to
// `onCandidate`, which answers true to end the scan. The blocks are the
// mesh's own scratch (worker-safe).
template <class OnCandidate>
inline void ScanTriangles(const std::vector<engine::Vector3>& vertices, const std::vector<int>& triangles,
                          const std::vector<int>& tags, engine::Vector3 O, engine::Vector3 D,
                          ObjectMemory& memory, TriangleBlocks& blocks, OnCandidate&& onCandidate) {
    const ScanStop stop = ScanTriangleRange(vertices, triangles, tags, O, D, blocks, 0, triangles.size() / 3,
                                            std::forward<OnCandidate>(onCandidate));
    memory.nextTrIndex = stop.nextTriangle;
}
