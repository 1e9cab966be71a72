#pragma once
// The camera that renders an offered gun for the special-offer view, as far
// as that view needs it: its shop or popup position and the gun it shows.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class SpecialOfferCam final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override { instance = this; }
    void OnRemoved() override {
        if (instance.Get() == this) instance.Reset();
    }

public:  // commands
    void SetShop() noexcept { inShopPosition = true; }
    void SetPopup() noexcept { inShopPosition = false; }
    void ShowOfferGun(int gunID) noexcept { shownGun = gunID; }  // from 1
    void RemoveGun() noexcept { shownGun = 0; }                  // before another offer shows

public:  // state; the main menu's offer camera
    static inline engine::Ref<SpecialOfferCam> instance;
    bool inShopPosition = false;
    int shownGun = 0;  // none yet

    static void ResetForTesting() noexcept { instance.Reset(); }
};
