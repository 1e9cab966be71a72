/*
 * Scales each frame's turn by its duration, so frame rate doesn't change the speed.
 */
#include "game/menus/gun_rotation.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void GunRotation::FrameUpdate() {
    if (!rotateEnabled) return;
    transform().Rotate(engine::Vector3::up(), speed * engine::Time::deltaTime());
}
