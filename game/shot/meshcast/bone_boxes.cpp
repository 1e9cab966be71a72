#include "game/shot/meshcast/bone_boxes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using engine::Vector3;

namespace {

// The box padding, relative to the size of the coordinates: the volumes of
// the triangle test are exact to about 1e-15 of that, so a line the test
// takes passes far inside the padded box.
constexpr float kRelativePadding = 1e-4f;

// The bone weighing a vertex most (the first of equal weights), or -1 for none.
int HeaviestBone(const engine::BoneWeight& w) noexcept {
    const std::pair<int, float> influences[4] = {{w.boneIndex0, w.weight0},
                                                 {w.boneIndex1, w.weight1},
                                                 {w.boneIndex2, w.weight2},
                                                 {w.boneIndex3, w.weight3}};
    int bone = -1;
    float heaviest = 0;
    for (const auto& [index, weight] : influences) {
        if (weight > heaviest) {
            heaviest = weight;
            bone = index;
        }
    }
    return bone;
}

// Narrows [enter, leave] to where the line O + tD runs inside [low, high],
// slab by slab in 64-bit floats (their rounding stays far below the padding);
// false when the line runs beside a slab it is parallel to. A NaN slab
// narrows nothing.
bool ClipToSlabs(Vector3 O, Vector3 D, Vector3 low, Vector3 high, double& enter, double& leave) noexcept {
    const float origin[3] = {O.x, O.y, O.z};
    const float direction[3] = {D.x, D.y, D.z};
    const float lower[3] = {low.x, low.y, low.z};
    const float upper[3] = {high.x, high.y, high.z};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const double o = origin[axis];
        const double d = direction[axis];
        if (d == 0) {
            if (o < lower[axis] || o > upper[axis]) return false;
            continue;
        }
        double t0 = (lower[axis] - o) / d;
        double t1 = (upper[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return true;
}

// Each triangle's group: the bone weighing its first corner most, else `rest`.
std::vector<int> GroupOfEachTriangle(const std::vector<int>& triangles,
                                     const std::vector<engine::BoneWeight>& weights, std::size_t vertexCount,
                                     std::size_t boneCount) {
    const std::size_t triangleCount = triangles.size() / 3;
    std::vector<int> groupOf(triangleCount, static_cast<int>(boneCount));
    if (weights.size() != vertexCount) return groupOf;
    for (std::size_t k = 0; k < triangleCount; ++k) {
        const auto corner = static_cast<std::size_t>(triangles[3 * k]);
        if (corner >= vertexCount) continue;
        const int bone = HeaviestBone(weights[corner]);
        if (bone >= 0 && static_cast<std::size_t>(bone) < boneCount) groupOf[k] = bone;
    }
    return groupOf;
}

using Float4 = float __attribute__((vector_size(16)));

// The box of the listed vertices as (low, high) corners. Two running boxes
// for alternate vertices, kept in registers, so that each min and max waits
// on the one two vertices back. Written so that a NaN coordinate leaves the
// box as it is: the triangle test turns such a triangle away anyway.
std::pair<Vector3, Vector3> BoxOf(const Vector3* v, const int* listed, std::size_t count) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const Float4 none = {kInfinity, kInfinity, kInfinity, kInfinity};
    Float4 low0 = none;
    Float4 low1 = none;
    Float4 high0 = -none;
    Float4 high1 = -none;
    const auto load = [&](std::size_t j) {
        const Vector3 p = v[static_cast<std::size_t>(listed[j])];
        return Float4{p.x, p.y, p.z, 0};
    };
    std::size_t j = 0;
    for (; j + 2 <= count; j += 2) {
        const Float4 q0 = load(j);
        const Float4 q1 = load(j + 1);
        low0 = q0 < low0 ? q0 : low0;
        high0 = q0 > high0 ? q0 : high0;
        low1 = q1 < low1 ? q1 : low1;
        high1 = q1 > high1 ? q1 : high1;
    }
    if (j < count) {
        const Float4 q = load(j);
        low0 = q < low0 ? q : low0;
        high0 = q > high0 ? q : high0;
    }
    const Float4 low = low0 < low1 ? low0 : low1;
    const Float4 high = high0 > high1 ? high0 : high1;
    return {Vector3{low[0], low[1], low[2]}, Vector3{high[0], high[1], high[2]}};
}

}  // namespace

std::shared_ptr<const BoneBoxes::Groups> BoneBoxes::MakeGroups(const std::vector<int>& triangles,
                                                               const std::vector<engine::BoneWeight>& weights,
                                                               std::size_t vertexCount,
                                                               std::size_t boneCount) {
    const std::size_t groupCount = boneCount + 1;
    const std::vector<int> groupOf = GroupOfEachTriangle(triangles, weights, vertexCount, boneCount);
    auto made = std::make_shared<Groups>();
    std::vector<Run>& runs = made->runs;
    for (std::size_t k = 0; k < groupOf.size(); ++k) {
        if (runs.empty() || runs.back().group != groupOf[k]) {
            runs.push_back({static_cast<int>(k), static_cast<int>(k), groupOf[k]});
        }
        runs.back().end = static_cast<int>(k) + 1;
    }

    // Each group's corners, each vertex once: a group's triangles are walked
    // together, so a stamp per vertex tells a repeat.
    // The triangles in group order (a counting sort), triangle order within a group.
    std::vector<int> firstOf(groupCount + 1, 0);
    for (const int g : groupOf) ++firstOf[static_cast<std::size_t>(g) + 1];
    for (std::size_t g = 0; g < groupCount; ++g) firstOf[g + 1] += firstOf[g];
    std::vector<int> byGroup(groupOf.size());
    std::vector<int> place(firstOf.begin(), firstOf.end() - 1);
    for (std::size_t k = 0; k < groupOf.size(); ++k) {
        byGroup[static_cast<std::size_t>(place[static_cast<std::size_t>(groupOf[k])]++)] =
            static_cast<int>(k);
    }
    std::vector<std::size_t> stamp(vertexCount, groupCount);
    std::vector<int>& groupStart = made->groupStart;
    std::vector<int>& groupVertices = made->groupVertices;
    groupStart.assign(groupCount + 1, 0);
    groupVertices.reserve(vertexCount);
    for (std::size_t g = 0; g < groupCount; ++g) {
        groupStart[g] = static_cast<int>(groupVertices.size());
        for (auto i = static_cast<std::size_t>(firstOf[g]); i < static_cast<std::size_t>(firstOf[g + 1]);
             ++i) {
            const int k = byGroup[i];
            for (std::size_t c = 0; c < 3; ++c) {
                const auto vertex = static_cast<std::size_t>(triangles[3 * static_cast<std::size_t>(k) + c]);
                if (vertex >= vertexCount || stamp[vertex] == g) continue;
                stamp[vertex] = g;
                groupVertices.push_back(static_cast<int>(vertex));
            }
        }
    }
    groupStart[groupCount] = static_cast<int>(groupVertices.size());
    return made;
}

void BoneBoxes::Use(std::shared_ptr<const Groups> shared) {
    groups = std::move(shared);
    const std::size_t groupCount = groups->groupStart.size() - 1;
    lo.assign(groupCount, Vector3::zero());
    hi.assign(groupCount, Vector3::zero());
    met.assign(groupCount, 0);
}

void BoneBoxes::Fit(const std::vector<Vector3>& vertices) {
    anyFitted = false;
    if (!groups) return;
    const std::vector<int>& groupStart = groups->groupStart;
    const std::vector<int>& groupVertices = groups->groupVertices;
    for (std::size_t g = 0; g + 1 < groupStart.size(); ++g) {
        const auto first = static_cast<std::size_t>(groupStart[g]);
        const auto [low, high] = BoxOf(vertices.data(), groupVertices.data() + first,
                                       static_cast<std::size_t>(groupStart[g + 1]) - first);
        const float size = std::max({std::abs(low.x), std::abs(low.y), std::abs(low.z), std::abs(high.x),
                                     std::abs(high.y), std::abs(high.z)});
        const float pad = kRelativePadding * (1.0f + size);
        lo[g] = low - Vector3{pad, pad, pad};
        hi[g] = high + Vector3{pad, pad, pad};
        if (groupStart[g] == groupStart[g + 1]) continue;
        allLo = anyFitted ? Vector3::Min(allLo, lo[g]) : lo[g];
        allHi = anyFitted ? Vector3::Max(allHi, hi[g]) : hi[g];
        anyFitted = true;
    }
}

bool BoneBoxes::RayEntersWithin(Vector3 O, Vector3 D, float distance) const noexcept {
    if (!anyFitted) return false;
    double enter = 0;  // from the origin on
    double leave = std::numeric_limits<double>::infinity();
    return ClipToSlabs(O, D, allLo, allHi, enter, leave) && enter <= leave && !(distance < enter);
}

bool BoneBoxes::LineMeetsBox(Vector3 O, Vector3 D, std::size_t group) const noexcept {
    if (groups->groupStart[group] == groups->groupStart[group + 1]) return false;
    const Vector3 low = lo[group];
    const Vector3 high = hi[group];
    if (!(low.x <= high.x && low.y <= high.y && low.z <= high.z)) return false;
    // Over the whole line: a candidate may lie anywhere along it.
    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
    // A NaN in the ray leaves the box met: the triangle test turns such a ray away.
    return ClipToSlabs(O, D, low, high, enter, leave) && enter <= leave;
}
