#pragma once
// The menu's top bar, as far as popups lock and unlock it: the back button's
// popup look and the greyed buttons while a popup is up.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class TopBarController final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override { instance = this; }
    void OnRemoved() override {
        if (instance.Get() == this) instance.Reset();
    }

public:  // commands
    // True shows the close mark in place of the back text.
    void UpdateBackBtn(bool popupActive) { showsPopupBack = popupActive; }
    void DisableTopBar() { isLocked = true; }
    void EnableTopBar() { isLocked = false; }

public:  // state
    static inline engine::Ref<TopBarController> instance;
    bool showsPopupBack = false;
    bool isLocked = false;

    static void ResetForTesting() noexcept { instance.Reset(); }
};
