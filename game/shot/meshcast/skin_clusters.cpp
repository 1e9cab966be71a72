#include "game/shot/meshcast/skin_clusters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "game/shot/meshcast/triangle_blocks.h"

using engine::Vector3;

namespace {

constexpr std::size_t kClusterTriangles = 16;
constexpr std::size_t kFanOut = 8;  // bounds of a level under one of the next
static_assert(kClusterTriangles % TriangleBlocks::kBlock == 0, "a block of the scan must lie in one cluster");

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The box padding, relative to the size of the terms of the blend: the
// rounding of the blend and of the carried box stays far below it.
constexpr float kRelativePadding = 1e-4f;
// Weights summing farther from 1 than this leave the cluster always met.
constexpr double kMostSlack = 1e-2;

using Float4 = float __attribute__((vector_size(16)));

Float4 Load(const float* lanes) noexcept {
    Float4 v;
    std::memcpy(&v, lanes, sizeof v);
    return v;
}

using Int4 = std::int32_t __attribute__((vector_size(16)));

// The sign bit cleared: one mask, where a compare and a select would be three.
Float4 Abs(Float4 v) noexcept {
    return reinterpret_cast<Float4>(reinterpret_cast<Int4>(v) & 0x7fffffff);
}

bool IsFinite(Vector3 p) noexcept {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

std::shared_ptr<const SkinClusters> SkinClusters::Make(const engine::Mesh& mesh) {
    const std::vector<Vector3>& rest = mesh.vertices();
    const std::vector<int>& triangles = mesh.triangles();
    const std::size_t vertexCount = rest.size();
    if (mesh.boneWeights().size() != vertexCount || mesh.bindposes().empty()) return nullptr;
    const bool cornersAreVertices = std::all_of(triangles.begin(), triangles.end(), [&](int corner) {
        return corner >= 0 && static_cast<std::size_t>(corner) < vertexCount;
    });
    if (!cornersAreVertices) return nullptr;

    auto made = std::make_shared<SkinClusters>();
    made->meshId = mesh.id();
    made->topologyVersion = mesh.topologyVersion();
    made->skinVersion = mesh.skinVersion();
    made->triangleCount = triangles.size() / 3;
    const std::size_t clusterCount = (made->triangleCount + kClusterTriangles - 1) / kClusterTriangles;

    // Each cluster's vertices, each once; then the vertices of none.
    std::vector<int> partStart{0};
    std::vector<int> listed;
    listed.reserve(vertexCount * 2);
    std::vector<std::size_t> stamp(vertexCount, clusterCount);
    std::vector<bool> used(vertexCount, false);
    made->levels.emplace_back();
    std::vector<Growing> found;
    std::vector<std::vector<Growing>> foundBelow;  // each bound's slot boxes on the level below
    for (std::size_t c = 0; c < clusterCount; ++c) {
        for (std::size_t i = 3 * made->TriangleBegin(c); i < 3 * made->TriangleEnd(c); ++i) {
            const auto vertex = static_cast<std::size_t>(triangles[i]);
            if (stamp[vertex] == c) continue;
            stamp[vertex] = c;
            used[vertex] = true;
            listed.push_back(static_cast<int>(vertex));
        }
        partStart.push_back(static_cast<int>(listed.size()));
        found.clear();
        made->levels[0].push_back(made->BoundOf(mesh, listed, static_cast<std::size_t>(partStart[c]),
                                                static_cast<std::size_t>(partStart[c + 1]), found));
        foundBelow.push_back(found);
    }
    // A run's slot boxes are the unions of its bounds' boxes of each slot.
    while (made->levels.back().size() > 2 * kFanOut) {
        const std::vector<Bound>& below = made->levels.back();
        std::vector<Bound> level;
        std::vector<std::vector<Growing>> foundHere;
        for (std::size_t first = 0; first < below.size(); first += kFanOut) {
            found.clear();
            Bound run;
            for (std::size_t i = first; i < std::min(first + kFanOut, below.size()); ++i) {
                for (const Growing& box : foundBelow[i]) Grow(found, box);
                run.slack = std::max(run.slack, below[i].slack);
                run.bounded = run.bounded && below[i].bounded;
            }
            level.push_back(made->Finish(run, found));
            foundHere.push_back(found);
        }
        made->levels.push_back(std::move(level));
        foundBelow = std::move(foundHere);
    }
    made->clusterSlotStart.push_back(0);
    for (const Bound& cluster : made->levels.front()) {
        for (std::uint32_t b = cluster.firstBox; b < cluster.endBox; ++b)
            made->clusterSlots.push_back(made->boxes[b].slot);
        made->clusterSlotStart.push_back(static_cast<std::uint32_t>(made->clusterSlots.size()));
    }
    for (std::size_t v = 0; v < vertexCount; ++v) {
        if (!used[v]) listed.push_back(static_cast<int>(v));
    }
    partStart.push_back(static_cast<int>(listed.size()));
    made->stream = engine::SkinStream::OfParts(mesh, mesh.bindposes().size(), partStart, listed);
    return made;
}

SkinClusters::Bound SkinClusters::BoundOf(const engine::Mesh& mesh, const std::vector<int>& listed,
                                          std::size_t begin, std::size_t end, std::vector<Growing>& found) {
    // Slots as the positions bake resolves them: a bone past the bind poses,
    // and every vertex whose weights sum to 0, read the identity at the rest slot.
    const auto restSlot = static_cast<std::uint32_t>(mesh.bindposes().size());
    Bound bound;
    double slack = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const auto v = static_cast<std::size_t>(listed[i]);
        const Vector3 p = mesh.vertices()[v];
        const engine::BoneWeight& w = mesh.boneWeights()[v];
        if (!IsFinite(p)) bound.bounded = false;
        if (((w.weight0 + w.weight1) + w.weight2) + w.weight3 == 0.0f) {
            Grow(found, {restSlot, {p.x, p.y, p.z}, {p.x, p.y, p.z}});
            continue;
        }
        const std::pair<int, float> influences[4] = {{w.boneIndex0, w.weight0},
                                                     {w.boneIndex1, w.weight1},
                                                     {w.boneIndex2, w.weight2},
                                                     {w.boneIndex3, w.weight3}};
        double sum = 0;
        for (const auto& [bone, weight] : influences) {
            if (weight == 0.0f) continue;
            // A mean of the slots' images needs weights above 0.
            if (!(weight > 0.0f) || !std::isfinite(weight)) bound.bounded = false;
            sum += weight;
            const auto index = static_cast<std::uint32_t>(bone);
            if (index >= restSlot) {
                Grow(found, {restSlot, {p.x, p.y, p.z}, {p.x, p.y, p.z}});
                continue;
            }
            // In the bone's bind space: its world matrix carries the box.
            const Vector3 q = mesh.bindposes()[index].MultiplyPoint3x4(p);
            if (!IsFinite(q)) bound.bounded = false;
            Grow(found, {index, {q.x, q.y, q.z}, {q.x, q.y, q.z}});
        }
        slack = std::max(slack, std::abs(sum - 1.0));
    }
    if (!(slack <= kMostSlack)) bound.bounded = false;
    bound.slack = static_cast<float>(slack);
    return Finish(bound, found);
}

SkinClusters::Bound SkinClusters::Finish(Bound bound, const std::vector<Growing>& found) {
    bound.firstBox = static_cast<std::uint32_t>(boxes.size());
    bound.reach = 0;
    for (const Growing& g : found) {
        SlotBox box;
        box.slot = g.slot;
        float reach = 0;
        for (std::size_t a = 0; a < 3; ++a) {
            box.centre[a] = 0.5f * (g.lo[a] + g.hi[a]);
            box.extent[a] = 0.5f * (g.hi[a] - g.lo[a]);
            reach = std::max({reach, std::abs(g.lo[a]), std::abs(g.hi[a])});
        }
        bound.reach += reach;
        boxes.push_back(box);
    }
    bound.endBox = static_cast<std::uint32_t>(boxes.size());
    return bound;
}

void SkinClusters::Grow(std::vector<Growing>& found, const Growing& box) {
    auto at =
        std::find_if(found.begin(), found.end(), [&box](const Growing& g) { return g.slot == box.slot; });
    if (at == found.end()) {
        found.push_back(box);
        return;
    }
    for (std::size_t a = 0; a < 3; ++a) {
        at->lo[a] = std::min(at->lo[a], box.lo[a]);
        at->hi[a] = std::max(at->hi[a], box.hi[a]);
    }
}

bool SkinClusters::IsFor(const engine::Mesh& mesh) const noexcept {
    return meshId == mesh.id() && topologyVersion == mesh.topologyVersion() &&
           skinVersion == mesh.skinVersion();
}

std::size_t SkinClusters::TriangleBegin(std::size_t cluster) const noexcept {
    return cluster * kClusterTriangles;
}

std::size_t SkinClusters::TriangleEnd(std::size_t cluster) const noexcept {
    return std::min((cluster + 1) * kClusterTriangles, triangleCount);
}

// The carry of a run of bounds, the walk's most frequent work. Built twice
// from one body: as the build's baseline and with AVX2, which has no fused
// multiply-add, so both make the same bits; the widest the processor runs is
// chosen once.
struct SkinClusterCarry {
    using Bound = SkinClusters::Bound;
    using SlotBox = SkinClusters::SlotBox;
    using Carry = SkinClusters::MetWalk::Carry;
    using Carried = SkinClusters::Carried;
    using Kernel = void (*)(const Bound*, std::size_t, const SlotBox*, const Carry*, Carried*) noexcept;

