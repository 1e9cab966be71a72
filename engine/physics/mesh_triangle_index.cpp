/*
 * Builds a balanced tree of padded boxes over a mesh's triangles and answers ray casts from it.
 * Make gathers corners and centroids, Build splits them recursively into a flat node array, and
 * Raycast descends that array nearest box first, shrinking its reach with each hit it accepts. A
 * finished tree is read only and held by shared pointer, so several indexes can use one. Large
 * trees also go into a process-wide list under a mutex, where Find looks for a match before Make
 * builds again.
 */
#include "engine/physics/mesh_triangle_index.h"

#include <algorithm>
#include <atomic>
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

// Ranges of this many triangles or fewer stay whole as a leaf; five are split into two and three.
constexpr int kLeafSize = 4;
// Trees of meshes this large are kept for the process: the shipped maps'
// ground is loaded again with every mission, and its tree is the same each
// time. One for each shipped map and a few more are kept, the one served
// longest ago dropped first.
constexpr size_t kKeptMinTriangles = 1024;
constexpr size_t kKeptTrees = 8;

// Compares bits rather than values: 0 and -0 count as different, while a NaN equals the same NaN.
// A kept tree is therefore reused only for corners that would rebuild it exactly.
bool SameBits(Vector3 a, Vector3 b) noexcept {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

// Node boxes grow by a little more than the rounding of the triangle tests,
// so that pruning never drops a triangle the plain scan would hit.
void Pad(Vector3& low, Vector3& high) {
    const Vector3 size = high - low;
    // The first term follows the box size, but never drops below 1e-5, so a flat box still gets
    // some thickness. The second follows the distance from the origin, where floats are coarser. A
    // box from (0, 0, 0) to (10, 2, 4) grows by 1e-5 * 10 + 1e-6 * 10 = 0.00011 on each side.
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
    // Starting at 0 makes a box around the origin report entry 0, and a box wholly behind the ray
    // fails because its exit is negative.
    float entry = 0;
    float exit = reach;
    for (int axis = 0; axis < 3; ++axis) {
        // Along an axis the ray hardly moves on, the inverse is huge or infinite, and 0 times
        // infinity would be NaN. The origin must then already lie between the two planes.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
            continue;
        }
        float near = (low[axis] - origin[axis]) * inverse[axis];
        float far = (high[axis] - origin[axis]) * inverse[axis];
        // A negative direction meets the high plane first. For planes 2 and 4, origin 10 and
        // direction -2, near is 4 and far is 3, so they are swapped to 3..4.
        if (near > far) std::swap(near, far);
        entry = Mathf::Max(entry, near);
        exit = Mathf::Min(exit, far);
        if (entry > exit) return std::nullopt;
    }
    return entry;
}

// Only a running count; no other data is published through it, so relaxed ordering is enough.
std::atomic<std::uint64_t> treesBuilt{0};

}  // namespace

// The kept trees, the most recently served last.
struct MeshTriangleIndex::Kept {
    // Held for each search, reordering, insertion or removal in the list, but not while a tree is
    // built or queried.
    std::mutex guard;
    std::deque<std::shared_ptr<const Tree>> trees;
};

// Never destroyed: a worker keeping a tree ahead may still run while the process exits.
MeshTriangleIndex::Kept& MeshTriangleIndex::KeptTrees() {
    static Kept& kept = *new Kept;
    return kept;
}

std::uint64_t MeshTriangleIndex::TreesBuilt() noexcept {
    return treesBuilt.load(std::memory_order_relaxed);
}

