#pragma once
// The triangle scan every mesh ray cast runs: a pass over the triangles in
// order, skipping tag 1, with the front-face test in its mesh form — the
// three signed volumes in 64-bit floats, the plane and the point in 32-bit.
// Inlined into each cast: it runs over every triangle of every body the
// detection ray meets, each physics step.
//
// The volumes are computed four triangles at a time over the vertices'
// offsets from the origin, laid out as three arrays (x, y, z). Each lane does
// the scalar form's operations in the scalar form's order, and the compiler
// may not fuse a multiply with an add (ISO mode), so every lane's value is
// bit for bit the one-at-a-time value and the candidates come in the same
// order.

#include <cstddef>
#include <utility>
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

// The vertices' offsets from the origin O, widened to 64 bits, as three
// arrays of `vertexCount` in `offsets` (x, then y, then z): what a scan reads.
class ScanOffsets {
public:
    ScanOffsets(std::vector<double>& offsets, std::size_t vertexCount, engine::Vector3 O)
        : ox(O.x), oy(O.y), oz(O.z) {
        offsets.resize(3 * vertexCount);
        x = offsets.data();
        y = x + vertexCount;
        z = y + vertexCount;
    }
    // Every vertex, in one pass the compiler vectorises.
    void FillAll(const engine::Vector3* v, std::size_t vertexCount) const noexcept {
        for (std::size_t i = 0; i < vertexCount; ++i) {
            x[i] = v[i].x - ox;
            y[i] = v[i].y - oy;
            z[i] = v[i].z - oz;
        }
    }
    // Only the listed vertices: a scan of a few triangles reads no others.
    void FillListed(const engine::Vector3* v, const int* listed, std::size_t count) const noexcept {
        for (std::size_t j = 0; j < count; ++j) {
            const auto i = static_cast<std::size_t>(listed[j]);
            x[i] = v[i].x - ox;
            y[i] = v[i].y - oy;
            z[i] = v[i].z - oz;
        }
    }

    double* x = nullptr;
    double* y = nullptr;
    double* z = nullptr;

private:
    double ox, oy, oz;
};

// Where a scan of a range stopped: at the end, or after the candidate
// `onCandidate` answered true for (the scan's result is then that triangle + 1).
struct ScanStop {
    bool stopped = false;
    int nextTriangle = 0;
};

