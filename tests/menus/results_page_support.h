#pragma once
// The results page on a headless mission scene, as the map places it: its
// bonus rows (time and accuracy), the scene's set-up and controller linked,
// initialised; and the events of its reward clip, called by name as the clip
// calls them.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/menus/bonus.h"
#include "game/menus/menus_tuning.h"
#include "game/menus/post_game_bonuses.h"
#include "game/menus/post_game_controller.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"

namespace results_page_testing {

inline constexpr const char* kClipEvents[] = {
    "AnimObjectiveCash", "AnimHeartCash", "AnimBrainCash", "AnimLungCash",
    "AnimHeadCash",      "AnimBonuses",   "EndAnim"};

inline PostGameController& PlaceResultsPage(MissionInitializer& mission, GameController& controller) {
    PostGameController& page = engine::GameObject::Create("PostGame").AddComponent<PostGameController>();
    auto& bonusRows = engine::GameObject::Create("Bonuses").AddComponent<PostGameBonuses>();
    auto& time = engine::GameObject::Create("Time").AddComponent<Bonus>();
    time.modificator = &MenusTuning::kTimeBonus;
    auto& accuracy = engine::GameObject::Create("Accuracy").AddComponent<Bonus>();
    accuracy.modificator = &MenusTuning::kAccuracyBonus;
    bonusRows.timeBonus = engine::Ref<Bonus>(time);
    bonusRows.accuracyBonus = engine::Ref<Bonus>(accuracy);
    page.postGameBonuses = engine::Ref<PostGameBonuses>(bonusRows);
    page.mapInitializer = engine::Ref<MissionInitializer>(mission);
    controller.postGameController = engine::Ref<PostGameController>(page);
    page.Init();
    return page;
}

}  // namespace results_page_testing
