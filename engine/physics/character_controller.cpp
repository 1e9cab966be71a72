/*
 * Shifts the object directly and derives its velocity from the frame time.
 */
#include "engine/physics/character_controller.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

void CharacterController::Move(Vector3 motion) {
    Transform& own = transform();
    own.SetPosition(own.position() + motion);
    const float seconds = Time::deltaTime();
    // Several moves in one frame overwrite this value, not add up.
    lastVelocity = seconds > 0 ? motion / seconds : Vector3::zero();
}

}  // namespace engine
