/*
 * Rotates a transform each frame by speed times frame time: 90 degrees per second over 0.5 seconds
 * turns 45.
 */
#include "game/loading/bundles/spinner.h"

#include "engine/core/time.h"

namespace Vexmo::AssetBundles::Example {

void Spinner::OnFirstFrame() {
    if (!tf) tf = transform();
}

void Spinner::FrameUpdate() {
    if (engine::Transform* turned = tf.Get()) turned->Rotate(rot * engine::Time::deltaTime());
}

}  // namespace Vexmo::AssetBundles::Example
