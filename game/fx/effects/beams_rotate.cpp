/*
 * Adds the step to the current rotation, so the turns accumulate.
 */
#include "game/fx/effects/beams_rotate.h"

void BeamsRotate::FrameUpdate() {
    if (engine::Transform* own = tr.Get()) own->Rotate(axis);
}
