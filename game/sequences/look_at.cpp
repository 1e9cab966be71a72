/*
 * Aims its transform at the stored point; with no point, the rotation stays unchanged.
 */
#include "game/sequences/look_at.h"

void LookAt::FrameUpdate() {
    if (const engine::Transform* target = point.Get()) transform().LookAt(*target);
}

void LookAt::SetPoint(engine::Transform& target) {
    point = target;
    transform().LookAt(target);
}
