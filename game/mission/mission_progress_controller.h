#pragma once
// The map scene's mission progress, as far as popups need it: whether the
// mission's end has been decided.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class MissionProgressController final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override { instance = this; }
    void OnRemoved() override {
        if (instance.Get() == this) instance.Reset();
    }

public:  // state
    static inline engine::Ref<MissionProgressController> instance;
    bool waitingForLevelEnd = false;

    static void ResetForTesting() noexcept { instance.Reset(); }
};
