#pragma once
// A menu or post-game button locked until a main tutorial step is passed:
// locked, its collider is off and it fades to grey; unlocked, it fades back.
// It checks again on every step change and menu page change.

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/collider_2d.h"
#include "game/player/hud/gui_element.h"
#include "game/ui/tutorial/tutorial_steps.h"

class GUIElementMenuBtn final : public GUIElement {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:  // the tutorial lock
    void TutorialStepChanged(TutorialStep step);
    void MenuPageChanged();
    void TryDisableButton();
    [[nodiscard]] bool IsTutorialLocked() const;
    // Enabled only when asked and not locked by the tutorial.
    void TryChangeButtonState(bool isEnabled);
    // Collider on or off and a grey fade 0.1 s later; only on an active
    // button with renderers.
    void EnableButton(bool enable);
    void SetGrayscale(float val);

public:  // scene data
    engine::Ref<engine::Collider2D> btnCollider;
    TutorialStep unlockStep = TutorialStep::NotStarted;

public:                   // state
    float grayscale = 0;  // the last grey applied, 0 normal .. 1 grey

    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kFadeDelaySeconds = 0.1f;

private:
    engine::Routine Grayscale(float to, float delay);

    engine::Routine greyRoutine;
};