// Tests triangles [begin, end) in order over offsets filled for at least
// their corners, and hands each candidate to `onCandidate`, which answers true
// to end the scan.
template <class OnCandidate>
inline ScanStop ScanTriangleRange(const std::vector<engine::Vector3>& vertices,
                                  const std::vector<int>& triangles, const std::vector<int>& tags,
                                  engine::Vector3 O, engine::Vector3 D, const ScanOffsets& e,
                                  std::size_t begin, std::size_t end, OnCandidate&& onCandidate) {
    // Two lanes: the width every 64-bit target has (SSE2, NEON); a block is two pairs.
    using Double2 = double __attribute__((vector_size(16)));
    using Mask2 = long long __attribute__((vector_size(16)));
    const double dx = D.x, dy = D.y, dz = D.z;
    const engine::Vector3* v = vertices.data();
    const int* t = triangles.data();
    const int* tag = tags.data();
    const double* ex = e.x;
    const double* ey = e.y;
    const double* ez = e.z;
    ScanCandidate candidate;
    // The plane test and the hand-over of a triangle whose volumes all passed.
    const auto offer = [&](std::size_t k) {
        if (tag[k] == kSkippedTriangleTag) return false;
        const int* corner = t + 3 * k;
        if (!PlaneCandidate(O, D, v[corner[0]], v[corner[1]], v[corner[2]], candidate)) return false;
        candidate.triangle = static_cast<int>(k);
        candidate.tag = tag[k];
        return static_cast<bool>(onCandidate(candidate));
    };
    // Which of the two triangles whose corners start at c pass all three volumes.
    const auto passPair = [&](const int* c) {
        const Double2 ax = {ex[c[0]], ex[c[3]]};
        const Double2 ay = {ey[c[0]], ey[c[3]]};
        const Double2 az = {ez[c[0]], ez[c[3]]};
        const Double2 bx = {ex[c[1]], ex[c[4]]};
        const Double2 by = {ey[c[1]], ey[c[4]]};
        const Double2 bz = {ez[c[1]], ez[c[4]]};
        const Double2 cx = {ex[c[2]], ex[c[5]]};
        const Double2 cy = {ey[c[2]], ey[c[5]]};
        const Double2 cz = {ez[c[2]], ez[c[5]]};
        const Double2 s1 = dx * (ay * bz - az * by) + dy * (az * bx - ax * bz) + dz * (ax * by - ay * bx);
        const Double2 s2 = dx * (by * cz - bz * cy) + dy * (bz * cx - bx * cz) + dz * (bx * cy - by * cx);
        const Double2 s3 = dx * (cy * az - cz * ay) + dy * (cz * ax - cx * az) + dz * (cx * ay - cy * ax);
        // "Not above 0" also turns a NaN away.
        const Mask2 pass = (s1 <= 0.0) & (s2 <= 0.0) & (s3 <= 0.0);
        return pass;
    };
    std::size_t k = begin;
    for (; k + 4 <= end; k += 4) {
        const Mask2 first = passPair(t + 3 * k);
        const Mask2 second = passPair(t + 3 * k + 6);
        // Nearly every block has no lane left.
        if ((first[0] | first[1] | second[0] | second[1]) == 0) continue;
        const long long pass[4] = {first[0], first[1], second[0], second[1]};
        for (std::size_t lane = 0; lane < 4; ++lane) {
            if (pass[lane] != 0 && offer(k + lane)) return {true, static_cast<int>(k + lane) + 1};
        }
    }
    for (; k < end; ++k) {
        const int* corner = t + 3 * k;
        const auto a = static_cast<std::size_t>(corner[0]);
        const auto b = static_cast<std::size_t>(corner[1]);
        const auto c = static_cast<std::size_t>(corner[2]);
        const double s1 = dx * (ey[a] * ez[b] - ez[a] * ey[b]) + dy * (ez[a] * ex[b] - ex[a] * ez[b]) +
                          dz * (ex[a] * ey[b] - ey[a] * ex[b]);
        const double s2 = dx * (ey[b] * ez[c] - ez[b] * ey[c]) + dy * (ez[b] * ex[c] - ex[b] * ez[c]) +
                          dz * (ex[b] * ey[c] - ey[b] * ex[c]);
        const double s3 = dx * (ey[c] * ez[a] - ez[c] * ey[a]) + dy * (ez[c] * ex[a] - ex[c] * ez[a]) +
                          dz * (ex[c] * ey[a] - ey[c] * ex[a]);
        if (!(static_cast<int>(s1 <= 0) & static_cast<int>(s2 <= 0) & static_cast<int>(s3 <= 0))) continue;
        if (offer(k)) return {true, static_cast<int>(k) + 1};
    }
    return {false, static_cast<int>(end)};
}

// Runs the test over every triangle in order and hands each candidate to
// `onCandidate`, which answers true to end the scan. The offsets live in
// `offsets`, the mesh's own scratch (worker-safe).
template <class OnCandidate>
inline void ScanTriangles(const std::vector<engine::Vector3>& vertices, const std::vector<int>& triangles,
                          const std::vector<int>& tags, engine::Vector3 O, engine::Vector3 D,
                          ObjectMemory& memory, std::vector<double>& offsets, OnCandidate&& onCandidate) {
    const ScanOffsets e(offsets, vertices.size(), O);
    e.FillAll(vertices.data(), vertices.size());
    const ScanStop stop = ScanTriangleRange(vertices, triangles, tags, O, D, e, 0, triangles.size() / 3,
                                            std::forward<OnCandidate>(onCandidate));
    memory.nextTrIndex = stop.nextTriangle;
}
