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

// The same value LaneHit returns for a miss, so a miss never compares as nearer.
constexpr float kNone = std::numeric_limits<float>::infinity();
// Room for the rounding of the blend against the box of its exact value.
constexpr float kPad = 1e-3f;

// Whether the ray O + tD, t >= 0, meets the box [lo, hi].
bool RayMeetsBox(const float* o, const float* inverse, const float* lo, const float* hi) noexcept {
    // Intersects the ray's intervals inside the three pairs of planes; starting at 0 drops what
    // lies behind the origin. With the origin at 0 and a direction of 0.5, the planes 2 and 4 give
    // t from 4 to 8. A zero component has an infinite inverse, which makes the interval empty when
    // the origin is strictly outside that pair.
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

// The world box around group g's vertices: each weighing bone's bind-space
// box carried by that bone's world matrix.
void PosedBox(const LazyBody& body, std::size_t g, const float* boneWorlds, float* lo, float* hi) noexcept {
    // Starts inside out, so the first bone's box replaces both bounds.
    for (std::size_t a = 0; a < 3; ++a) {
        lo[a] = kNone;
        hi[a] = -kNone;
    }
    for (int i = body.bonesStart[g]; i < body.bonesStart[g + 1]; ++i) {
        const float* box = body.boneBoxes.data() + 6 * static_cast<std::size_t>(i);
        const float* m =
            boneWorlds + 12 * static_cast<std::size_t>(body.bonesOfGroup[static_cast<std::size_t>(i)]);
        for (std::size_t r = 0; r < 3; ++r) {
            const float* row = m + 4 * r;
            // Carries the box as centre and half extent: the centre goes through the matrix, the
            // extents through its absolute values, so a rotation or mirror cannot shrink it. For
            // the row (0, -2, 0, 5), centre y 3 and half extent y 0.5 give c = -1 and e = 1 before
            // the pad, so the range is about -2 to 0.
            const float c = row[0] * box[0] + row[1] * box[1] + row[2] * box[2] + row[3];
            const float e =
                std::fabs(row[0]) * box[3] + std::fabs(row[1]) * box[4] + std::fabs(row[2]) * box[5] + kPad;
            lo[r] = std::min(lo[r], c - e);
            hi[r] = std::max(hi[r], c + e);
        }
    }
}

// out = a * b for affine 3 x 4 matrices, row after row.
void Compose(const float* a, const float* b, float* out) noexcept {
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 4; ++c) {
            // The bottom row is taken as 0 0 0 1, so a's translation enters only the last column.
            // out is written while a and b are still being read and has to be separate storage.
            out[4 * r + c] = a[4 * r] * b[c] + a[4 * r + 1] * b[4 + c] + a[4 * r + 2] * b[8 + c] +
                             (c == 3 ? a[4 * r + 3] : 0.0f);
        }
    }
}

// The skin matrices (body from bind space) of the bones group g's vertices
// name, those not yet made in this cast.
void PoseGroup(const LazyBody& body, std::size_t g, const float* worldToBody, const float* boneWorlds,
               LazyScratch& scratch) noexcept {
    for (int i = body.posesStart[g]; i < body.posesStart[g + 1]; ++i) {
        const auto bone = static_cast<std::size_t>(body.posesOfGroup[static_cast<std::size_t>(i)]);
        // The stamp marks a bone already posed for an earlier group of this cast; groups share
        // bones, so each matrix is made at most once.
        if (scratch.posedAt[bone] == scratch.cast) continue;
        scratch.posedAt[bone] = scratch.cast;
        float toBody[12];
        // Applied right to left: bind pose, then bone to world, then world to body. The skinned
        // vertices thus land in the space of the ray CastLazy transforms for the triangle tests.
        Compose(worldToBody, boneWorlds + 12 * bone, toBody);
        Compose(toBody, body.bindposes.data() + 12 * bone, scratch.skin.data() + 12 * bone);
    }
}

