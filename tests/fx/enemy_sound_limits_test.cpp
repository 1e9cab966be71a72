// The enemy sound registry and the nearest-enemies limit per map.

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/fx/sound/sound_enemy_manager.h"
#include "game/mission/spawn_controller.h"
#include "tests/fx/fx_test_support.h"

namespace fxtest {
namespace {

using Group = SoundEnemyManager::soundGroup;

// These tests place enemies at chosen distances, let the engine run past a refresh of the sound
// manager, and ask which enemies may be heard. The manager sorts the spawn controller's list by
// distance and keeps that order until its next refresh, so the answers depend on when they are
// asked as well as on the distances. The limits come from the loaded map scene.
class EnemySoundLimitsTest : public FxTest {
protected:
    EnemySoundLimitsTest() {
        // The manager is built from this template when Instance is asked for it, so the
        // registration has to come first.
        engine::Resources::RegisterTemplate(
            "SoundEnemyManager", [](engine::GameObject& root) { root.AddComponent<SoundEnemyManager>(); });
        for (const char* scene : {"Map1Harbor", "Map2City", "Menu"})
            engine::SceneManager::RegisterScene(scene, [] {});
        manager = SoundEnemyManager::Instance();
        // The limits for voices and steps differ, so one list of enemies can tell the two
        // questions apart. MaxStepMap1 is left alone, and the harbour test counts on it being 0.
        manager->MaxGeneralMap2 = 2;
        manager->MaxStepMap2 = 1;
        manager->MaxGeneralMap1 = 10;
    }
    ~EnemySoundLimitsTest() override { SpawnController::ResetForTesting(); }

    void LoadMap(const char* name) {
        engine::SceneManager::LoadScene(name);
        // The scene change takes a frame, after which the manager is fetched again so that no
        // pointer from before the load is used.
        engine.RunFrame();
        manager = SoundEnemyManager::Instance();
    }

    // Enemies on the map in spawn order, at these distances from the player.
    std::vector<NavPointEnemyController*> Spawn(std::initializer_list<float> distances) {
        SpawnController& spawn = engine::GameObject::Create("Spawn").AddComponent<SpawnController>();
        SpawnController::instance = spawn;
        std::vector<NavPointEnemyController*> enemies;
        for (float distance : distances) {
            // The enemies are never activated, so they don't move or update by themselves and the
            // distances stay as given.
            engine::GameObject& object = Inactive("Dino");
            object.transform().SetPosition({distance, 0, 0});
            auto& enemy = object.AddComponent<GroundNavPointEnemyController>();
            spawn.enemiesOnMap.emplace_back(enemy);
            enemies.push_back(&enemy);
        }
        return enemies;
    }

    // The manager knows an enemy by the ID of its game object, not by that of its controller
    // component.
    static int Id(const NavPointEnemyController* enemy) { return enemy->gameObject().GetInstanceID(); }

    SoundEnemyManager* manager = nullptr;
};

TEST_F(EnemySoundLimitsTest, OnlyTheNearestAtTheLastRefreshMayPlayVoicesAndSteps) {
    LoadMap("Map2City");
    const auto enemies = Spawn({50, 10, 30, 10, 90});  // two at 10: spawn order keeps the first ahead
    EXPECT_FALSE(manager->playGeneral(Id(enemies[1]))) << "nothing plays before the first refresh";
    // The first refresh falls within these 1.1 seconds. Sorted by distance, the indices are 1, 3,
    // 2, 0, 4: two may use voices (1 and 3) and one may use steps (1).
    engine.RunSeconds(1.1);
    struct Case {
        const char* name;
        int enemy;
        bool general;
        bool step;
    };
    const Case cases[] = {{"nearest, earlier in spawn order", 1, true, true},
                          {"equally near, later in spawn order", 3, true, false},
                          {"third nearest", 2, false, false},
                          {"farthest", 4, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager->playGeneral(Id(enemies[c.enemy])), c.general);
        EXPECT_EQ(manager->playStep(Id(enemies[c.enemy])), c.step);
    }

    // The farthest enemy becomes the nearest. Its stored distance is reset too, or the next sort
    // would still use the 90 measured before.
    enemies[4]->transform().SetPosition({1, 0, 0});
    enemies[4]->distanceToPlayer = -1;  // the enemies here are inactive: no frame clears their measure
    // That makes 2.1 seconds since the spawn and the old order still holds. After 2.1 more the
    // list has been renewed, so the wait between refreshes lies between these two checks.
    engine.RunSeconds(1.0);
    EXPECT_FALSE(manager->playGeneral(Id(enemies[4])))
        << "the order is the cached one until the next refresh";
    engine.RunSeconds(2.1);
    EXPECT_TRUE(manager->playGeneral(Id(enemies[4])));
}

TEST_F(EnemySoundLimitsTest, LimitsFollowTheMapSceneAndADestroyedCachedEnemyAnswersFalse) {
    LoadMap("Map1Harbor");
    auto enemies = Spawn({5, 6, 7});
    engine.RunSeconds(1.1);
    EXPECT_TRUE(manager->playGeneral(Id(enemies[2])))
        << "a limit above the enemy count lets every enemy play";
    EXPECT_FALSE(manager->playStep(Id(enemies[0]))) << "a limit of 0 lets none play";

    // The ID is of the second nearest enemy, which stays alive. It is refused because the
    // destroyed enemy comes before it in the cached order, and the search ends there.
    const int kept = Id(enemies[1]);
    engine::CurrentWorld().DestroyImmediate(enemies[0]->gameObject());
    engine.RunFrame();
    EXPECT_FALSE(manager->playGeneral(kept)) << "a cached enemy gone since the refresh fails the test";

    LoadMap("Menu");
    // A scene that is neither of the two maps has limits of 0, so enemies are silent in the menu.
    EXPECT_EQ(manager->MaxGeneral(), 0);
    EXPECT_EQ(manager->MaxStep(), 0);
}

TEST_F(EnemySoundLimitsTest, GettersKeepPresentClipsOfTheGroupAndNoneForZombies) {
    const auto roar = engine::AudioClip::Create("roar", 1.5f);
    const auto growl = engine::AudioClip::Create("growl", 0.8f);
    // The expected lists fit a record of a clip followed by flags, with small first, large third
    // and underwater fourth. The last flag is set for both clips, yet the zombies group still has
    // to come back empty.
    manager->SoundHit = {{roar, true, false, true, false, true},
                         {nullptr, false, false, true, false, false},
                         {growl, false, true, true, false, true}};
    struct Case {
        const char* name;
        Group group;
        SoundEnemyManager::Clips expected;
    };
    // The small row shows that a clip with its flag off is left out, and the underwater row that a
    // group with no flag set gives an empty list, not an error.
    const Case cases[] = {{"small", Group::small, {roar}},
                          {"large skips the record without a clip", Group::large, {roar, growl}},
                          {"underwater", Group::underwater, {}},
                          {"zombies never read their flag", Group::zombies, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SoundEnemyManager::getAllSoundHit(c.group), c.expected);
    }
    // Index 7 is out of range and is ignored. Removing index 0 leaves two records and the new one
    // makes three again, with no clip in it yet.
    manager->delSoundHit(7);
    manager->delSoundHit(0);
    manager->newSoundHit();
    EXPECT_EQ(manager->SoundHit.size(), 3u);
    EXPECT_FALSE(manager->SoundHit.back().sound);
}

}  // namespace
}  // namespace fxtest
