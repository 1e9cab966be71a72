#pragma once
// A HUD element backed by a pressable control: its state reaches the 2D
// collider, the button and the in-game button; without a collider the state
// does not change at all.

#include "engine/core/ref.h"
#include "engine/physics/collider_2d.h"
#include "game/player/hud/gui_element.h"
#include "game/player/hud/in_game_button.h"
#include "game/ui/widgets/abstract_button.h"

class GUIElementBtn : public GUIElement {
public:
    void SetElementState(bool state) override;
    void SetStateForTutorial(bool state) override;
    [[nodiscard]] bool IsEnabled() const override;
    // Above 0 greys and locks the control; 0 or less restores it.
    void SetElementsGrayscale(float grayscale);

public:  // scene data
    engine::Ref<engine::Collider2D> btnCollider;
    engine::Ref<AbstractButton> button;
    engine::Ref<InGameButton> inGameButton;
};

// A knob: the state reaches the buttons only, never the collider.
class GUIElementKnob final : public GUIElement {
public:
    void SetElementState(bool state) override;
    void SetStateForTutorial(bool state) override;
    void SetElementsGrayscale(float grayscale);

public:  // scene data
    engine::Ref<engine::Collider2D> btnCollider;
    engine::Ref<AbstractButton> button;
    engine::Ref<InGameButton> inGameButton;
};

class GameGUISlideButton;

// A slide-to-use item button's element: it may be restored only while its
// button is unlocked for the tutorial.
class GUIElementSlideBtn final : public GUIElement {
public:
    void SetOnTouchDownAction(const Action& action) override;
    void SetOnReleaseDownAction(const Action& action) override;
    void UnsetOnTouchDownAction(const Action& action) override;
    void UnsetOnReleaseDownAction(const Action& action) override;
    void SetElementState(bool state) override;
    void SetStateForTutorial(bool state) override;
    [[nodiscard]] bool CanChangeState() const override;
    void SetElementsGrayscale(float grayscale);

public:  // scene data
    engine::Ref<engine::Collider2D> btnCollider;
    engine::Ref<GameGUISlideButton> button;
    engine::Ref<InGameButton> inGameButton;
};
