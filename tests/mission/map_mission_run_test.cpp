// A shipped map scene runs its mission: "Map1Harbor" with the first tutorial
// mission selected as the start-up selects it, behind the mission loader.
// The set-up brings the map's spawner, spawns the mission's enemies on their
// routes, raises the end for the loader, and play begins through the
// controller the loaders were handed.

#include <gtest/gtest.h>

#include "content/code/content_pack.h"
#include "content/code/mission/map_layout.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/loading/startup/startup_services.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/loader_hand_over.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_loader.h"
#include "game/mission/spawn_controller.h"
#include "game/player/look/fps_controller.h"
#include "game/player/weapon.h"
#include "game/sequences/qte_manager.h"
#include "game/ui/tutorial/tutorial_positioners_holder.h"
#include "tests/data/prefs_test_support.h"

namespace {

class MapMissionRunTest : public prefs_testing::SavedStateTest {
protected:
    MapMissionRunTest() {
        content::RegisterContent();
        LoadFresh();
        GameDataHolder::LoadEnemies();
        GameDataHolder::LoadGuns();
        GameDataHolder::LoadTutorialMissions();
        StartupServices{}.SelectTutorialMission();
    }
    ~MapMissionRunTest() override {
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
    }

    // Frames until the loader heard the end, at most five seconds of them.
    bool RunUntilEnd() {
        for (int frame = 0; frame < 300 && !ended; ++frame) engine.RunFrame();
        return ended;
    }

    bool ended = false;
    int endedWith = -1;
};

TEST_F(MapMissionRunTest, TheTutorialMissionSpawnsOnItsRoutesAndPlayBeginsThroughTheLoader) {
    ASSERT_TRUE(PlayerData::selectedMissionGameData);
    const GameMissionData selected = *PlayerData::selectedMissionGameData;
    MissionLoader::Load(false, nullptr, false, nullptr, nullptr, nullptr, nullptr);
    LoaderHandOver::OnEnd().Add("test", [this](engine::GameObject*, int targetID) {
        ended = true;
        endedWith = targetID;
    });
    engine::SceneManager::LoadScene(content::MapSceneName(1));
    ASSERT_TRUE(RunUntilEnd()) << "the set-up reached its end";
    EXPECT_EQ(endedWith, selected.GetTargetEnemyID());

    const MissionInitializer* mission = MissionInitializer::instance.Get();
    ASSERT_TRUE(mission);
    EXPECT_EQ(QTEManager::instance.Get(), mission->qteManager.Get()) << "the QTE rig was initialised";
    EXPECT_TRUE(TutorialPositionersHolder::GetPositionerTr("moveLeftBtn")) << "the lesson anchors are in";
    const SpawnController* spawn = SpawnController::instance.Get();
    ASSERT_TRUE(spawn) << "the map's spawner asset";
    EXPECT_EQ(spawn->targetCount(), selected.targetEnemy.maximumInMission);
    ASSERT_GT(spawn->EnemyCount(), 0);
    for (const auto& enemy : spawn->enemiesOnMap) {
        ASSERT_TRUE(enemy);
        EXPECT_TRUE(enemy->navPointRoute) << "on its route";
    }

    // The loader, told of the end, goes to play through the bound controller.
    ASSERT_TRUE(GameController::instance);
    for (int frame = 0; frame < 120; ++frame) engine.RunFrame();
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Ingame);
    EXPECT_GT(PlayerData::gameCount, 0) << "StartGame ran";
    const Weapon* weapon = Weapon::instance.Get();
    ASSERT_TRUE(weapon) << "the set-up loaded the equipped gun";
    EXPECT_EQ(weapon->gun.id, PlayerData::prefs().equippedGunID);
    EXPECT_EQ(weapon->transform().parent(), FPSController::instance->weaponHolder.Get()) << "in the hands";
}

}  // namespace