// A kept tree serves when every one of its triangles has, bit for bit, the
// corners these arrays have at that triangle (its triangles are all of them).
std::shared_ptr<const MeshTriangleIndex::Tree> MeshTriangleIndex::Find(const std::vector<Vector3>& vertices,
                                                                       const std::vector<int>& triangles) {
    // The division ignores one or two leftover indices, just as the loop in Make does, so the
    // counts agree.
    const size_t triangleCount = triangles.size() / 3;
    const auto fits = [&](const std::shared_ptr<const Tree>& tree) {
        // The equal count comes first because it keeps the index reads below within the triangles
        // array. Corners lie in tree order, so each is compared at its own recorded position, not
        // at its place in the list.
        return tree->corners.size() == triangleCount &&
               std::all_of(tree->corners.begin(), tree->corners.end(), [&](const Corners& t) {
                   const auto at = static_cast<size_t>(t.triangle);
                   return SameBits(vertices[static_cast<size_t>(triangles[at])], t.a) &&
                          SameBits(vertices[static_cast<size_t>(triangles[at + 1])], t.b) &&
                          SameBits(vertices[static_cast<size_t>(triangles[at + 2])], t.c);
               });
    };
    Kept& kept = KeptTrees();
    const std::scoped_lock lock(kept.guard);
    const auto found = std::find_if(kept.trees.begin(), kept.trees.end(), fits);
    if (found == kept.trees.end()) return nullptr;
    // The pointer is copied before the erase, which destroys the list's own entry. Putting it back
    // at the end marks it as served last.
    std::shared_ptr<const Tree> tree = *found;
    kept.trees.erase(found);
    kept.trees.push_back(tree);
    return tree;
}

// Returns a kept tree if the corners match, otherwise builds one. The lock is released between the
// search and the later insertion, so a long build does not hold up other threads. Each index must
// be a valid position in the vertices.
std::shared_ptr<const MeshTriangleIndex::Tree> MeshTriangleIndex::Make(const std::vector<Vector3>& vertices,
                                                                       const std::vector<int>& triangles) {
    const size_t triangleCount = triangles.size() / 3;
    const bool keep = triangleCount >= kKeptMinTriangles;
    if (keep) {
        if (std::shared_ptr<const Tree> found = Find(vertices, triangles)) return found;
    }
    auto tree = std::make_shared<Tree>();
    std::vector<Corners>& corners = tree->corners;
    corners.reserve(triangleCount);
    BuildState state;
    std::vector<Vector3>& centroids = state.centroids;
    centroids.reserve(triangleCount);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector3 a = vertices[static_cast<size_t>(triangles[t])];
        const Vector3 b = vertices[static_cast<size_t>(triangles[t + 1])];
        const Vector3 c = vertices[static_cast<size_t>(triangles[t + 2])];
        // The recorded number is the position of the triangle's first index, so the third triangle
        // is stored as 6.
        corners.push_back({a, b, c, static_cast<int>(t)});
        centroids.push_back((a + b + c) / 3.0f);
    }
    // Without triangles the tree has no nodes, which the queries test before they read the root.
    // It is not counted as built.
    if (corners.empty()) return tree;
    // An estimate, not a limit: 20 triangles reserve 12 nodes but end in 8 leaves and 15 nodes, so
    // the vector may still grow during Build.
    tree->nodes.reserve(2 * corners.size() / kLeafSize + 2);
    state.order.resize(corners.size());
    state.sortedCorners.resize(corners.size());
    state.sortedCentroids.resize(corners.size());
    Build(*tree, 0, static_cast<int>(corners.size()), state);
    treesBuilt.fetch_add(1, std::memory_order_relaxed);
    if (keep) {
        Kept& kept = KeptTrees();
        const std::scoped_lock lock(kept.guard);
        // The front is the tree served longest ago. Dropping it releases only the list's share; an
        // index that uses the tree keeps it alive.
        if (kept.trees.size() == kKeptTrees) kept.trees.pop_front();
        kept.trees.push_back(tree);
    }
    return tree;
}

MeshTriangleIndex::MeshTriangleIndex(const Mesh& mesh)
    : tree(Make(mesh.vertices(), mesh.triangles())),
      meshId(mesh.id()),
      topology(mesh.topologyVersion()),
      skin(mesh.skinVersion()) {}

void MeshTriangleIndex::KeepAhead(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    // The returned pointer can be dropped because the kept list holds the tree. A smaller one
    // would be built and freed at once, hence the test.
    if (triangles.size() / 3 >= kKeptMinTriangles) static_cast<void>(Make(vertices, triangles));
}

bool MeshTriangleIndex::Matches(const Mesh& mesh) const noexcept {
    return mesh.id() == meshId && mesh.topologyVersion() == topology && mesh.skinVersion() == skin;
}

