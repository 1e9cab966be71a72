#pragma once
// The base of the 2D colliders: shapes in the x, y plane of the world, placed
// by the object's transform (its position, its rotation about z and its x
// and y scale; a shear from a rotated parent's non-uniform scale is dropped).
// A collider takes part in casts and contacts while it is enabled, on an
// object active in the hierarchy, and not waiting for destruction.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/physics/shape_2d.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:  // engine callbacks: join and leave the physics scene
    void OnActivated() final;
    void OnDeactivated() final;

public:  // queries
    // World box around the shape, at the transform's depth with no depth of
    // its own; a zero box at the origin while the collider takes no part.
    [[nodiscard]] Bounds bounds() const;
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies in the shape (edges included); false while
    // the collider takes no part.
    [[nodiscard]] bool OverlapPoint(Vector2 point) const;
    // Alive, enabled, active in the hierarchy and not waiting for destruction.
    [[nodiscard]] bool TakesPart() const noexcept;
    [[nodiscard]] float Bounciness() const noexcept {
        return sharedMaterial ? sharedMaterial->bounciness : 0.0f;
    }

public:  // settings
    bool isTrigger = false;
    Vector2 offset;  // local
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;

protected:
    // The local point (x, y, 0) in the world.
    [[nodiscard]] Vector3 WorldPoint(Vector2 local) const;

private:  // the shape in world space, for the physics module
    friend class Physics2D;
    friend class PhysicsScene;
    [[nodiscard]] virtual Shape2D WorldShape() const = 0;

    unsigned activationSerial = 0;  // see Collider
    // The body up the parents, found again only after the world's components
    // or parents changed (each physics step asks for every collider's).
    mutable std::uint64_t bodyFoundAt = 0;
    mutable Rigidbody2D* body = nullptr;
};

}  // namespace engine