    [[gnu::always_inline]] static inline void Body(const Bound* bounds, std::size_t count,
                                                   const SlotBox* boxes, const Carry* slots,
                                                   Carried* out) noexcept {
        for (std::size_t i = 0; i < count; ++i) {
            // Lane r of a column is row r's entry (lane 3, the bottom row, is
            // not read): each slot's box carried in one go.
            Float4 lo = {kInfinity, kInfinity, kInfinity, kInfinity};
            Float4 hi = -lo;
            // The carried centres summed: not finite when a matrix that
            // carried one is not (the selects below would pass its NaN over).
            Float4 seen = {0, 0, 0, 0};
            for (std::uint32_t b = bounds[i].firstBox; b < bounds[i].endBox; ++b) {
                const SlotBox& box = boxes[b];
                const Carry& m = slots[box.slot];
                const Float4 centre =
                    ((Load(m.column[0]) * box.centre[0] + Load(m.column[1]) * box.centre[1]) +
                     Load(m.column[2]) * box.centre[2]) +
                    Load(m.column[3]);
                const Float4 extent =
                    (Load(m.magnitude[0]) * box.extent[0] + Load(m.magnitude[1]) * box.extent[1]) +
                    Load(m.magnitude[2]) * box.extent[2];
                seen += centre;
                const Float4 low = centre - extent;
                const Float4 high = centre + extent;
                lo = low < lo ? low : lo;
                hi = high > hi ? high : hi;
            }
            std::memcpy(out[i].low, &lo, sizeof lo);
            std::memcpy(out[i].high, &hi, sizeof hi);
            out[i].seen = (seen[0] + seen[1]) + seen[2];
        }
    }
    static void Plain(const Bound* bounds, std::size_t count, const SlotBox* boxes, const Carry* slots,
                      Carried* out) noexcept {
        Body(bounds, count, boxes, slots, out);
    }
#if defined(__x86_64__)
    __attribute__((target("avx2"))) static void Wide(const Bound* bounds, std::size_t count,
                                                     const SlotBox* boxes, const Carry* slots,
                                                     Carried* out) noexcept {
        Body(bounds, count, boxes, slots, out);
    }
#endif
    // The pose's slots carried into the line's frame (`frame`: how each
    // world axis enters each lane), with the largest sizes of their parts.
    using Pose = engine::SkinnedMeshRenderer::BonePose;
    using TurnKernel = void (*)(const Pose&, const Float4*, Float4, SkinClusters::MetWalk&) noexcept;
    [[gnu::always_inline]] static inline void TurnBody(const Pose& pose, const Float4* frame, Float4 origin,
                                                       SkinClusters::MetWalk& walk) noexcept {
        const std::size_t bones = pose.boneWorlds.size();
        for (std::size_t slot = 0; slot <= bones; ++slot) {
            const bool rest = slot == bones;
            const engine::Matrix4x4& m = rest ? pose.localToWorld : pose.boneWorlds[slot];
            const bool present = rest || pose.boneAlive[slot] != 0;
            Carry& out = walk.slots[slot];
            Float4 linear = {0, 0, 0, 0};
            float shift = 0;
            for (std::size_t c = 0; c < 4; ++c) {
                Float4 v = present ? Load(&m.m[4 * c]) : Float4{kNaN, kNaN, kNaN, kNaN};
                const Float4 size = Abs(v);
                if (c < 3) {
                    linear += size;
                } else {
                    shift = (size[0] + size[1]) + size[2];
                    v -= origin;
                }
                const Float4 turned = (frame[0] * v[0] + frame[1] * v[1]) + frame[2] * v[2];
                std::memcpy(out.column[c], &turned, sizeof turned);
                if (c < 3) {
                    const Float4 magnitude = Abs(turned);
                    std::memcpy(out.magnitude[c], &magnitude, sizeof magnitude);
                }
            }
            // A NaN sum is a missing or broken matrix: the boxes it carries
            // go NaN, which leaves the bounds they are in always met.
            const float linearSize = (linear[0] + linear[1]) + linear[2];
            if (linearSize > walk.linearMost) walk.linearMost = linearSize;
            if (shift > walk.shiftMost) walk.shiftMost = shift;
        }
    }
    static void TurnPlain(const Pose& pose, const Float4* frame, Float4 origin,
                          SkinClusters::MetWalk& walk) noexcept {
        TurnBody(pose, frame, origin, walk);
    }
#if defined(__x86_64__)
    __attribute__((target("avx2"))) static void TurnWide(const Pose& pose, const Float4* frame, Float4 origin,
                                                         SkinClusters::MetWalk& walk) noexcept {
        TurnBody(pose, frame, origin, walk);
    }
#endif
    static TurnKernel WidestTurn() noexcept {
#if defined(__x86_64__)
        if (__builtin_cpu_supports("avx2") != 0) return &TurnWide;
#endif
        return &TurnPlain;
    }

