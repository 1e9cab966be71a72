/*
 * Ties a 2D collider to the physics scene and answers world-space questions about it. Activation
 * registers the collider and deactivation removes it, while bounds and OverlapPoint check
 * TakesPart first and then work from the WorldShape that the concrete collider supplies.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

void Collider2D::OnActivated() {
    ++activationSerial;
    PhysicsScene::Ensure().Add(*this);
}

void Collider2D::OnDeactivated() {
    // Looks the scene up without creating one: with no scene there is nothing to leave.
    if (PhysicsScene* scene = PhysicsScene::Find()) scene->Remove(*this);
}

bool Collider2D::TakesPart() const noexcept {
    return isActiveAndEnabled() && !gameObject().IsPendingDestroy();
}

Bounds Collider2D::bounds() const {
    if (!TakesPart()) return Bounds{};
    const Shape2D shape = WorldShape();
    const Vector2 extents = shape.BoundsExtents();
    return Bounds{Vector3{shape.center.x, shape.center.y, WorldPoint(offset).z},
                  Vector3{extents.x, extents.y, 0}};
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    const std::uint64_t stamp = World::StructureStamp();
    if (bodyFoundAt != stamp) {
        // Stamped before the search and whatever it finds, so "no body" is remembered too and not
        // searched for again until the structure changes.
        bodyFoundAt = stamp;
        body = GetComponentInParent<Rigidbody2D>();
    }
    return body;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    return TakesPart() && WorldShape().Contains(point);
}

Vector3 Collider2D::WorldPoint(Vector2 local) const {
    return transform().TransformPoint(Vector3{local.x, local.y, 0});
}

}  // namespace engine
