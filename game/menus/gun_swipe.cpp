/*
 * Turns a touch into a change of gun or an equip request. OnClick stores the time and x of the
 * touch-down, and OnRelease compares them with the release; both ignore the touch during popup or
 * page animations and while input is disabled. A gamepad's Accept measures nothing and goes
 * straight to Pressed.
 */
#include "game/menus/gun_swipe.h"

#include <cmath>

#include "engine/core/time.h"
#include "game/core/global.h"
#include "game/core/transform_extensions.h"
#include "game/fx/sound_manager.h"
#include "game/menus/gun_selection_controller.h"
#include "game/player/input/flow_manager.h"
#include "game/ui/popup_helper.h"

void GunSwipe::OnActivated() {
    FlowManager::RegisterItem(*this);
}

void GunSwipe::OnDeactivated() {
    FlowManager::DeregisterItem(*this);
}

bool GunSwipe::CanClick() const {
    if (PopupHelper::popupAnimationCounter() != 0 || Global::animationCounter() != 0) return false;
    return Global::inputEnabled;
}

void GunSwipe::OnClick(engine::Vector2 position) {
    if (!CanClick() || PopupHelper::popupAnimationCounter() >= 1 || Global::animationCounter() >= 1) return;
    swipeStart = static_cast<float>(engine::Time::time());
    startX = position.x;
}

void GunSwipe::OnRelease(engine::Vector2 position) {
    if (!CanClick()) return;
    const float held = static_cast<float>(engine::Time::time()) - swipeStart;
    if (held >= kSwipeSeconds) return;
    GunSelectionController* page = gunSelectionController.Get();
    // From x 300 to 180 is 120 pixels, a swipe to the next gun; from 300 to 200 is exactly 100 and
    // still counts as a tap.
    if (std::abs(startX - position.x) > kSwipePixels) {
        if (page == nullptr) return;
        // A finger moving left brings the next gun in from the right.
        if (startX > position.x) {
            page->NextGun();
        } else {
            page->PreviousGun();
        }
        return;
    }
    Pressed();
}

void GunSwipe::Pressed() {
    GunSelectionController* page = gunSelectionController.Get();
    // The sound plays only if SelectGun reports success, so a refused tap stays silent.
    if (page != nullptr && page->SelectGun()) SoundManager::PlayGunSelection();
}

bool GunSwipe::Accept() {
    if (!CanClick()) return false;
    Pressed();
    return canDeselect;
}

bool GunSwipe::IsInteractable() {
    return !PopupHelper::AnyPopupIsActive();
}

engine::Vector2 GunSwipe::GetFlowPos() {
    const engine::Vector3 point = transform().position();
    return {point.x, point.y};
}

std::string GunSwipe::ToString() const {
    return "[GUN SWIPE] " + TransformExtensions::GetFullPath(transform());
}
