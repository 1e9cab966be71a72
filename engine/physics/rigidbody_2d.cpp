/*
 * Integrates the motion of a 2D body and ties its place in the physics scene to activation.
 * Between steps, forces gather in pendingAcceleration while impulses go straight into velocity;
 * Step then turns both into movement, which MoveBy writes to the transform.
 */
#include "engine/physics/rigidbody_2d.h"

#include <stdexcept>

#include "engine/core/transform.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_scene.h"

namespace engine {

void Rigidbody2D::OnActivated() {
    PhysicsScene::Ensure().Add(*this);
}

void Rigidbody2D::OnDeactivated() {
    // Find may give null, and then there is no scene to leave; activation uses Ensure instead.
    if (PhysicsScene* scene = PhysicsScene::Find()) scene->Remove(*this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (bodyType == RigidbodyType2D::Static) return;
    if (mode == ForceMode2D::Impulse) {
        velocity += force / bodyMass;
    } else {
        pendingAcceleration += force / bodyMass;
    }
}

void Rigidbody2D::SetMass(float value) {
    // Written as a negation so that NaN is refused too.
    if (!(value > 0)) throw std::invalid_argument("A rigidbody's mass must be positive");
    bodyMass = value;
}

void Rigidbody2D::SetIsKinematic(bool value) noexcept {
    bodyType = value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
}

float Rigidbody2D::InverseMass() const noexcept {
    return bodyType == RigidbodyType2D::Dynamic ? 1.0f / bodyMass : 0.0f;
}

void Rigidbody2D::Step(float deltaSeconds) {
    if (bodyType == RigidbodyType2D::Dynamic) {
        velocity += (Physics2D::gravity() * gravityScale + pendingAcceleration) * deltaSeconds;
        // Dividing keeps the factor between 0 and 1 for any drag of zero or more: drag 2 over 0.5
        // s halves the velocity and cannot reverse it.
        velocity *= 1.0f / (1.0f + drag * deltaSeconds);
    }
    // Cleared for every body type, so a force given to a kinematic body does not act later if it
    // turns dynamic.
    pendingAcceleration = Vector2::zero();
    if (bodyType == RigidbodyType2D::Static) {
        velocity = Vector2::zero();
        return;
    }
    MoveBy(velocity * deltaSeconds);
}

void Rigidbody2D::MoveBy(Vector2 offset) {
    Transform& own = transform();
    const Vector3 position = own.position();
    own.SetPosition(Vector3{position.x + offset.x, position.y + offset.y, position.z});
}

}  // namespace engine
