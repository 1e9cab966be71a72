/*
 * Slides the gun name's panel in and out by playing its two clips, and does nothing while no panel
 * is set.
 */
#include "game/menus/animation_manager.h"

#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"AnimationManager", &AnimationManager::ResetForTesting};
}

void AnimationManager::GunNameSlideIn() {
    if (AnimationHelper* panel = gunName.Get()) panel->TryPlayAnim("SlideInBottom");
}

void AnimationManager::GunNameSlideOut() {
    if (AnimationHelper* panel = gunName.Get()) panel->TryPlayAnim("SlideOutBottom");
}
