/*
 * Overwrites the local rotation or position with scaled noise, so nothing else set there lasts.
 */
#include "game/player/look/noise_setter.h"

#include "engine/core/transform.h"

void NoiseSetter::LateFrameUpdate() {
    const MyShake* source = shake.Get();
    if (source == nullptr) return;
    const engine::Vector2 n = source->noise;
    const float m = multiplier;
    if (rot) {
        // Roll is the scaled mean: (0.2, 0.1) times 2 gives 0.4, 0.2 and 0.3.
        transform().SetLocalEulerAngles({n.x * m, n.y * m, m * (n.x + n.y) * 0.5f});
    } else {
        transform().SetLocalPosition(engine::Vector3{n.x, n.y, 0} * m);
    }
}
