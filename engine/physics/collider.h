#pragma once
// The base of the 3D colliders. A collider takes part in casts and contacts
// while it is enabled, on an object active in the hierarchy, and not waiting
// for destruction; its shape follows the object's transform at every query.
// Settings are plain fields, read at every query.

#include <optional>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/physics/convex_shape.h"
#include "engine/physics/ray_shapes.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:  // engine callbacks: join and leave the physics scene
    void OnActivated() final;
    void OnDeactivated() final;

public:  // queries
    // World-space box around the shape; a zero box at the origin while the
    // collider takes no part (disabled, inactive), as engines report it.
    [[nodiscard]] Bounds bounds() const;
    // The rigidbody on this object or the nearest one above it; none when static.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    // This collider alone, whatever its layer or trigger setting. `hit` is
    // reset to an empty record on a miss. A collider taking no part is never hit.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // Alive, enabled, active in the hierarchy and not waiting for destruction.
    [[nodiscard]] bool TakesPart() const noexcept;

public:  // settings
    bool isTrigger = false;

private:  // the shape in world space, for the physics module
    friend class Physics;
    friend class PhysicsScene;
    [[nodiscard]] virtual Bounds ShapeBounds() const = 0;
    // `direction` is unit length, so the distance is in world units.
    [[nodiscard]] virtual std::optional<raytest::ShapeHit> IntersectRay(Vector3 origin, Vector3 direction,
                                                                        float maxDistance) const = 0;
    // None for shapes that are not convex (meshes).
    [[nodiscard]] virtual std::optional<ConvexShape> WorldConvex() const = 0;

    // Bumped at every activation, so that a contact that was interrupted by a
    // deactivation is a new contact afterwards.
    unsigned activationSerial = 0;
};

}  // namespace engine
