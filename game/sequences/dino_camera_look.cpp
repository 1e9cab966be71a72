/*
 * Turns the camera every frame until rotateSpeed, the value shared by FrameUpdate and SlowDown, is
 * exactly zero. A collision starts the braking routine by its table name, and the loader's closed
 * chain ends the object.
 */
#include "game/sequences/dino_camera_look.h"

#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"
#include "game/core/time_smoother.h"
#include "game/loading/startup/base_loader.h"

namespace {
const StaticReset kReset{"DinoCameraLook", &DinoCameraLook::ResetForTesting};
}  // namespace

void DinoCameraLook::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("SlowDown", &DinoCameraLook::SlowDown);
    table.Add("OnCollissionDetected", &DinoCameraLook::OnCollissionDetected);
}

void DinoCameraLook::FrameUpdate() {
    if (rotateSpeed == 0) return;
    const float sense = clockwiseDirection ? 1.0f : -1.0f;
    const float delta = Vexmo::TimeSmoother::Instance()->SmoothDeltaTime();
    transform().Rotate(engine::Vector3::up(), sense * rotateSpeed * delta);
}

void DinoCameraLook::OnRemoved() {
    // The chain holds a handler bound to this object, so it has to come off before the object is
    // gone.
    if (closeArmed) BaseLoader::onClosed.Remove(*this, &DinoCameraLook::DestroyCamera);
    closeArmed = false;
    // A newer camera may already have taken Instance, and its entry must survive.
    if (Instance.Get() == this) Instance = {};
}

void DinoCameraLook::SetLookTarget(engine::Transform& target) {
    if (LookAt* look = lookAt.Get()) look->SetPoint(target);
    // Armed once: a second aim must not destroy the camera twice.
    if (!closeArmed) BaseLoader::onClosed.Add(*this, &DinoCameraLook::DestroyCamera);
    closeArmed = true;
    KillCamStartedEvent.Fire();
}

void DinoCameraLook::DestroyCamera() {
    engine::Destroy(gameObject());
}

void DinoCameraLook::OnCollissionDetected() {
    if (!rotateEnabled) return;
    StartRoutine("SlowDown");
    rotateEnabled = false;
}

engine::Routine DinoCameraLook::SlowDown() {
    while (rotateSpeed > 0) {
        rotateSpeed -= slowDownSpeed * engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // The last subtraction can land below zero, as 1 - 90 * 0.02 = -0.8 does, and FrameUpdate
    // would take that for a turn the other way.
    rotateSpeed = 0;
}
