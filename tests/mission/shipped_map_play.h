#pragma once
// A shipped map in play as the menu's launch leaves it: the saved record
// fresh, the tables loaded past the start-up, the tutorial mission selected,
// then the loader and the map's set-up run into play.

#include <gtest/gtest.h>

#include "content/code/content_pack.h"
#include "engine/core/scene_manager.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/loading/startup/startup_services.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/spawn_controller.h"
#include "tests/data/prefs_test_support.h"
#include "tests/mission/shipped_map_load.h"

namespace missiontest {

class ShippedMapPlayTest : public prefs_testing::SavedStateTest {
protected:
    ShippedMapPlayTest() {
        content::RegisterContent();
        LoadFresh();
        GameDataHolder::LoadEnemies();
        GameDataHolder::LoadGuns();
        GameDataHolder::LoadSensitivities();
        GameDataHolder::LoadTutorialMissions();
        GameDataHolder::initialized = true;  // launched from the menu, past the start-up
        StartupServices{}.SelectTutorialMission();
    }
    ~ShippedMapPlayTest() override {
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
    }

    // From the menu's selection through the loader and the map's set-up into play.
    void StartPlay() {
        ASSERT_TRUE(LoadShippedMapBehindTheLoader(engine)) << "the set-up reached its end";
        Frames(120);
        ASSERT_EQ(GameStatusHolder::gameStatus, GameStatus::Ingame);
        // What the stone loader's end does on the way from the start-up.
        GameController::inGameControlActive = true;
        Global::inputEnabled = true;
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) engine.RunFrame(1.0f / 60);
    }

    static NavPointEnemyController* LivingTarget() {
        for (const auto& enemy : SpawnController::instance->enemiesOnMap) {
            if (enemy && enemy->IsTargetEnemy() && !enemy->IsDead()) return enemy.Get();
        }
        return nullptr;
    }
};

}  // namespace missiontest
