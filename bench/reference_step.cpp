// The reference crosshair step (see bench/reference_kernels.h): plain code,
// built as the other reference forms are.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "bench/reference_kernels.h"
#include "bench/reference_lane.h"

namespace reference {
namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();
// Room for the rounding of the blend against the box of its exact value.
constexpr float kPad = 1e-3f;

// Whether the ray O + tD, t >= 0, meets the box [lo, hi].
bool RayMeetsBox(const float* o, const float* inverse, const float* lo, const float* hi) noexcept {
    float near = 0;
    float far = kNone;
    for (int axis = 0; axis < 3; ++axis) {
        float t0 = (lo[axis] - o[axis]) * inverse[axis];
        float t1 = (hi[axis] - o[axis]) * inverse[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = t0 > near ? t0 : near;
        far = t1 < far ? t1 : far;
    }
    return near <= far;
}

// The box around the rest box [lo, hi] under each of the group's bones.
void PosedBox(const LazyBody& body, std::size_t g, const float* matrices, float* lo, float* hi) noexcept {
    float centre[3];
    float extent[3];
    for (std::size_t a = 0; a < 3; ++a) {
        centre[a] = 0.5f * (body.restLo[3 * g + a] + body.restHi[3 * g + a]);
        extent[a] = 0.5f * (body.restHi[3 * g + a] - body.restLo[3 * g + a]);
    }
    for (std::size_t a = 0; a < 3; ++a) {
        lo[a] = kNone;
        hi[a] = -kNone;
    }
    for (int i = body.bonesStart[g]; i < body.bonesStart[g + 1]; ++i) {
        const float* m =
            matrices + 12 * static_cast<std::size_t>(body.bonesOfGroup[static_cast<std::size_t>(i)]);
        for (std::size_t r = 0; r < 3; ++r) {
            const float* row = m + 4 * r;
            const float c = row[0] * centre[0] + row[1] * centre[1] + row[2] * centre[2] + row[3];
            const float e = std::fabs(row[0]) * extent[0] + std::fabs(row[1]) * extent[1] +
                            std::fabs(row[2]) * extent[2] + kPad;
            lo[r] = std::min(lo[r], c - e);
            hi[r] = std::max(hi[r], c + e);
        }
    }
}

void SkinSlots(const LazyBody& body, std::size_t g, const float* __restrict matrices, float* __restrict x,
               float* __restrict y, float* __restrict z) noexcept {
    const auto end = static_cast<std::size_t>(body.vertexStart[g + 1]);
    for (auto s = static_cast<std::size_t>(body.vertexStart[g]); s < end; ++s) {
        const int* bones = body.slotBones.data() + 4 * s;
        const float* w = body.slotWeights.data() + 4 * s;
        float m[12];
        for (std::size_t i = 0; i < 12; ++i) {
            m[i] = w[0] * matrices[12 * static_cast<std::size_t>(bones[0]) + i] +
                   w[1] * matrices[12 * static_cast<std::size_t>(bones[1]) + i] +
                   w[2] * matrices[12 * static_cast<std::size_t>(bones[2]) + i] +
                   w[3] * matrices[12 * static_cast<std::size_t>(bones[3]) + i];
        }
        const float rx = body.restX[s], ry = body.restY[s], rz = body.restZ[s];
        x[s] = m[0] * rx + m[1] * ry + m[2] * rz + m[3];
        y[s] = m[4] * rx + m[5] * ry + m[6] * rz + m[7];
        z[s] = m[8] * rx + m[9] * ry + m[10] * rz + m[11];
    }
}

}  // namespace

LazyBody LayOutLazy(const float* rest, const int* bones, const float* weights, std::size_t vertexCount,
                    const int* triangles, std::size_t triangleCount, std::size_t boneCount) {
    LazyBody body;
    body.boneCount = boneCount;
    const std::size_t groups = boneCount;
    std::vector<std::vector<int>> trianglesOf(groups);
    for (std::size_t k = 0; k < triangleCount; ++k) {
        const auto first = static_cast<std::size_t>(triangles[3 * k]);
        const float* w = weights + 4 * first;
        const std::size_t heaviest = static_cast<std::size_t>(std::max_element(w, w + 4) - w);
        trianglesOf[static_cast<std::size_t>(bones[4 * first + heaviest])].push_back(static_cast<int>(k));
    }
    std::vector<int> slotOf(vertexCount, -1);
    for (std::size_t g = 0; g < groups; ++g) {
        body.vertexStart.push_back(static_cast<int>(body.restX.size()));
        body.triangleStart.push_back(static_cast<int>(body.triangleOf.size()));
        body.bonesStart.push_back(static_cast<int>(body.bonesOfGroup.size()));
        std::vector<int> used;
        const auto slot = [&](int vertex) {
            const auto v = static_cast<std::size_t>(vertex);
            if (slotOf[v] < 0) {
                slotOf[v] = static_cast<int>(body.restX.size());
                used.push_back(vertex);
                body.restX.push_back(rest[3 * v]);
                body.restY.push_back(rest[3 * v + 1]);
                body.restZ.push_back(rest[3 * v + 2]);
                body.slotBones.insert(body.slotBones.end(), bones + 4 * v, bones + 4 * v + 4);
                body.slotWeights.insert(body.slotWeights.end(), weights + 4 * v, weights + 4 * v + 4);
            }
            return slotOf[v];
        };
        for (int k : trianglesOf[g]) {
            const int* c = triangles + 3 * static_cast<std::size_t>(k);
            body.corner0.push_back(slot(c[0]));
            body.corner1.push_back(slot(c[1]));
            body.corner2.push_back(slot(c[2]));
            body.triangleOf.push_back(k);
        }
        // Padding to a whole block: degenerate, so no lane of it hits.
        while (!trianglesOf[g].empty() && body.triangleOf.size() % 8 != 0) {
            const int first = body.vertexStart.back();
            body.corner0.push_back(first);
            body.corner1.push_back(first);
            body.corner2.push_back(first);
            body.triangleOf.push_back(-1);
        }
        float lo[3] = {kNone, kNone, kNone};
        float hi[3] = {-kNone, -kNone, -kNone};
        std::vector<int> weighing;
        for (int vertex : used) {
            const auto v = static_cast<std::size_t>(vertex);
            for (std::size_t a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], rest[3 * v + a]);
                hi[a] = std::max(hi[a], rest[3 * v + a]);
            }
            for (std::size_t i = 0; i < 4; ++i) {
                if (weights[4 * v + i] != 0) weighing.push_back(bones[4 * v + i]);
            }
            slotOf[v] = -1;  // a vertex has a slot in each group that uses it
        }
        std::sort(weighing.begin(), weighing.end());
        weighing.erase(std::unique(weighing.begin(), weighing.end()), weighing.end());
        body.bonesOfGroup.insert(body.bonesOfGroup.end(), weighing.begin(), weighing.end());
        body.restLo.insert(body.restLo.end(), lo, lo + 3);
        body.restHi.insert(body.restHi.end(), hi, hi + 3);
    }
    body.vertexStart.push_back(static_cast<int>(body.restX.size()));
    body.triangleStart.push_back(static_cast<int>(body.triangleOf.size()));
    body.bonesStart.push_back(static_cast<int>(body.bonesOfGroup.size()));
    return body;
}

