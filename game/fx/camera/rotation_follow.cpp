/*
 * Handles each chosen axis on its own, reading the target's angles afresh for each write, and
 * skips the frame when either transform is gone.
 */
#include "game/fx/camera/rotation_follow.h"

#include "game/core/transform_extensions.h"

void RotationFollow::FrameUpdate() {
    engine::Transform* followed = target.Get();
    engine::Transform* own = tr.Get();
    if (followed == nullptr || own == nullptr) return;
    if (x) TransformExtensions::SetRotX(*own, followed->eulerAngles().x);
    if (y) TransformExtensions::SetRotY(*own, followed->eulerAngles().y);
    if (z) TransformExtensions::SetRotZ(*own, followed->eulerAngles().z);
}
