#pragma once
// A capsule moved by its owner's code rather than by a rigidbody: Move
// shifts the object and `velocity()` reports the speed of the last move.
// Moves are not blocked or slid along other colliders; the controller is a
// capsule collider for casts and contacts like any other.

#include "engine/physics/capsule_collider.h"

namespace engine {

class CharacterController final : public CapsuleCollider {
public:  // commands
    // Moves the object by `motion` (world units) now.
    void Move(Vector3 motion);

public:  // queries
    // The last move over the frame time it was made in; zero before any move
    // or for a move in a frame of no time.
    [[nodiscard]] Vector3 velocity() const noexcept { return lastVelocity; }

private:
    Vector3 lastVelocity;
};

}  // namespace engine
