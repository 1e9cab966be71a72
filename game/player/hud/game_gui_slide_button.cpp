/*
 * Turns a drag of the item slider into one call of the bound method. A press records where the
 * finger and the main part are, each drag adds the finger's movement to swipePos and works out
 * targetPositionAccuracy from it, and the release compares that value with 1. OnFirstFrame has to
 * measure the track first, as the accuracy is a share of that length. Showing, hiding and using
 * the slider switch the same three masks.
 */
#include "game/player/hud/game_gui_slide_button.h"

#include <algorithm>
#include <cmath>

#include "game/core/global.h"
#include "game/mission/game_controller.h"
#include "game/player/camera_holder.h"
#include "game/player/hud/item_slider_anim.h"
#include "game/player/input/flow_manager.h"
#include "game/player/options.h"
#include "game/sequences/qte_manager.h"
#include "game/ui/popup_helper.h"

void GameGUISlideButton::OnFirstFrame() {
    if (const engine::Transform* end = maxDragPos.Get()) maximumPosX = end->localPosition().x;
    // With the end at -2 and the part resting at 0 the distance is 2. Without a main part it stays
    // 0, and OnTouchDrag then keeps the accuracy at 0.
    if (const engine::Transform* part = mainPartTr.Get())
        xDistance = std::abs(maximumPosX - part->localPosition().x);
}

void GameGUISlideButton::FrameUpdate() {
    if (CanClick() && FlowManager::GetKeyDown(Options::GetKeys(gamePadKey))) OnClick({0, 0});
}

bool GameGUISlideButton::CanClick() const {
    // The tutorial unlock stands in for in-game control alone; an active QTE blocks even an
    // unlocked button.
    return btnEnabled && PopupHelper::popupAnimationCounter() < 1 && Global::inputEnabled &&
           (GameController::inGameControlActive || unlockForTutorial) && !QTEManager::IsActive();
}

void GameGUISlideButton::OnClick(engine::Vector2 touchPos) {
    if (!CanClick()) return;
    StartDrag(touchPos);
    if (onTouchDown) onTouchDown();
}

void GameGUISlideButton::OnRelease(engine::Vector2 /*touchPos*/) {
    // No CanClick here, so a drag can end after control was switched off. EndDrag tests it before
    // using the item.
    EndDrag();
    if (onRelease) onRelease();
}

engine::Vector2 GameGUISlideButton::ToWorld(engine::Vector2 touch) {
    const engine::Camera* camera = CameraHolder::guiCamera.Get();
    if (camera == nullptr) return touch;
    const engine::Vector3 p = camera->ScreenToWorldPoint({touch.x, touch.y, 0});
    return {p.x, p.y};
}

void GameGUISlideButton::StartDrag(engine::Vector2 touchPos) {
    lastPos = ToWorld(touchPos);
    dragEnabled = true;
    if (const engine::Transform* part = mainPartTr.Get()) swipePos = part->localPosition();
    ShowSlider();
}

// The accuracy comes from the unclamped position, so dragging past the end
// keeps it at 1 or more.
void GameGUISlideButton::OnTouchDrag(engine::Vector2 pos) {
    if (!dragEnabled) return;
    const engine::Vector2 p = ToWorld(pos);
    delta = p - lastPos;
    lastPos = p;
    swipePos += engine::Vector3{delta.x, delta.y, 0};
    // With a distance of 2, a position of -1.5 gives 0.75 and -2.4 gives 1.2. The test avoids
    // dividing by a zero distance.
    targetPositionAccuracy = xDistance > 0 ? (0 - swipePos.x) / xDistance : 0;
    const float end = maxDragPos ? maxDragPos->localPosition().x : 0.0f;
    // std::min keeps the lower bound at or below 0, as std::clamp requires. Without an end marker
    // both bounds are 0 and the part stays put.
    SetMainPartPosX(std::clamp(swipePos.x, std::min(end, 0.0f), 0.0f));
}

// During a QTE the drag stays on until the next release.
void GameGUISlideButton::EndDrag() {
    if (QTEManager::IsActive()) return;
    dragEnabled = false;
    delta = {};
    // On success the part stays where it was dragged and the slider stays shown; just a short or
    // refused drag goes back.
    if (targetPositionAccuracy >= 1 && CanClick() && control) {
        control->CallMethod(methodToCall);
        return;
    }
    SetMainPartPosX(0);
    HideSlider();
}

void GameGUISlideButton::SetMask(size_t i, bool active) {
    if (engine::GameObject* mask = masks[i].Get()) mask->SetActive(active);
}

void GameGUISlideButton::ShowSlider() {
    if (engine::GameObject* part = dragPart.Get()) part->SetActive(true);
    SetMask(2, false);
    SetMask(0, true);
    SetMask(1, true);
    if (ItemSliderAnim* anim = uiSliderAnim.Get()) anim->SliderIn();
}

void GameGUISlideButton::HideSlider() {
    SetMask(2, false);
    SetMask(0, true);
    SetMask(1, true);
    if (ItemSliderAnim* anim = uiSliderAnim.Get()) anim->SlideOut();
}

void GameGUISlideButton::StartUseAnim() {
    // Mask 2 belongs to the use animation, while showing and hiding turn on masks 0 and 1.
    // SlideInCompleted then drops mask 1.
    SetMask(2, true);
    SetMask(1, false);
    SetMask(0, false);
    if (ItemSliderAnim* anim = uiSliderAnim.Get()) anim->UseAnim();
}

void GameGUISlideButton::SlideInCompleted() {
    SetMask(1, false);
}

void GameGUISlideButton::DeactivateSlider() {
    if (engine::GameObject* part = dragPart.Get()) part->SetActive(false);
    for (size_t i = 0; i < masks.size(); ++i) SetMask(i, false);
}

void GameGUISlideButton::SetMainPartPosX(float x) {
    engine::Transform* part = mainPartTr.Get();
    if (part == nullptr) return;
    engine::Vector3 p = part->localPosition();
    p.x = x;
    part->SetLocalPosition(p);
}

void GameGUISlideButton::ResetToDefault() {
    unlockForTutorial = false;
    delta = {};
    DeactivateSlider();
    // A finger still down after the reset no longer moves the part, because OnTouchDrag returns
    // until the next press.
    dragEnabled = false;
}
