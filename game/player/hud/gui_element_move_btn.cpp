/*
 * Decides, from the weapon's states, whether each weapon button may change state now. The four
 * checks read the weapon through WeaponIn and also need the inherited Free(), so a fitting weapon
 * state alone is not enough. The zoom button further ties its enabled state to a highlight, which
 * Activate and Deactivate switch.
 */
#include "game/player/hud/gui_element_move_btn.h"

using State = Weapon::WeaponState;

bool GUIElementMoveBtn::CanChangeState() const {
    // The unzoomed test binds to Idle alone: Idle together with Zoomed fails, while Reload or Bolt
    // passes whether or not Zoomed holds.
    const bool weaponAllows = (!WeaponIn(State::Zoomed) && WeaponIn(State::Idle)) ||
                              WeaponIn(State::Reload) || WeaponIn(State::Bolt);
    return canChangeState && weaponAllows && Free();
}

bool GUIElementReloadBtn::CanChangeState() const {
    return (WeaponIn(State::Zoomed) || WeaponIn(State::Idle)) && Free();
}

bool GUIElementShootBtn::CanChangeState() const {
    return (WeaponIn(State::Zoomed) || WeaponIn(State::Idle)) && !WeaponIn(State::Reload) &&
           !WeaponIn(State::Bolt) && !PlayerMovesSideways() && Free();
}

bool GUIElementZoomBtn::CanChangeState() const {
    const bool weaponAllows =
        WeaponIn(State::Zoomed) || WeaponIn(State::Idle) || WeaponIn(State::Reload) || WeaponIn(State::Bolt);
    return weaponAllows && !PlayerMovesSideways() && Free();
}

bool GUIElementZoomBtn::IsEnabled() const {
    // The highlight is optional; without one the base class's answer stands.
    AlphaPulseSpriteRenderer* highlight = itemActivate.Get();
    const bool highlighted = highlight != nullptr && highlight->IsEnabled();
    return GUIElementBtn::IsEnabled() && !highlighted;
}

void GUIElementZoomBtn::Activate() {
    if (AlphaPulseSpriteRenderer* highlight = itemActivate.Get()) {
        highlight->SetRendererAlpha(1);
        highlight->SetRendererEnabled();
    }
}

void GUIElementZoomBtn::Deactivate() {
    if (AlphaPulseSpriteRenderer* highlight = itemActivate.Get()) {
        highlight->SetRendererAlpha(0);
        highlight->SetRendererDisabled();
    }
}
