/*
 * Carries a press, from touch or the bound gamepad key, to the event list set in the scene. The
 * key is polled each frame and passed to OnClick with a zero position; OnClick asks CanClick
 * again, so both routes obey the same test. While active, a button is registered for resets, and a
 * reset takes back the tutorial unlock.
 */
#include "game/player/hud/game_gui_button.h"

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "game/core/global.h"
#include "game/mission/game_controller.h"
#include "game/player/input/flow_manager.h"
#include "game/player/options.h"
#include "game/ui/popup_helper.h"

namespace {
constexpr float kSquash = 0.8f;
constexpr float kSquashSeconds = 0.1f;
}  // namespace

void GameGUIButton::OnConstruct() {
    // ScaleButton works from this stored size, not the current one, so overlapping runs do not add
    // up: from 1 it goes to 0.8 each time, not on to 0.64.
    scale = transform().localScale();
}

void GameGUIButton::OnActivated() {
    ResetHandler::Register(*this);
}

void GameGUIButton::OnDeactivated() {
    ResetHandler::Unregister(*this);
}

void GameGUIButton::DeclareMethods(engine::MethodTable& table) const {
    AbstractButton::DeclareMethods(table);
    table.Add("ScaleButton", &GameGUIButton::ScaleButton);
}

void GameGUIButton::FrameUpdate() {
    CheckGamePadKey();
}

void GameGUIButton::CheckGamePadKey() {
    if (CanClick() && FlowManager::GetKeyDown(Options::GetKeys(gamePadKey))) OnClick({0, 0});
}

// Unlocked for the tutorial, it answers even while disabled, during a popup
// animation or with in-game control off.
bool GameGUIButton::CanClick() const {
    if (btnEnabled && PopupHelper::popupAnimationCounter() < 1 && Global::inputEnabled &&
        GameController::inGameControlActive)
        return true;
    return unlockForTutorial;
}

void GameGUIButton::OnClick(engine::Vector2 /*touchPos*/) {
    if (CanClick()) actionToRun.Invoke();
}

void GameGUIButton::ResetToDefault() {
    unlockForTutorial = false;
}

engine::Routine GameGUIButton::ScaleButton() {
    if (isButton) {
        transform().SetLocalScale(scale * kSquash);
        co_await engine::WaitSeconds(kSquashSeconds);
        transform().SetLocalScale(scale);
    }
    // With isButton set this runs after the 0.1 second squash, otherwise at once. Without a bound
    // component nothing is called.
    if (engine::Component* target = control.Get()) target->CallMethod(methodToCall);
}

bool GameMoveButton::CanClick() const {
    // Here the tutorial unlock replaces in-game control and nothing else; unlike the base button,
    // a disabled move button or a running popup animation still refuses the press.
    return Global::inputEnabled && (GameController::inGameControlActive || unlockForTutorial) && btnEnabled &&
           PopupHelper::popupAnimationCounter() < 1;
}

void GameMoveButton::OnClick(engine::Vector2 /*touchPos*/) {
    if (CanClick() && control) actionToRun.Invoke();
}

// No test: a move must always stop.
void GameMoveButton::OnRelease(engine::Vector2 /*touchPos*/) {
    if (control) releaseAction.Invoke();
}
