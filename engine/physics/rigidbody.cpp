/*
 * Queues and integrates the motion of a 3D body, which is in the physics scene only while active.
 * Between steps, forces add to a pending acceleration or change the velocity at once. Step then
 * applies queued moves, integrates a body that is not kinematic, and clears what was queued.
 */
#include "engine/physics/rigidbody.h"

#include <stdexcept>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"

namespace engine {

void Rigidbody::OnActivated() {
    PhysicsScene::Ensure().Add(*this);
}

// Uses Find rather than Ensure, so that leaving never creates a scene.
void Rigidbody::OnDeactivated() {
    if (PhysicsScene* scene = PhysicsScene::Find()) scene->Remove(*this);
}

// With mass 2, a Force of 10 queues an acceleration of 5, worth 0.1 of velocity over a 0.02 step;
// an Impulse of 10 adds 5 immediately. The mass at the time of the call counts.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration += force / bodyMass;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            velocity += force / bodyMass;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::SetMass(float value) {
    // Written as a negation so that NaN is refused too.
    if (!(value > 0)) throw std::invalid_argument("A rigidbody's mass must be positive");
    bodyMass = value;
}

void Rigidbody::SetFreezeRotation(bool value) noexcept {
    if (value) {
        constraints |= RigidbodyConstraints::FreezeRotation;
    } else {
        constraints &= ~RigidbodyConstraints::FreezeRotation;
    }
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::Step(float deltaSeconds) {
    Transform& own = transform();
    if (pendingPosition) own.SetPosition(*pendingPosition);
    if (pendingRotation) own.SetRotation(*pendingRotation);
    pendingPosition.reset();
    pendingRotation.reset();
    if (!isKinematic) Integrate(deltaSeconds);
    // Cleared for kinematic bodies as well, or forces queued meanwhile would act once the body
    // became dynamic.
    pendingAcceleration = Vector3::zero();
}

namespace {

// Needs the x, y and z bits to be consecutive: starting from 2 it tests 2, 4 and 8.
Vector3 WithoutFrozen(Vector3 v, int constraints, int firstBit) {
    for (int axis = 0; axis < 3; ++axis) {
        if ((constraints & (firstBit << axis)) != 0) v[axis] = 0;
    }
    return v;
}

}  // namespace

void Rigidbody::Integrate(float deltaSeconds) {
    Transform& own = transform();
    const Vector3 gravity = useGravity ? Physics::gravity() : Vector3::zero();
    velocity += (gravity + pendingAcceleration) * deltaSeconds;
    // Drag as a damping factor that stays stable for any step length.
    velocity *= 1.0f / (1.0f + drag * deltaSeconds);
    // Stored back into the velocity, so gravity cannot build up speed on a frozen axis.
    velocity = WithoutFrozen(velocity, constraints, RigidbodyConstraints::FreezePositionX);
    own.SetPosition(own.position() + velocity * deltaSeconds);

    angularVelocity *= 1.0f / (1.0f + angularDrag * deltaSeconds);
    angularVelocity = WithoutFrozen(angularVelocity, constraints, RigidbodyConstraints::FreezeRotationX);
    const float radians = angularVelocity.magnitude() * deltaSeconds;
    if (radians > 0) {
        // Multiplying on the left turns the body about world axes.
        own.SetRotation(Quaternion::AngleAxis(radians * Mathf::Rad2Deg, angularVelocity) * own.rotation());
    }
}

}  // namespace engine
