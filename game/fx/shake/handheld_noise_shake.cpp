/*
 * Shakes an object by writing its rest pose plus fresh noise on each step. Because the sum starts
 * from the stored pose, not the current one, offsets never build up. OnFirstFrame must capture
 * that pose before the first ShakeStep, or the noise is added to default values.
 */
#include "game/fx/shake/handheld_noise_shake.h"

#include "engine/core/method_table.h"
#include "engine/core/transform.h"
#include "engine/graphics/smooth_noise.h"

namespace {

engine::Vector3 Scaled(engine::Vector3 noise, engine::Vector3 range) {
    return {noise.x * range.x, noise.y * range.y, noise.z * range.z};
}

}  // namespace

void HandheldNoiseShake::OnFirstFrame() {
    position = transform().localPosition();
    initialRotation = rotationQuat = transform().localRotation();
}

void HandheldNoiseShake::ShakeStep() {
    engine::Transform& own = transform();
    if (type == NoiseType::Position || type == NoiseType::Dual) {
        own.SetLocalPosition(position +
                             Scaled(engine::SmoothNoise::Vector(positionShakeSpeed), positionShakeRange));
    }
    if (type == NoiseType::Rotation || type == NoiseType::Dual) {
        // Noise is added per axis as Euler angles: a noise value of 0.5 with a range of 4 turns
        // that axis by 2 degrees.
        const engine::Vector3 angles =
            initialRotation.eulerAngles() +
            Scaled(engine::SmoothNoise::Vector(rotationShakeSpeed), rotationShakeRange);
        rotationQuat = engine::Quaternion::Euler(angles);
        own.SetLocalRotation(rotationQuat);
    }
}

void ShakeCamera::DeclareMethods(engine::MethodTable& table) const {
    // Registers the inherited methods too, so they stay callable by name.
    HandheldNoiseShake::DeclareMethods(table);
    table.Add("Moved", &ShakeCamera::Moved);
}
