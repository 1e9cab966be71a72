/*
 * Swings a pivot along a sine wave around its rest angle while the component is active. Activation
 * records the rest angle, subscribes to the page-wide events and starts Mover; deactivation undoes
 * the subscriptions and puts the pivot back. Mover and RotateToZero share one routine handle, and
 * whoever starts or resets a movement stops the old one first, so that two loops never write the
 * pivot together.
 */
#include "game/menus/gun_selection_rotation.h"

#include <cmath>

#include "engine/core/time.h"
#include "game/core/static_reset.h"

static const StaticReset kReset{"GunSelectionRotation", &GunSelectionRotation::ResetForTesting};

namespace {
constexpr float kResetSeconds = 0.3f;
}

void GunSelectionRotation::TakeRestAngle() {
    // Taken once only: a second reading during a swing would make the swung angle the new centre.
    if (hasRestAngle) return;
    if (const engine::GameObject* pivot = RotationPivot.Get())
        initRotation = pivot->transform().eulerAngles();
    hasRestAngle = true;
}

void GunSelectionRotation::OnFirstFrame() {
    TakeRestAngle();
}

void GunSelectionRotation::OnActivated() {
    TakeRestAngle();
    RotationOn.Add(*this, &GunSelectionRotation::On);
    RotationOff.Add(*this, &GunSelectionRotation::Off);
    StartRotation();
}

void GunSelectionRotation::OnDeactivated() {
    RotationOn.Remove(*this, &GunSelectionRotation::On);
    RotationOff.Remove(*this, &GunSelectionRotation::Off);
    SetPivotAngles(initRotation);
    val = 0;
    if (routine) StopRoutine(routine);
    routine = {};
}

void GunSelectionRotation::StartRotation() {
    if (routine) StopRoutine(routine);
    routine = {};
    if (!enableRotation) return;
    // Equal times make the elapsed time 0, and sin(0) is 0, so the swing begins exactly at rest.
    startTime = time = static_cast<float>(engine::Time::time());
    SetPivotAngles(initRotation);
    val = 0;
    routine = StartRoutine(Mover());
}

engine::Routine GunSelectionRotation::Mover() {
    for (;;) {
        if (rotate) time += engine::Time::deltaTime();
        elapsedTime = time - startTime;
        val = std::sin(elapsedTime * speed);
        SetPivotAngles({0, initRotation.y + val * amplitude, 0});
        co_await engine::NextFrame{};
    }
}

engine::Routine GunSelectionRotation::ResetRotation() {
    if (routine) StopRoutine(routine);
    routine = StartRoutine(RotateToZero());
    const engine::Routine started = routine;
    engine::WaitUntil finished([started] { return started.IsDone(); });
    co_await finished;
}

engine::Routine GunSelectionRotation::RotateToZero() {
    const engine::GameObject* pivot = RotationPivot.Get();
    if (pivot == nullptr) co_return;
    engine::Vector3 start = pivot->transform().eulerAngles();
    // Angles above 180 become negative so the turn takes the short way: with rest at 0, 350
    // becomes -10 and moves 10 degrees, not 350.
    if (start.y > 180) start.y -= 360;
    for (float t = 0; t < 1; t += engine::Time::deltaTime() / kResetSeconds) {
        SetPivotAngles(start + (initRotation - start) * t);
        co_await engine::NextFrame{};
    }
}

void GunSelectionRotation::FastResetRotation() {
    if (routine) StopRoutine(routine);
    routine = {};
    SetPivotAngles(initRotation);
}

void GunSelectionRotation::SetPivotAngles(engine::Vector3 degrees) {
    if (engine::GameObject* pivot = RotationPivot.Get()) pivot->transform().SetEulerAngles(degrees);
}