RayHit CastLazy(const float* origin, const float* direction, const LazyBody& body, const float* matrices,
                LazyScratch& scratch) {
    scratch.x.resize(body.restX.size());
    scratch.y.resize(body.restX.size());
    scratch.z.resize(body.restX.size());
    const LaneRay ray{origin[0], origin[1], origin[2], direction[0], direction[1], direction[2]};
    const float inverse[3] = {1.0f / ray.dx, 1.0f / ray.dy, 1.0f / ray.dz};
    float* __restrict px = scratch.x.data();
    float* __restrict py = scratch.y.data();
    float* __restrict pz = scratch.z.data();
    RayHit best;
    float nearest = kNone;
    const std::size_t groups = body.vertexStart.size() - 1;
    for (std::size_t g = 0; g < groups; ++g) {
        const auto begin = static_cast<std::size_t>(body.triangleStart[g]);
        const auto end = static_cast<std::size_t>(body.triangleStart[g + 1]);
        if (begin == end) continue;
        float lo[3];
        float hi[3];
        PosedBox(body, g, matrices, lo, hi);
        if (!RayMeetsBox(origin, inverse, lo, hi)) continue;
        SkinSlots(body, g, matrices, px, py, pz);
        const int* __restrict i0 = body.corner0.data();
        const int* __restrict i1 = body.corner1.data();
        const int* __restrict i2 = body.corner2.data();
        for (std::size_t base = begin; base < end; base += 8) {
            float t8[8];
            for (std::size_t i = 0; i < 8; ++i) {
                const std::size_t k = base + i;
                const auto a = static_cast<std::size_t>(i0[k]);
                const auto b = static_cast<std::size_t>(i1[k]);
                const auto c = static_cast<std::size_t>(i2[k]);
                // Front faces only: the ray meets the side the winding faces.
                t8[i] = LaneHit(ray, px[a], py[a], pz[a], px[b], py[b], pz[b], px[c], py[c], pz[c], true);
            }
            float blockNearest = kNone;
            for (float t : t8) blockNearest = t < blockNearest ? t : blockNearest;
            if (blockNearest < nearest) {
                for (std::size_t i = 0; i < 8; ++i) {
                    if (t8[i] == blockNearest) {
                        nearest = blockNearest;
                        best = {blockNearest, body.triangleOf[base + i]};
                        break;
                    }
                }
            }
        }
    }
    return best;
}

}  // namespace reference
