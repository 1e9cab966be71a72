/*
 * Sets the zoom triggers, whatever the scope number.
 */
#include "game/player/weapon/weapon_animator.h"

void WeaponAnimator::SetZoomTrigger(int /*scopeNo*/) {
    SetTrigger(zoomInHash);
    // A zoom-out still pending would otherwise undo this zoom-in.
    ResetTrigger(zoomOutHash);
}

void WeaponAnimator::SetUnzoomTrigger(int /*scopeNo*/) {
    SetTrigger(zoomOutHash);
}
