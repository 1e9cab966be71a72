#pragma once
// The kill camera's third-person death camera: it keeps looking at a point on
// the dying target while it turns around its own up axis, slows to a stop
// after a collision, and removes itself once the next loading screen closes.
// The camera shakes move its `shake` child.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/core/event_delegate.h"
#include "game/sequences/look_at.h"

class DinoCameraLook : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override { Instance = this; }
    void FrameUpdate() override;
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    // Aims the look at target, arms the self-destruction at the next closed
    // loading screen and raises KillCamStartedEvent.
    void SetLookTarget(engine::Transform& target);
    void DestroyCamera();
    // Called by the template's collision detection: one slow-down, later
    // collisions are ignored.
    void OnCollissionDetected();

public:
    static inline engine::Ref<DinoCameraLook> Instance;  // the most recently created one
    static inline EventExtensions::EventDelegate<> KillCamStartedEvent;
    static void ResetForTesting() noexcept {
        Instance = {};
        KillCamStartedEvent.Clear();
    }

    float rotateSpeed = 0;  // degrees per second
    bool clockwiseDirection = true;
    float slowDownSpeed = 0;  // degrees per second squared
    engine::Ref<LookAt> lookAt;
    bool rotateEnabled = true;
    engine::Ref<engine::Transform> shake;  // the camera's shaken child

private:
    engine::Routine SlowDown();
    bool closeArmed = false;  // DestroyCamera is on the loader's closed chain
};
