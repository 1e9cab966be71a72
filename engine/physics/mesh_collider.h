#pragma once
// The exact triangles of a mesh, in the object's space. One-sided: a ray hits
// a triangle only from its front, the side its clockwise winding faces in the
// mesh's own space (a mirroring scale keeps that side in front, as a renderer
// keeps it visible). So a ray from inside a closed mesh hits nothing, as with
// the solid primitives. For contacts the mesh is its surface: a shape wholly
// inside a closed mesh does not touch it. `convex` is kept for content and
// ignored: the triangles are always used as they are. The mesh's bounds() must
// hold its vertices (SetVertices and bakes keep them so): casts that miss the
// box skip the triangles. Casts and contact tests go through a tree of the
// triangles (MeshTriangleIndex), built the second time the mesh is queried
// unchanged: a mesh rewritten every step (a bake) is scanned plainly instead
// of re-indexed each time. Answers are the same either way.

#include <cstdint>
#include <memory>

#include "engine/physics/collider.h"

namespace engine {

class Mesh;
class MeshTriangleIndex;

class MeshCollider final : public Collider {
public:  // the triangles of the shared mesh in the world, for contact tests
    // Calls f(a, b, c) for triangles whose world box meets `region`, every
    // triangle that meets the region among them; f returns true to stop.
    // (The tree may pass over a triangle whose box meets the region while the
    // triangle itself does not, so f must be an exact test.)
    template <class F>
    bool AnyWorldTriangle(const Bounds& region, F&& f) const;

public:  // commands
    // Builds the tree of the shared mesh now, for a mesh that stays as it is
    // (a terrain), so that the first casts do not pay for it mid-game.
    void BuildIndex();

public:  // settings
    std::shared_ptr<Mesh> sharedMesh;
    bool convex = false;

private:
    [[nodiscard]] Bounds ShapeBounds() const override;
    [[nodiscard]] std::optional<raytest::ShapeHit> IntersectRay(Vector3 origin, Vector3 direction,
                                                                float maxDistance) const override;
    [[nodiscard]] std::optional<ConvexShape> WorldConvex() const override { return std::nullopt; }
    // The index of the shared mesh as it is now, or none while the mesh is
    // new or changed since the last query.
    [[nodiscard]] const MeshTriangleIndex* CurrentIndex() const;

    mutable std::unique_ptr<MeshTriangleIndex> index;
    mutable std::uint64_t seenMesh = 0;  // the mesh state of the last query: id, topology, skin
    mutable std::uint64_t seenTopology = 0;
    mutable std::uint64_t seenSkin = 0;
};

}  // namespace engine

#include "engine/physics/local_space.h"
#include "engine/physics/mesh_triangle_index.h"
#include "engine/render/mesh.h"

namespace engine {

template <class F>
bool MeshCollider::AnyWorldTriangle(const Bounds& region, F&& f) const {
    if (!sharedMesh) return false;
    const LocalSpace space(transform());
    const auto offer = [&](Vector3 a, Vector3 b, Vector3 c) {
        a = space.PointToWorld(a);
        b = space.PointToWorld(b);
        c = space.PointToWorld(c);
        Bounds box;
        box.SetMinMax(Vector3::Min(a, Vector3::Min(b, c)), Vector3::Max(a, Vector3::Max(b, c)));
        return box.Intersects(region) && f(a, b, c);
    };
    if (const MeshTriangleIndex* tree = CurrentIndex())
        return tree->AnyNear(space.WorldBoxToLocal(region), offer);
    const auto& vertices = sharedMesh->vertices();
    const auto& triangles = sharedMesh->triangles();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        if (offer(vertices[static_cast<size_t>(triangles[t])],
                  vertices[static_cast<size_t>(triangles[t + 1])],
                  vertices[static_cast<size_t>(triangles[t + 2])])) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
