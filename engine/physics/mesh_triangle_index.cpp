#include "engine/physics/mesh_triangle_index.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>

#include "engine/math/mathf.h"
#include "engine/physics/ray_shapes.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

constexpr int kLeafSize = 4;
// Trees of meshes this large are kept for the process: the shipped maps'
// ground is loaded again with every mission, and its tree is the same each
// time. A few are kept, the oldest dropped first.
constexpr size_t kKeptMinTriangles = 1024;
constexpr size_t kKeptTrees = 4;

bool SameBits(Vector3 a, Vector3 b) noexcept {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

// Node boxes grow by a little more than the rounding of the triangle tests,
// so that pruning never drops a triangle the plain scan would hit.
void Pad(Vector3& low, Vector3& high) {
    const Vector3 size = high - low;
    const float pad = 1e-5f * Mathf::Max(1.0f, Mathf::Max(size.x, Mathf::Max(size.y, size.z))) +
                      1e-6f * Mathf::Max(Mathf::Max(std::abs(low.x), std::abs(high.x)),
                                         Mathf::Max(Mathf::Max(std::abs(low.y), std::abs(high.y)),
                                                    Mathf::Max(std::abs(low.z), std::abs(high.z))));
    low = low - Vector3{pad, pad, pad};
    high = high + Vector3{pad, pad, pad};
}

// Entry distance of the ray into the box within 0..reach, or none.
std::optional<float> Enter(Vector3 low, Vector3 high, Vector3 origin, Vector3 inverse, Vector3 direction,
                           float reach) {
    float entry = 0;
    float exit = reach;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
            continue;
        }
        float near = (low[axis] - origin[axis]) * inverse[axis];
        float far = (high[axis] - origin[axis]) * inverse[axis];
        if (near > far) std::swap(near, far);
        entry = Mathf::Max(entry, near);
        exit = Mathf::Min(exit, far);
        if (entry > exit) return std::nullopt;
    }
    return entry;
}

}  // namespace

MeshTriangleIndex::MeshTriangleIndex(const Mesh& mesh)
    : meshId(mesh.id()), topology(mesh.topologyVersion()), skin(mesh.skinVersion()) {
    const auto& vertices = mesh.vertices();
    const auto& triangles = mesh.triangles();
    const size_t triangleCount = triangles.size() / 3;
    // A tree depends on nothing but the corners in triangle order; a kept one
    // serves when every one of its triangles has, bit for bit, the corners
    // this mesh has at that triangle (its triangles are all of the mesh's).
    struct Kept {
        std::vector<Node> nodes;
        std::vector<Corners> corners;
    };
    static std::mutex keptGuard;
    static std::deque<Kept> kept;
    const auto fits = [&](const Kept& tree) {
        return tree.corners.size() == triangleCount &&
               std::all_of(tree.corners.begin(), tree.corners.end(), [&](const Corners& t) {
                   const auto at = static_cast<size_t>(t.triangle);
                   return SameBits(vertices[static_cast<size_t>(triangles[at])], t.a) &&
                          SameBits(vertices[static_cast<size_t>(triangles[at + 1])], t.b) &&
                          SameBits(vertices[static_cast<size_t>(triangles[at + 2])], t.c);
               });
    };
    const bool keep = triangleCount >= kKeptMinTriangles;
    if (keep) {
        const std::scoped_lock lock(keptGuard);
        const auto found = std::find_if(kept.begin(), kept.end(), fits);
        if (found != kept.end()) {
            nodes = found->nodes;
            corners = found->corners;
            return;
        }
    }
    corners.reserve(triangleCount);
    BuildState state;
    std::vector<Vector3>& centroids = state.centroids;
    centroids.reserve(triangleCount);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector3 a = vertices[static_cast<size_t>(triangles[t])];
        const Vector3 b = vertices[static_cast<size_t>(triangles[t + 1])];
        const Vector3 c = vertices[static_cast<size_t>(triangles[t + 2])];
        corners.push_back({a, b, c, static_cast<int>(t)});
        centroids.push_back((a + b + c) / 3.0f);
    }
    if (corners.empty()) return;
    nodes.reserve(2 * corners.size() / kLeafSize + 2);
    state.order.resize(corners.size());
    state.sortedCorners.resize(corners.size());
    state.sortedCentroids.resize(corners.size());
    Build(0, static_cast<int>(corners.size()), state);
    if (keep) {
        const std::scoped_lock lock(keptGuard);
        if (kept.size() == kKeptTrees) kept.pop_front();
        kept.push_back({nodes, corners});
    }
}

