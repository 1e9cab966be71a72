#pragma once
// The base of every numbered HUD element. The HUD dims elements with
// UpdateElement (hidden ones too) and restores them with TryUpdateElement, so
// that the tutorial lock, the hidden flag and, for the weapon buttons, the
// weapon's state can refuse a restore.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "game/player/weapon.h"
#include "game/ui/widgets/alpha_pulse.h"

class GUIElement : public engine::Component {
public:
    using Action = std::function<void()>;

public:  // overridable behaviour (base: nothing, or always allowed)
    virtual void SetOnTouchDownAction(const Action& /*action*/) {}
    virtual void SetOnReleaseDownAction(const Action& /*action*/) {}
    virtual void UnsetOnTouchDownAction(const Action& /*action*/) {}
    virtual void UnsetOnReleaseDownAction(const Action& /*action*/) {}
    virtual void SetElementState(bool /*state*/) {}
    virtual void SetStateForTutorial(bool /*state*/) {}
    // Whether a restore may reach the element now.
    [[nodiscard]] virtual bool CanChangeState() const;
    virtual void SetElementsAlpha(float alpha);
    [[nodiscard]] virtual bool IsEnabled() const { return true; }

public:  // the HUD's operations
    void EnableTutorial() noexcept { tutorialEnabled = true; }
    void DisableTutorial() noexcept { tutorialEnabled = false; }
    void Show() noexcept { hidden = false; }
    void Hide() noexcept { hidden = true; }
    // Applies alpha and state while the tutorial does not hold the element.
    void UpdateElement(bool buttonState, float buttonAlpha);
    // Applies them only when CanChangeState allows it; refused silently.
    void TryUpdateElement(bool buttonState, float buttonAlpha);
    // Alpha 1 and enabled, with no test.
    void ResetToDefault();

public:                                                    // scene data
    std::vector<engine::Ref<engine::Renderer>> renderers;  // read by the menu button only
    engine::Ref<AlphaPulse> alphaController;               // may be absent
    bool tutorialEnabled = true;
    bool hidden = false;

protected:
    void SetAlpha(float alpha);
    [[nodiscard]] bool Free() const noexcept { return tutorialEnabled && !hidden; }
    // Tests on the live weapon and the sideways-move controller; an absent
    // weapon is in no state, an absent controller does not move.
    [[nodiscard]] static bool WeaponIn(Weapon::WeaponState state);
    [[nodiscard]] static bool PlayerMovesSideways();
};
