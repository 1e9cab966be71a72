/*
 * Slides a transform along x: MoveMask records the start and the target and raises animate, and
 * FrameUpdate steps tempPos until the target is reached.
 */
#include "game/loading/startup/loader_progress_mask.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void LoaderProgressMask::FrameUpdate() {
    if (!animate || !tr) return;
    // Tested before the step, so a step that overshoots is shown for one frame and then set back
    // to the exact x.
    if (tr->localPosition().x >= desiredPos.x) {
        tr->SetLocalPosition({desiredPos.x, tempPos.y, tempPos.z});
        animate = false;
        return;
    }
    tempPos.x += engine::Time::deltaTime() * speed;
    tr->SetLocalPosition(tempPos);
}

void LoaderProgressMask::MoveMask(engine::Vector3 offset) {
    if (!tr) return;
    desiredPos = tr->localPosition() + offset;
    tempPos = tr->localPosition();
    animate = true;
}
