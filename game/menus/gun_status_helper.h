#pragma once
// The status strip under the gun on the gun page: the state's text and the
// map-lock icon that fades in for a gun the player cannot buy yet.

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

class StringLabel;

class GunStatusHelper final : public engine::Component {
public:
    // CompleteWorld: the gun can be bought only once a later map tier is reached.
    // Loading: the tapped gun's model is not there yet, so it is not equipped.
    enum class GunState { TapToEquip = 0, BuyToEquip = 1, Equipped = 2, CompleteWorld = 3, Loading = 4 };

public:  // commands
    // Makes the strip active and shows the state; isAvailable has no effect.
    void SetGunStatus(GunState value, bool isAvailable);

public:  // queries
    [[nodiscard]] GunState GetGunStatus() const noexcept { return state; }
    [[nodiscard]] bool LockShown() const;

public:  // scene references and state
    engine::Ref<StringLabel> statusText;
    engine::Ref<engine::Animation> importLock;  // clips "FadeInAlpha" and "FadeOutAlpha"
    engine::Ref<engine::Renderer> importLockRenderer;
    GunState state = GunState::TapToEquip;

private:
    void FadeLock(bool shown);
};
