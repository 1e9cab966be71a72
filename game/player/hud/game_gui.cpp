#include "game/player/hud/game_gui.h"

#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"GameGUI", &GameGUI::ResetForTesting};
}

void GameGUI::DisableGUIElements(std::initializer_list<int> kept) {
    GameGUI* hud = instance.Get();
    if (hud == nullptr) return;
    hud->keptElements.assign(kept.begin(), kept.end());
    hud->isDimmed = true;
}

void GameGUI::EnableGUIElements() {
    GameGUI* hud = instance.Get();
    if (hud == nullptr) return;
    hud->keptElements.clear();
    hud->dimmedElements.clear();
    hud->isDimmed = false;
}

void GameGUI::DisableGUIElement(int element) {
    if (GameGUI* hud = instance.Get()) hud->dimmedElements.push_back(element);
}

void GameGUI::TutorialAimAtTarget() {}

void GameGUI::ResetForTesting() noexcept {
    instance = {};
}
