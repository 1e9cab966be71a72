#pragma once
// The root of the in-game interface, as far as popups need it: where popups
// sit during a mission, the HUD object they hide and show, and the popup
// operations the HUD reaches through it.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class GUIController final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override { instance = this; }
    void OnRemoved() override {
        if (instance.Get() == this) instance.Reset();
    }

public:  // forwards to the popup manager
    static void ClosePopup(bool fadeOut, std::string_view animationName, bool forceClose);
    static void FadeIn();
    static void FadeOut();

public:  // set up with the scene object
    static inline engine::Ref<GUIController> instance;
    engine::Ref<engine::GameObject> gameGUI;

    static void ResetForTesting() noexcept { instance.Reset(); }
};
