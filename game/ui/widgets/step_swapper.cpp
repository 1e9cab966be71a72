/*
 * Passes a tap or key press on as one tutorial step. The collider's enabled flag doubles as the
 * record that the step is still to be taken, and each activation sets it again.
 */
#include "game/ui/widgets/step_swapper.h"

#include "engine/input/input.h"
#include "game/core/global.h"
#include "game/ui/popup_helper.h"

void StepSwapper::FrameUpdate() {
    if (!ColliderOn() || !checkAnyKey) return;
    // The point is a dummy, as OnClick ignores it; going through OnClick applies the CanClick test
    // to keys too.
    if (engine::Input::anyKeyDown() && !engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnClick({0, 0});
}

void StepSwapper::OnClick(engine::Vector2 /*position*/) {
    if (CanClick()) ChangeBoostStep();
}

void StepSwapper::Enable() {
    if (auto* collider = col.Get()) collider->SetEnabled(true);
}

void StepSwapper::Disable() {
    if (auto* collider = col.Get()) collider->SetEnabled(false);
}

bool StepSwapper::CanClick() const {
    return !PopupHelper::AnyAnimationHelperActive() && Global::inputEnabled &&
           TutorialManager::boostTutControlEnabled;
}

void StepSwapper::ChangeBoostStep() {
    if (!ColliderOn()) return;
    TutorialManager::ChangeBoostStep(boostTupStep);
    Disable();
}

bool StepSwapper::ColliderOn() const {
    const auto* collider = col.Get();
    return collider != nullptr && collider->enabled();
}