// Splits at the median of the centroids along the box's longest axis; the
// tree stays balanced, so its depth is about log2(n / leaf size).
int MeshTriangleIndex::Build(Tree& tree, int first, int count, BuildState& state) {
    std::vector<Node>& nodes = tree.nodes;
    std::vector<Corners>& corners = tree.corners;
    const int self = static_cast<int>(nodes.size());
    // The node takes its place before its children are built, which puts the root at 0 and each
    // left child right after its parent.
    nodes.push_back({});
    // Starting from a real corner needs a count of at least 1. Splits happen from five triangles
    // up, so neither half is ever empty.
    Vector3 low = corners[static_cast<size_t>(first)].a;
    Vector3 high = low;
    for (int i = first; i < first + count; ++i) {
        const Corners& t = corners[static_cast<size_t>(i)];
        low = Vector3::Min(low, Vector3::Min(t.a, Vector3::Min(t.b, t.c)));
        high = Vector3::Max(high, Vector3::Max(t.a, Vector3::Max(t.b, t.c)));
    }
    Pad(low, high);
    // Nodes are reached by index each time, since the recursive calls push to the vector and may
    // move its storage, leaving a reference dangling.
    nodes[static_cast<size_t>(self)].low = low;
    nodes[static_cast<size_t>(self)].high = high;
    if (count <= kLeafSize) {
        nodes[static_cast<size_t>(self)].first = first;
        nodes[static_cast<size_t>(self)].count = count;
        return self;
    }
    const Vector3 size = high - low;
    // Ties prefer x, then y: sizes 3, 5, 5 give axis 1.
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    // Sort the triangle range and its centroids together through an order.
    std::vector<Vector3>& centroids = state.centroids;
    const auto order = state.order.begin();
    for (int i = 0; i < count; ++i) order[i] = first + i;
    const int half = count / 2;
    // Only a partition is needed, not a full sort: smaller centroids go before the middle.
    // Splitting by count rather than by position ends the recursion even when the centroids
    // coincide; nine triangles give four and five.
    std::nth_element(order, order + half, order + count, [&](int l, int r) {
        return centroids[static_cast<size_t>(l)][axis] < centroids[static_cast<size_t>(r)][axis];
    });
    // The order holds positions from before the move, so the range is gathered in the scratch
    // buffers first and copied back afterwards. Writing in place would overwrite entries still to
    // be read.
    for (int i = 0; i < count; ++i) {
        state.sortedCorners[static_cast<size_t>(i)] = corners[static_cast<size_t>(order[i])];
        state.sortedCentroids[static_cast<size_t>(i)] = centroids[static_cast<size_t>(order[i])];
    }
    std::copy_n(state.sortedCorners.begin(), count, corners.begin() + first);
    std::copy_n(state.sortedCentroids.begin(), count, centroids.begin() + first);
    // The left half must be built first, to land at self + 1. The right child's index depends on
    // the size of the left subtree, so it is known only from the second call's result.
    Build(tree, first, half, state);
    const int right = Build(tree, first + half, count - half, state);
    nodes[static_cast<size_t>(self)].first = right;
    nodes[static_cast<size_t>(self)].count = 0;
    return self;
}

std::optional<MeshTriangleIndex::Hit> MeshTriangleIndex::Raycast(Vector3 origin, Vector3 direction,
                                                                 float maxDistance) const {
    const std::vector<Node>& nodes = tree->nodes;
    const std::vector<Corners>& corners = tree->corners;
    // Written as a negation so that a NaN distance is refused along with negative ones.
    if (nodes.empty() || !(maxDistance >= 0)) return std::nullopt;
    // A zero component gives infinity here; Enter does not use the inverse on such an axis.
    const Vector3 inverse{1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z};
    std::optional<Hit> best;
    float reach = maxDistance;
    struct Pending {
        int node;
        float entry;
    };
    // Each inner node is popped before at most two children are pushed, so the stack grows by at
    // most one per level. Halving an int count down to four takes fewer than 32 levels, well
    // within 64.
    Pending stack[64];
    int depth = 0;
    stack[depth++] = {0, 0};
    while (depth > 0) {
        // The entry was measured when the node was pushed. A hit found since may have shortened
        // the reach, so it is compared again before the node is opened.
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
            // Tree order is not mesh order, so ties need an explicit choice: if triangle 9 is hit
            // at 2.5 and triangle 3 later at 2.5 too, 3 replaces it.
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
