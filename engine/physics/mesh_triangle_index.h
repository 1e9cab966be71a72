#pragma once
// A bounding-volume tree over a mesh's triangles, in the mesh's own space, so
// that casts and contact tests visit the few triangles near the query instead
// of every triangle. Built from one state of the mesh; `Matches` tells whether
// the mesh has changed since (any vertex, triangle or skinning change).
// Answers equal the plain scan's: the nearest front hit, ties to the lowest
// triangle, and every triangle whose box meets a region is offered.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

namespace engine {

class Mesh;

class MeshTriangleIndex {
public:
    explicit MeshTriangleIndex(const Mesh& mesh);

    // Builds the tree of these corners ahead, for a large mesh made from them
    // later (the ground of a map, on a worker while the menu runs): that
    // mesh's index is then served the kept tree. Any thread.
    static void KeepAhead(const std::vector<Vector3>& vertices, const std::vector<int>& triangles);
    // Trees built so far in the process, kept ones not counted again.
    [[nodiscard]] static std::uint64_t TreesBuilt() noexcept;

public:  // queries
    struct Hit {
        float distance = 0;
        int triangle = 0;  // position of the triangle's first index in the mesh's triangles()
        Vector3 a, b, c;   // its corners, local
    };
    [[nodiscard]] bool Matches(const Mesh& mesh) const noexcept;
    // The nearest front-facing triangle along the local ray within maxDistance
    // (inclusive); `direction` need not be unit length (the parameter is the distance).
    [[nodiscard]] std::optional<Hit> Raycast(Vector3 origin, Vector3 direction, float maxDistance) const;
    // Calls f(a, b, c) with the local corners of every triangle whose box may
    // meet `region` (local), until f returns true; returns whether one did.
    template <class F>
    bool AnyNear(const Bounds& region, F&& f) const;
    [[nodiscard]] int triangleCount() const noexcept { return static_cast<int>(tree->corners.size()); }

private:
    struct Node {
        Vector3 low, high;
        int first = 0;  // leaves: first corner entry; inner nodes: index of the right child
        int count = 0;  // leaves: triangle count; 0 for inner nodes (the left child follows)
    };
    struct Corners {
        Vector3 a, b, c;
        int triangle;
    };
    // The centroids in corner order, and room for one node's reordering: a
    // node reorders its range before its children do, so one buffer of the
    // mesh's size serves the whole build.
    struct BuildState {
        std::vector<Vector3> centroids;
        std::vector<int> order;
        std::vector<Corners> sortedCorners;
        std::vector<Vector3> sortedCentroids;
    };
    // A tree depends on nothing but the corners in triangle order; a kept one
    // is shared, read only, by every index of a mesh with those corners.
    struct Tree {
        std::vector<Node> nodes;
        std::vector<Corners> corners;  // in tree order
    };
    static std::shared_ptr<const Tree> Find(const std::vector<Vector3>& vertices,
                                            const std::vector<int>& triangles);
    static std::shared_ptr<const Tree> Make(const std::vector<Vector3>& vertices,
                                            const std::vector<int>& triangles);
    static int Build(Tree& tree, int first, int count, BuildState& state);
    struct Kept;
    static Kept& KeptTrees();

    std::shared_ptr<const Tree> tree;
    std::uint64_t meshId = 0;
    std::uint64_t topology = 0;
    std::uint64_t skin = 0;
};

template <class F>
bool MeshTriangleIndex::AnyNear(const Bounds& region, F&& f) const {
    const std::vector<Node>& nodes = tree->nodes;
    const std::vector<Corners>& corners = tree->corners;
    if (nodes.empty()) return false;
    const Vector3 low = region.min();
    const Vector3 high = region.max();
    int stack[64];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Node& node = nodes[static_cast<size_t>(stack[--depth])];
        if (node.high.x < low.x || node.low.x > high.x || node.high.y < low.y || node.low.y > high.y ||
            node.high.z < low.z || node.low.z > high.z) {
            continue;
        }
        if (node.count == 0) {
            const int self = static_cast<int>(&node - nodes.data());
            stack[depth++] = node.first;
            stack[depth++] = self + 1;
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i) {
            const Corners& t = corners[static_cast<size_t>(i)];
            if (f(t.a, t.b, t.c)) return true;
        }
    }
    return false;
}

}  // namespace engine
