/*
 * Casts rays at the triangles of a mesh, through a tree when one is current and by a plain scan
 * otherwise. IntersectRay moves the ray into local space, drops it if MayReach finds the mesh's
 * box out of range, and then lets CurrentIndex choose the path. The const queries update the
 * cached index and the seen versions, so one collider must not be queried from several threads at
 * once.
 */
#include "engine/physics/mesh_collider.h"

#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {

const MeshTriangleIndex* MeshCollider::CurrentIndex() const {
    // Callers check sharedMesh first; it is dereferenced here without a test.
    const Mesh& mesh = *sharedMesh;
    if (index && index->Matches(mesh)) return index.get();
    // Has to be worked out before the seen fields are overwritten, or each query would find the
    // mesh unchanged and index it at once.
    const bool unchanged =
        seenMesh == mesh.id() && seenTopology == mesh.topologyVersion() && seenSkin == mesh.skinVersion();
    seenMesh = mesh.id();
    seenTopology = mesh.topologyVersion();
    seenSkin = mesh.skinVersion();
    if (!unchanged) return nullptr;
    index = std::make_unique<MeshTriangleIndex>(mesh);
    return index.get();
}

void MeshCollider::BuildIndex() {
    if (!sharedMesh) return;
    const Mesh& mesh = *sharedMesh;
    if (!index || !index->Matches(mesh)) index = std::make_unique<MeshTriangleIndex>(mesh);
    // Recorded as seen as well, so the state matches what a query would have left.
    seenMesh = mesh.id();
    seenTopology = mesh.topologyVersion();
    seenSkin = mesh.skinVersion();
}

Bounds MeshCollider::ShapeBounds() const {
    // Without a mesh the box shrinks to a point at the object's position.
    if (!sharedMesh) return Bounds{transform().position(), Vector3::zero()};
    const Bounds& local = sharedMesh->bounds();
    return LocalSpace(transform()).BoxToWorld(local.center, local.extents);
}

namespace {

// Whether the ray's line passes through the local box within the cast's
// range, from inside or outside; the cheap test before the triangles.
bool MayReach(const Bounds& box, Vector3 origin, Vector3 direction, float maxDistance) {
    // The range of the ray still inside all slabs so far. Starting at 0 rejects boxes behind the
    // origin. For a slab from -1 to 1, origin -5 and direction 1 it becomes 4..6; a maxDistance of
    // 3 leaves 4..3, which is empty.
    float entry = 0;
    float exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = box.center[axis] - box.extents[axis];
        const float high = box.center[axis] + box.extents[axis];
        // Parallel to this slab, the ray never crosses its planes and the division would blow up,
        // so the origin must already lie between them.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low || origin[axis] > high) return false;
            continue;
        }
        float near = (low - origin[axis]) / direction[axis];
        float far = (high - origin[axis]) / direction[axis];
        // A negative direction meets the high plane first.
        if (near > far) std::swap(near, far);
        entry = Mathf::Max(entry, near);
        exit = Mathf::Min(exit, far);
        if (entry > exit) return false;
    }
    return true;
}

}  // namespace

std::optional<raytest::ShapeHit> MeshCollider::IntersectRay(Vector3 origin, Vector3 direction,
                                                            float maxDistance) const {
    if (!sharedMesh) return std::nullopt;
    const LocalSpace space(transform());
    const Vector3 localOrigin = space.PointToLocal(origin);
    // Keeps its local length: under a scale of 2 a unit direction becomes 0.5 long, so a hit at
    // parameter 4 is still 4 world units away and maxDistance needs no conversion.
    const Vector3 localDirection = space.DirectionToLocal(direction);
    if (!MayReach(sharedMesh->bounds(), localOrigin, localDirection, maxDistance)) return std::nullopt;

    if (const MeshTriangleIndex* tree = CurrentIndex()) {
        const auto hit = tree->Raycast(localOrigin, localDirection, maxDistance);
        if (!hit) return std::nullopt;
        return raytest::ShapeHit{hit->distance,
                                 space.NormalToWorld(Vector3::Cross(hit->b - hit->a, hit->c - hit->a))};
    }
    const auto& vertices = sharedMesh->vertices();
    const auto& triangles = sharedMesh->triangles();
    std::optional<raytest::ShapeHit> best;
    float reach = maxDistance;
    // A trailing group of fewer than three indices is skipped.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector3 a = vertices[static_cast<size_t>(triangles[t])];
        const Vector3 b = vertices[static_cast<size_t>(triangles[t + 1])];
        const Vector3 c = vertices[static_cast<size_t>(triangles[t + 2])];
        // Facing is decided in local space: the side a face shows keeps
        // facing out under a mirroring scale, as a renderer keeps it visible.
        const auto distance = raytest::FrontOfTriangle(localOrigin, localDirection, a, b, c, reach);
        // On equal distances the earlier triangle stays the hit.
        if (!distance || (best && *distance >= best->distance)) continue;
        best = raytest::ShapeHit{*distance, space.NormalToWorld(Vector3::Cross(b - a, c - a))};
        // Later triangles are tested only up to the best hit so far.
        reach = *distance;
    }
    return best;
}

}  // namespace engine
