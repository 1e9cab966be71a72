#pragma once
// The root of the in-game interface, as far as popups need it: where popups
// sit during a mission and the HUD object they hide and show.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class GUIController final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override { instance = this; }
    void OnRemoved() override {
        if (instance.Get() == this) instance.Reset();
    }

public:  // set up with the scene object
    static inline engine::Ref<GUIController> instance;
    engine::Ref<engine::GameObject> gameGUI;

    static void ResetForTesting() noexcept { instance.Reset(); }
};
