#pragma once
// The hint animation over a boost button during the recharger and boost
// lessons: a tapping finger that fades in and out (its clip's events call
// FadeIn and FadeOut) and a copy of the button's count. The HUD switches it
// on and off with Enable and Disable.

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/string_label.h"
#include "game/ui/widgets/alpha_pulse.h"

class ItemUsageTutorial final : public engine::Component {
public:                           // engine callbacks
    void OnActivated() override;  // plays the hint and copies the button's count
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void Enable();
    void Disable();
    // Entry points of the hint clip's events.
    void FadeIn();
    void FadeOut();

public:                                            // set up with the scene object
    engine::Ref<AlphaPulse> clickAlphaController;  // the tapping finger
    engine::Ref<StringLabel> amount;               // the count shown in the hint
    engine::Ref<engine::Animation> _animation;
    engine::Ref<StringLabel> realAmountLabel;  // the button's own count

private:
    void SetFadeParams();
};
