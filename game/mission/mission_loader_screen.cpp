/*
 * Forwards each loader command to its installed hook, or stands in for the loader when that hook
 * is empty. In the fallback, Close stores the opened action in pendingOpened and runs the closed
 * action at once, and a later Continue or Open drains the list.
 */
#include "game/mission/mission_loader_screen.h"

#include "engine/core/scene_manager.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/mission/game_controller.h"

namespace {
const StaticReset kReset{"MissionLoaderScreen", &MissionLoaderScreen::ResetForTesting};
}  // namespace

void MissionLoaderScreen::Close(const std::string& sceneToLoad, Action closed, Action opened) {
    if (hooks.close) {
        hooks.close(sceneToLoad, std::move(closed), std::move(opened));
        return;
    }
    // Opened actions left over from an earlier close are dropped here, so they cannot run on the
    // next open.
    pendingOpened.clear();
    if (opened) pendingOpened.push_back(std::move(opened));
    if (!sceneToLoad.empty()) {
        Global::levelToLoad = sceneToLoad;
        engine::SceneManager::LoadScene("Blank");
    }
    if (closed) closed();
}

void MissionLoaderScreen::Continue(std::string_view actionName) {
    if (hooks.continueWith) {
        hooks.continueWith(actionName);
        return;
    }
    if (actionName == "GoToGamePlay") {
        if (GameController* controller = GameController::instance.Get()) {
            controller->StartGame();  // opens the screen
            return;
        }
    }
    Open();
}

void MissionLoaderScreen::Open() {
    if (hooks.open) {
        hooks.open();
        return;
    }
    // The list is emptied before anything runs, so an action that calls AddOpenedAction or Close
    // fills the next batch and does not disturb the vector being iterated.
    const std::vector<Action> opened = std::move(pendingOpened);
    pendingOpened.clear();
    for (const Action& action : opened) action();
}

void MissionLoaderScreen::AddOpenedAction(Action opened) {
    if (hooks.addOpened) {
        hooks.addOpened(std::move(opened));
        return;
    }
    pendingOpened.push_back(std::move(opened));
}
