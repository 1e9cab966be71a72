#pragma once
// The kill camera's death camera, as far as the camera shakes use it: the
// live camera, the object its shakes move, and the event raised when the
// kill-cam sequence starts it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/core/event_delegate.h"

class DinoCameraLook : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override { Instance = this; }
    void OnRemoved() override {
        if (Instance.Get() == this) Instance = {};
    }

public:
    static inline engine::Ref<DinoCameraLook> Instance;
    static inline EventExtensions::EventDelegate<> KillCamStartedEvent;
    static void ResetForTesting() noexcept {
        Instance = {};
        KillCamStartedEvent.Clear();
    }

    engine::Ref<engine::Transform> shake;  // the camera's shaken child
};