void SkinSlots(const LazyBody& body, std::size_t g, const float* __restrict matrices, float* __restrict x,
               float* __restrict y, float* __restrict z) noexcept {
    const auto end = static_cast<std::size_t>(body.vertexStart[g + 1]);
    // Each group owns its own range of slots, so skinning one leaves the others' positions alone.
    // PoseGroup has to run first, because all four matrices are read here, including those with
    // weight 0.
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
                    const int* triangles, std::size_t triangleCount, const float* bindposes,
                    std::size_t boneCount) {
    LazyBody body;
    body.boneCount = boneCount;
    body.bindposes.assign(bindposes, bindposes + 12 * boneCount);
    // One group a bone, indexed by the bone; a bone that no first corner weighs most leaves its
    // group empty.
    const std::size_t groups = boneCount;
    std::vector<std::vector<int>> trianglesOf(groups);
    for (std::size_t k = 0; k < triangleCount; ++k) {
        const auto first = static_cast<std::size_t>(triangles[3 * k]);
        const float* w = weights + 4 * first;
        // The first of equal weights wins. Weights 0.2, 0.5, 0.3, 0 give 1, so the triangle goes
        // to the group of the vertex's second bone, whatever its other two corners weigh.
        const std::size_t heaviest = static_cast<std::size_t>(std::max_element(w, w + 4) - w);
        trianglesOf[static_cast<std::size_t>(bones[4 * first + heaviest])].push_back(static_cast<int>(k));
    }
    // The slot of a vertex within the group being built, or -1 if it has none yet.
    std::vector<int> slotOf(vertexCount, -1);
    for (std::size_t g = 0; g < groups; ++g) {
        // Each start is recorded before the group adds anything; the closing entries after the
        // loop let group g always read its end from g + 1.
        body.vertexStart.push_back(static_cast<int>(body.restX.size()));
        body.triangleStart.push_back(static_cast<int>(body.triangleOf.size()));
        body.bonesStart.push_back(static_cast<int>(body.bonesOfGroup.size()));
        body.posesStart.push_back(static_cast<int>(body.posesOfGroup.size()));
        std::vector<int> used;
        // Copies a vertex into the group on first use and returns the same slot afterwards, so
        // corners shared inside a group are skinned once.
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
            // The group's first slot, which exists because the group has a triangle. Every earlier
            // group ended on a multiple of 8, so 11 triangles here take 5 padding entries and the
            // next group starts on a block boundary too.
            const int first = body.vertexStart.back();
            body.corner0.push_back(first);
            body.corner1.push_back(first);
            body.corner2.push_back(first);
            body.triangleOf.push_back(-1);
        }
        std::vector<int> weighing;
        std::vector<int> named;
        for (int vertex : used) {
            const auto v = static_cast<std::size_t>(vertex);
            for (std::size_t i = 0; i < 4; ++i) {
                // A bone with weight 0 cannot move the vertex, so it stays out of the boxes and
                // keeps them tighter, but its matrix is still read when skinning and so has to be
                // listed for posing.
                named.push_back(bones[4 * v + i]);
                if (weights[4 * v + i] != 0) weighing.push_back(bones[4 * v + i]);
            }
            slotOf[v] = -1;  // a vertex has a slot in each group that uses it
        }
        for (std::vector<int>* list : {&weighing, &named}) {
            // Sorted first because unique removes only neighbouring duplicates.
            std::sort(list->begin(), list->end());
            list->erase(std::unique(list->begin(), list->end()), list->end());
        }
        for (int bone : weighing) {
            const float* m = bindposes + 12 * static_cast<std::size_t>(bone);
            float lo[3] = {kNone, kNone, kNone};
            float hi[3] = {-kNone, -kNone, -kNone};
            // Spans all the group's vertices, also those this bone does not weigh: the posed box
            // may be larger than needed but still contains the blend.
            for (int vertex : used) {
                const float* p = rest + 3 * static_cast<std::size_t>(vertex);
                for (std::size_t r = 0; r < 3; ++r) {
                    const float x =
                        m[4 * r] * p[0] + m[4 * r + 1] * p[1] + m[4 * r + 2] * p[2] + m[4 * r + 3];
                    lo[r] = std::min(lo[r], x);
                    hi[r] = std::max(hi[r], x);
                }
            }
            // Centre first, then half extent, in the order PosedBox reads them: -1 to 3 becomes 1
            // and 2 plus the pad. Boxes are pushed in the order of weighing, which keeps entry i
            // here matched to entry i of bonesOfGroup.
            for (std::size_t r = 0; r < 3; ++r) body.boneBoxes.push_back(0.5f * (lo[r] + hi[r]));
            for (std::size_t r = 0; r < 3; ++r) body.boneBoxes.push_back(0.5f * (hi[r] - lo[r]) + kPad);
        }
        body.bonesOfGroup.insert(body.bonesOfGroup.end(), weighing.begin(), weighing.end());
        body.posesOfGroup.insert(body.posesOfGroup.end(), named.begin(), named.end());
    }
    body.vertexStart.push_back(static_cast<int>(body.restX.size()));
    body.triangleStart.push_back(static_cast<int>(body.triangleOf.size()));
    body.bonesStart.push_back(static_cast<int>(body.bonesOfGroup.size()));
    body.posesStart.push_back(static_cast<int>(body.posesOfGroup.size()));
    return body;
}

RayHit CastLazy(const float* origin, const float* direction, const LazyBody& body, const float* worldToBody,
                const float* boneWorlds, LazyScratch& scratch) {
    scratch.x.resize(body.restX.size());
    scratch.y.resize(body.restX.size());
    scratch.z.resize(body.restX.size());
    scratch.skin.resize(12 * body.boneCount);
    // New entries get 0, a stamp no cast uses, so they count as not posed.
    scratch.posedAt.resize(body.boneCount, 0);
    // Raising the counter outdates all stamps without clearing them. When it wraps to 0, old
    // stamps could match again, so they are cleared and counting restarts at 1.
    if (++scratch.cast == 0) {
        std::fill(scratch.posedAt.begin(), scratch.posedAt.end(), 0u);
        scratch.cast = 1;
    }
    // The world ray for the box tests, the body's for the triangles.
    const float worldInverse[3] = {1.0f / direction[0], 1.0f / direction[1], 1.0f / direction[2]};
    float o[3];
    float d[3];
    for (std::size_t r = 0; r < 3; ++r) {
        const float* row = worldToBody + 4 * r;
        o[r] = row[0] * origin[0] + row[1] * origin[1] + row[2] * origin[2] + row[3];
        // A direction takes no translation, unlike the origin above.
        d[r] = row[0] * direction[0] + row[1] * direction[1] + row[2] * direction[2];
    }
    // Scale in worldToBody would change the direction's length; normalizing makes the returned
    // distance one in body space.
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (float& c : d) c /= length;
    const LaneRay ray{o[0], o[1], o[2], d[0], d[1], d[2]};
    // Taken after the resizes above; nothing below resizes these vectors, so the pointers hold for
    // the whole cast.
    const float* matrices = scratch.skin.data();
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
        PosedBox(body, g, boneWorlds, lo, hi);
        // Tells only whether the box is met, not how far away, so a group behind a hit already
        // found is still skinned and tested.
        if (!RayMeetsBox(origin, worldInverse, lo, hi)) continue;
        PoseGroup(body, g, worldToBody, boneWorlds, scratch);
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
                    // No padding check is needed: a block gets here only with a finite distance,
                    // and padding lanes are infinite, so triangleOf never yields -1. On a tie the
                    // earlier group wins, which need not be the lower mesh index.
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
