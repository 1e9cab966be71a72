#pragma once
// The exact triangles of a mesh, in the object's space. One-sided: a ray hits
// a triangle only from its front, the side its clockwise winding faces in the
// mesh's own space (a mirroring scale keeps that side in front, as a renderer
// keeps it visible). So a ray from inside a closed mesh hits nothing, as with
// the solid primitives. For contacts the mesh is its surface: a shape wholly
// inside a closed mesh does not touch it. `convex` is kept for content and
// ignored: the triangles are always used as they are. The mesh's bounds() must
// hold its vertices (SetVertices and bakes keep them so): casts that miss the
// box skip the triangles.

#include <memory>

#include "engine/physics/collider.h"

namespace engine {

class Mesh;

class MeshCollider final : public Collider {
public:  // the triangles of the shared mesh in the world, for contact tests
    // Calls f(a, b, c) for each triangle whose world box meets `region`;
    // f returns true to stop.
    template <class F>
    bool AnyWorldTriangle(const Bounds& region, F&& f) const;

public:  // settings
    std::shared_ptr<Mesh> sharedMesh;
    bool convex = false;

private:
    [[nodiscard]] Bounds ShapeBounds() const override;
    [[nodiscard]] std::optional<raytest::ShapeHit> IntersectRay(Vector3 origin, Vector3 direction,
                                                                float maxDistance) const override;
    [[nodiscard]] std::optional<ConvexShape> WorldConvex() const override { return std::nullopt; }
};

}  // namespace engine

#include "engine/physics/local_space.h"
#include "engine/render/mesh.h"

namespace engine {

template <class F>
bool MeshCollider::AnyWorldTriangle(const Bounds& region, F&& f) const {
    if (!sharedMesh) return false;
    const LocalSpace space(transform());
    const auto& vertices = sharedMesh->vertices();
    const auto& triangles = sharedMesh->triangles();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector3 a = space.PointToWorld(vertices[static_cast<size_t>(triangles[t])]);
        const Vector3 b = space.PointToWorld(vertices[static_cast<size_t>(triangles[t + 1])]);
        const Vector3 c = space.PointToWorld(vertices[static_cast<size_t>(triangles[t + 2])]);
        Bounds box;
        box.SetMinMax(Vector3::Min(a, Vector3::Min(b, c)), Vector3::Max(a, Vector3::Max(b, c)));
        if (box.Intersects(region) && f(a, b, c)) return true;
    }
    return false;
}

}  // namespace engine
