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

}  // namespace

void BoneBoxes::Build(const std::vector<int>& triangles, const std::vector<engine::BoneWeight>& weights,
                      std::size_t vertexCount, std::size_t boneCount) {
    const std::size_t groupCount = boneCount + 1;
    const auto rest = static_cast<int>(boneCount);
    const std::size_t triangleCount = triangles.size() / 3;
    const bool weighted = weights.size() == vertexCount;
    std::vector<int> groupOf(triangleCount, rest);
    for (std::size_t k = 0; k < triangleCount; ++k) {
        const auto corner = static_cast<std::size_t>(triangles[3 * k]);
        if (!weighted || corner >= vertexCount) continue;
        const int bone = HeaviestBone(weights[corner]);
        if (bone >= 0 && static_cast<std::size_t>(bone) < boneCount) groupOf[k] = bone;
    }

    runs.clear();
    for (std::size_t k = 0; k < triangleCount; ++k) {
        if (runs.empty() || runs.back().group != groupOf[k]) {
            runs.push_back({static_cast<int>(k), static_cast<int>(k), groupOf[k]});
        }
        runs.back().end = static_cast<int>(k) + 1;
    }

    // Each group's corners, each vertex once: a group's triangles are walked
    // together, so a stamp per vertex tells a repeat.
    std::vector<std::vector<int>> trianglesOf(groupCount);
    for (std::size_t k = 0; k < triangleCount; ++k) {
        trianglesOf[static_cast<std::size_t>(groupOf[k])].push_back(static_cast<int>(k));
    }
    std::vector<int> stamp(vertexCount, -1);
    groupStart.assign(groupCount + 1, 0);
    groupVertices.clear();
    for (std::size_t g = 0; g < groupCount; ++g) {
        groupStart[g] = static_cast<int>(groupVertices.size());
        for (const int k : trianglesOf[g]) {
            for (std::size_t c = 0; c < 3; ++c) {
                const int vertex = triangles[3 * static_cast<std::size_t>(k) + c];
                if (vertex < 0 || static_cast<std::size_t>(vertex) >= vertexCount) continue;
                if (stamp[static_cast<std::size_t>(vertex)] == static_cast<int>(g)) continue;
                stamp[static_cast<std::size_t>(vertex)] = static_cast<int>(g);
                groupVertices.push_back(vertex);
            }
        }
    }
    groupStart[groupCount] = static_cast<int>(groupVertices.size());
    lo.assign(groupCount, Vector3::zero());
    hi.assign(groupCount, Vector3::zero());
    met.assign(groupCount, 0);
}

void BoneBoxes::Fit(const std::vector<Vector3>& vertices) {
    // Four lanes (x, y, z, unused) and two boxes a group, for alternate
    // vertices, so that each min and max waits on the one two vertices back.
    using Float4 = float __attribute__((vector_size(16)));
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const Float4 none = {kInfinity, kInfinity, kInfinity, kInfinity};
    const Vector3* v = vertices.data();
    const int* listed = groupVertices.data();
    for (std::size_t g = 0; g + 1 < groupStart.size(); ++g) {
        Float4 low0 = none, low1 = none;
        Float4 high0 = -none, high1 = -none;
        const auto load = [&](std::size_t j) {
            const Vector3 p = v[static_cast<std::size_t>(listed[j])];
            return Float4{p.x, p.y, p.z, 0};
        };
        // Written so that a NaN coordinate leaves the box as it is: the
        // triangle test turns such a triangle away anyway.
        auto j = static_cast<std::size_t>(groupStart[g]);
        const auto end = static_cast<std::size_t>(groupStart[g + 1]);
        for (; j + 2 <= end; j += 2) {
            const Float4 q0 = load(j);
            const Float4 q1 = load(j + 1);
            low0 = q0 < low0 ? q0 : low0;
            high0 = q0 > high0 ? q0 : high0;
            low1 = q1 < low1 ? q1 : low1;
            high1 = q1 > high1 ? q1 : high1;
        }
        if (j < end) {
            const Float4 q = load(j);
            low0 = q < low0 ? q : low0;
            high0 = q > high0 ? q : high0;
        }
        const Float4 lowest = low0 < low1 ? low0 : low1;
        const Float4 highest = high0 > high1 ? high0 : high1;
        const Vector3 lowCorner{lowest[0], lowest[1], lowest[2]};
        const Vector3 highCorner{highest[0], highest[1], highest[2]};
        const float size = std::max({std::abs(lowCorner.x), std::abs(lowCorner.y), std::abs(lowCorner.z),
                                     std::abs(highCorner.x), std::abs(highCorner.y), std::abs(highCorner.z)});
        const float pad = kRelativePadding * (1.0f + size);
        lo[g] = lowCorner - Vector3{pad, pad, pad};
        hi[g] = highCorner + Vector3{pad, pad, pad};
    }
}

bool BoneBoxes::LineMeetsBox(Vector3 O, Vector3 D, std::size_t group) const noexcept {
    if (groupStart[group] == groupStart[group + 1]) return false;
    const Vector3 low = lo[group];
    const Vector3 high = hi[group];
    if (!(low.x <= high.x && low.y <= high.y && low.z <= high.z)) return false;
    const float origin[3] = {O.x, O.y, O.z};
    const float direction[3] = {D.x, D.y, D.z};
    const float lower[3] = {low.x, low.y, low.z};
    const float upper[3] = {high.x, high.y, high.z};
    // The slabs in 64-bit floats, over the whole line: a candidate may lie
    // anywhere along it, and the slab rounding stays far below the padding.
    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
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
    // A NaN in the ray leaves the box met: the triangle test turns such a ray away.
    return enter <= leave;
}