bool MeshTriangleIndex::Matches(const Mesh& mesh) const noexcept {
    return mesh.id() == meshId && mesh.topologyVersion() == topology && mesh.skinVersion() == skin;
}

// Splits at the median of the centroids along the box's longest axis; the
// tree stays balanced, so its depth is about log2(n / leaf size).
int MeshTriangleIndex::Build(int first, int count, BuildState& state) {
    const int self = static_cast<int>(nodes.size());
    nodes.push_back({});
    Vector3 low = corners[static_cast<size_t>(first)].a;
    Vector3 high = low;
    for (int i = first; i < first + count; ++i) {
        const Corners& t = corners[static_cast<size_t>(i)];
        low = Vector3::Min(low, Vector3::Min(t.a, Vector3::Min(t.b, t.c)));
        high = Vector3::Max(high, Vector3::Max(t.a, Vector3::Max(t.b, t.c)));
    }
    Pad(low, high);
    nodes[static_cast<size_t>(self)].low = low;
    nodes[static_cast<size_t>(self)].high = high;
    if (count <= kLeafSize) {
        nodes[static_cast<size_t>(self)].first = first;
        nodes[static_cast<size_t>(self)].count = count;
        return self;
    }
    const Vector3 size = high - low;
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    // Sort the triangle range and its centroids together through an order.
    std::vector<Vector3>& centroids = state.centroids;
    const auto order = state.order.begin();
    for (int i = 0; i < count; ++i) order[i] = first + i;
    const int half = count / 2;
    std::nth_element(order, order + half, order + count, [&](int l, int r) {
        return centroids[static_cast<size_t>(l)][axis] < centroids[static_cast<size_t>(r)][axis];
    });
    for (int i = 0; i < count; ++i) {
        state.sortedCorners[static_cast<size_t>(i)] = corners[static_cast<size_t>(order[i])];
        state.sortedCentroids[static_cast<size_t>(i)] = centroids[static_cast<size_t>(order[i])];
    }
    std::copy_n(state.sortedCorners.begin(), count, corners.begin() + first);
    std::copy_n(state.sortedCentroids.begin(), count, centroids.begin() + first);
    Build(first, half, state);
    const int right = Build(first + half, count - half, state);
    nodes[static_cast<size_t>(self)].first = right;
    nodes[static_cast<size_t>(self)].count = 0;
    return self;
}

std::optional<MeshTriangleIndex::Hit> MeshTriangleIndex::Raycast(Vector3 origin, Vector3 direction,
                                                                 float maxDistance) const {
    if (nodes.empty() || !(maxDistance >= 0)) return std::nullopt;
    const Vector3 inverse{1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z};
    std::optional<Hit> best;
    float reach = maxDistance;
    struct Pending {
        int node;
        float entry;
    };
    Pending stack[64];
    int depth = 0;
    stack[depth++] = {0, 0};
    while (depth > 0) {
        const Pending pending = stack[--depth];
        // Equal distances still matter: a lower triangle wins the tie.
        if (pending.entry > reach) continue;
        const Node& node = nodes[static_cast<size_t>(pending.node)];
        if (node.count == 0) {
            const int left = pending.node + 1;
            const int right = node.first;
            const Node& l = nodes[static_cast<size_t>(left)];
            const Node& r = nodes[static_cast<size_t>(right)];
            const auto enterLeft = Enter(l.low, l.high, origin, inverse, direction, reach);
            const auto enterRight = Enter(r.low, r.high, origin, inverse, direction, reach);
            // The nearer child goes on top, so it is searched first.
            if (enterLeft && enterRight) {
                const bool leftFirst = *enterLeft <= *enterRight;
                stack[depth++] = leftFirst ? Pending{right, *enterRight} : Pending{left, *enterLeft};
                stack[depth++] = leftFirst ? Pending{left, *enterLeft} : Pending{right, *enterRight};
            } else if (enterLeft) {
                stack[depth++] = {left, *enterLeft};
            } else if (enterRight) {
                stack[depth++] = {right, *enterRight};
            }
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i) {
            const Corners& t = corners[static_cast<size_t>(i)];
            const auto distance = raytest::FrontOfTriangle(origin, direction, t.a, t.b, t.c, reach);
            if (!distance) continue;
            if (best && (*distance > best->distance ||
                         (*distance == best->distance && t.triangle > best->triangle))) {
                continue;
            }
            best = Hit{*distance, t.triangle, t.a, t.b, t.c};
            reach = *distance;
        }
    }
    return best;
}

}  // namespace engine