    static Kernel Widest() noexcept {
#if defined(__x86_64__)
        if (__builtin_cpu_supports("avx2") != 0) return &Wide;
#endif
        return &Plain;
    }
};

void SkinClusters::CarryBounds(const MetWalk& walk, std::size_t level, std::size_t begin, std::size_t end,
                               Carried* out) const noexcept {
    static const SkinClusterCarry::Kernel kernel = SkinClusterCarry::Widest();
    kernel(levels[level].data() + begin, end - begin, boxes.data(), walk.slots.data(), out);
}

inline bool SkinClusters::Meets(const Bound& bound, const MetWalk& walk, const Carried& carried,
                                double& enter) const noexcept {
    enter = -std::numeric_limits<double>::infinity();
    if (!bound.bounded || walk.everywhere) return true;
    // A bound on every term of the carried boxes summed, for the padding:
    // no box's terms are larger than its reach carried by the largest sums
    // (the line's frame turns them, which leaves their sizes within a small
    // factor that the padding's share swallows).
    const float most =
        bound.reach * walk.linearMost + static_cast<float>(bound.endBox - bound.firstBox) * walk.shiftMost;
    if (!std::isfinite(carried.seen) || !std::isfinite(most))
        return true;  // a pose that is not finite bounds nothing, so it meets from the start
    // Weights summing to 1 + s move a vertex by s times its distance from the
    // renderer's origin. The skinning runs in the renderer's space and the
    // line was carried out of it: their rounding is a share of the sizes of
    // what they were made from.
    const float pad = kRelativePadding * (1.0f + most + walk.scale) + bound.slack * (most + walk.scale);
    const float* lo = carried.low;
    const float* hi = carried.high;
    if (lo[0] - pad > 0 || hi[0] + pad < 0 || lo[1] - pad > 0 || hi[1] + pad < 0) return false;
    enter = static_cast<double>(lo[2] - pad) * walk.perLength;
    return true;
}

void SkinClusters::StartWalk(const engine::SkinnedMeshRenderer::BonePose& pose, Vector3 O, Vector3 D,
                             MetWalk& walk) const {
    walk.queue.clear();
    const engine::Matrix4x4& toWorld = pose.localToWorld;
    const Vector3 worldO = toWorld.MultiplyPoint3x4(O);
    const Vector3 worldD = toWorld.MultiplyVector(D);
    const double d[3] = {worldD.x, worldD.y, worldD.z};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    walk.scale = 0;
    for (std::size_t a = 0; a < 3; ++a) walk.scale += std::abs(toWorld.m[12 + a]);
    walk.scale += (std::abs(worldO.x) + std::abs(worldO.y)) + std::abs(worldO.z);
    walk.everywhere = !(length > 0) || !std::isfinite(length) || !IsFinite(worldO);
    if (!walk.everywhere) {
        walk.perLength = 1.0 / length;
        // The line's frame: across it from the world axis least along it, then along it.
        const double along[3] = {d[0] / length, d[1] / length, d[2] / length};
        std::size_t least = 0;
        for (std::size_t a = 1; a < 3; ++a) {
            if (std::abs(along[a]) < std::abs(along[least])) least = a;
        }
        double axis[3] = {0, 0, 0};
        axis[least] = 1;
        const auto cross = [](const double* x, const double* y, double* out) {
            out[0] = x[1] * y[2] - x[2] * y[1];
            out[1] = x[2] * y[0] - x[0] * y[2];
            out[2] = x[0] * y[1] - x[1] * y[0];
        };
        double first[3];
        cross(along, axis, first);
        const double firstLength = std::sqrt(first[0] * first[0] + first[1] * first[1] + first[2] * first[2]);
        for (double& f : first) f /= firstLength;
        double second[3];
        cross(along, first, second);
        // Column a of the frame's rows: how world axis a enters each lane.
        Float4 frame[3];
        for (std::size_t a = 0; a < 3; ++a) {
            frame[a] = Float4{static_cast<float>(first[a]), static_cast<float>(second[a]),
                              static_cast<float>(along[a]), 0.0f};
        }
        const Float4 origin = {worldO.x, worldO.y, worldO.z, 0.0f};
        const std::size_t bones = pose.boneWorlds.size();
        walk.slots.resize(bones + 1);  // same size after the first: no allocation
        walk.linearMost = 0;
        walk.shiftMost = 0;
        static const SkinClusterCarry::TurnKernel turn = SkinClusterCarry::WidestTurn();
        turn(pose, frame, origin, walk);
    }
    const std::size_t top = levels.size() - 1;
    Offer(walk, top, 0, levels[top].size(), kInfinity);
}

void SkinClusters::Offer(MetWalk& walk, std::size_t level, std::size_t begin, std::size_t end,
                         double farthest) const {
    // The bounds' boxes carried first, then each tested: the bounds do not
    // wait on each other's sums.
    constexpr std::size_t kTogether = 2 * kFanOut;
    Carried carried[kTogether];
    const std::vector<Bound>& bounds = levels[level];
    for (std::size_t first = begin; first < end; first += kTogether) {
        const std::size_t last = std::min(end, first + kTogether);
        if (!walk.everywhere) CarryBounds(walk, level, first, last, carried);
        for (std::size_t i = first; i < last; ++i) {
            double enter = 0;
            if (!Meets(bounds[i], walk, carried[i - first], enter) || enter > farthest) continue;
            walk.queue.push_back({enter, static_cast<std::uint32_t>(level), static_cast<std::uint32_t>(i)});
            std::push_heap(walk.queue.begin(), walk.queue.end(), MetWalk::Later);
        }
    }
}

bool SkinClusters::NextMet(MetWalk& walk, double farthest, std::uint32_t& cluster) const {
    while (!walk.queue.empty()) {
        std::pop_heap(walk.queue.begin(), walk.queue.end(), MetWalk::Later);
        const MetWalk::Entry next = walk.queue.back();
        walk.queue.pop_back();
        // The rest enter later still: none of their triangles is met sooner.
        if (next.enter > farthest) break;
        if (next.level == 0) {
            cluster = next.index;
            return true;
        }
        const std::size_t below = next.level - 1;
        const std::size_t last = std::min((next.index + 1) * kFanOut, levels[below].size());
        Offer(walk, below, next.index * kFanOut, last, farthest);
    }
    walk.queue.clear();
    return false;
}

std::span<const std::uint32_t> SkinClusters::SlotsOf(std::size_t cluster) const noexcept {
    return {clusterSlots.data() + clusterSlotStart[cluster],
            clusterSlots.data() + clusterSlotStart[cluster + 1]};
}

void SkinClusters::SkinCluster(std::size_t cluster, const engine::SkinColumns* columns, const Vector3* rest,
                               Vector3* out) const noexcept {
    stream->SkinPart(cluster, columns, rest, out);
}

void SkinClusters::SkinUnlisted(const engine::SkinColumns* columns, const Vector3* rest,
                                Vector3* out) const noexcept {
    stream->SkinPart(ClusterCount(), columns, rest, out);
}
