/*
 * Runs a timed random shake as a named routine. StartShake decides whether a request takes over,
 * works out where on the envelope to begin and restarts the routine; ShakeObject then advances
 * percentage and draws a new offset each frame.
 */
#include "game/fx/shake/shake.h"

#include <algorithm>

#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "engine/math/random.h"

namespace {
constexpr const char* kShakeRoutine = "ShakeObject";
}

void Shake::OnConstruct() {
    if (!shakedObject) shakedObject = &transform();
}

void Shake::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add(kShakeRoutine, &Shake::ShakeObject);
}

void Shake::StartShake(float time, engine::Vector3 amount) {
    // The bar is the current offset times the envelope: an offset of 0.2 at envelope 0.5 ignores
    // requests up to 0.1.
    if (isShaking && amount.magnitude() <= newPos.magnitude() * diminishingControl) return;
    shakeAmount = amount;
    isShaking = false;
    shakeTime = time;
    startAmount = newPos * diminishingControl;
    const float amplitude = shakeAmount.magnitude();
    // A carried-over amount of 0.05 against a new amplitude of 0.2 starts at 0.25; the clamp keeps
    // the start within 0..1, and a zero amplitude avoids the division.
    percentage = amplitude > 0 ? std::clamp(startAmount.magnitude() / amplitude, 0.0f, 1.0f) : 0.0f;
    isShaking = true;
    // Without the stop, two routines would both advance percentage.
    StopRoutine(kShakeRoutine);
    StartRoutine(kShakeRoutine);
}

engine::Routine Shake::ShakeObject() {
    while (percentage < 1) {
        // A shake of no length ends at once instead of dividing by zero.
        percentage = shakeTime > 0 ? percentage + engine::Time::deltaTime() / shakeTime : 1.0f;
        ApplyShakePositionTargets(engine::Vector3::zero(), shakeAmount);
        co_await engine::NextFrame{};
    }
    // The last step can overshoot 1. Pinning it makes the envelope 0, so the object ends exactly
    // on the base position.
    percentage = 1;
    ApplyShakePositionTargets(engine::Vector3::zero(), shakeAmount);
    isShaking = false;
}

void Shake::ApplyShakePositionTargets(engine::Vector3 from, engine::Vector3 to) {
    engine::Transform* shaken = shakedObject.Get();
    if (shaken == nullptr) return;
    shaken->SetLocalPosition(from);
    // A triangle: 0.25 and 0.75 both give 0.5, and 0.5 gives the peak of 1.
    diminishingControl = percentage < 0.5f ? 2 * percentage : 2 - 2 * percentage;
    const float d = diminishingControl;
    newPos = {engine::Random::Range(-d * to.x, d * to.x), engine::Random::Range(-d * to.y, d * to.y),
              engine::Random::Range(-d * to.z, d * to.z)};
    shaken->SetLocalPosition(shaken->localPosition() + newPos);
}
