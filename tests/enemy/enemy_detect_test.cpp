// The crosshair detection: a ray each physics step, focus events once per
// change, the card cleared 0.4 s after the last hit, the shot look chosen.

#include "game/enemy/enemy_detect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "game/enemy/enemy_gui_info.h"
#include "game/enemy/enemy_properties.h"
#include "game/fx/scene_lut.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "game/player/weapon.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using engine::Vector3;

class EnemyDetectTest : public EnemyTest {
protected:
    EnemyDetectTest() {
        Make<SpawnController>("spawn");
        auto& mission = Make<MissionInitializer>("mission");
        mission.thisMission.minimalTargetShots = 2;
        lut = &Make<LUTSystem::SceneLUT>("lut");
        mission.sceneLUT = lut;
        GameController::inGameControlActive = true;
        eye = &engine::GameObject::Create("camera").transform();
        card = &Make<EnemyGUIInfo>("card");
        card->hpBar = &Make<HPBar>("cardBar");
        detect = &Make<EnemyDetect>("detect");
        detect->enemyInfo = card;
        detect->Init(*eye);
        EnemyDetect::onDetected.Add("count", [this] { ++detectedEvents; });
        EnemyDetect::onFocusLost.Add("count", [this] { ++lostEvents; });
    }

    // An enemy whose body stands in as a 2 x 2 x 2 box at `position`.
    GroundNavPointEnemyController& Target(Vector3 position, float hp = 50) {
        TestEnemy enemy = MakeEnemy(position);
        enemy.controller->stats.hp = enemy.controller->stats.maxHP = hp;
        enemy.controller->boundSize = 8;
        enemy.controller->properties = &enemy.controller->gameObject().AddComponent<EnemyProperties>();
        enemy.controller->gameObject().AddComponent<engine::BoxCollider>().size = {2, 2, 2};
        return *enemy.controller;
    }

    void Look(Vector3 at) { eye->SetRotation(engine::Quaternion::LookRotation(at - eye->position())); }
    void Steps(int count) { engine.RunFrames(count, 0.02f); }

    engine::Transform* eye = nullptr;
    EnemyGUIInfo* card = nullptr;
    EnemyDetect* detect = nullptr;
    LUTSystem::SceneLUT* lut = nullptr;
    int detectedEvents = 0;
    int lostEvents = 0;
};

TEST_F(EnemyDetectTest, FocusIsRaisedOnceAndTheCardClearsAfterFourTenths) {
    auto& enemy = Target({0, 0, 30});
    Look({0, 0, 30});
    Steps(5);
    EXPECT_EQ(detectedEvents, 1);
    EXPECT_NEAR(EnemyDetect::hitDistance, 29, 1e-3f);
    EXPECT_EQ(EnemyDetect::boundsSize, 8);
    EXPECT_EQ(card->currentEnemy.Get(), &enemy);
    EXPECT_TRUE(enemy.properties->detected) << "outlined";
    EXPECT_EQ(card->hpBar->Dividers(), 1) << "two shots needed: one mark";
    Look({0, 50, 30});
    Steps(5);
    EXPECT_EQ(lostEvents, 1);
    EXPECT_EQ(EnemyDetect::hitDistance, 0);
    EXPECT_EQ(card->currentEnemy.Get(), &enemy) << "the card lingers";
    Steps(20);
    EXPECT_FALSE(card->currentEnemy) << "cleared 0.4 s after the last hit";
    EXPECT_FALSE(enemy.properties->detected);
    EXPECT_EQ(lostEvents, 1);
}

TEST_F(EnemyDetectTest, SweepingFromOneEnemyToAnotherRaisesNoEvent) {
    auto& a = Target({-3, 0, 30});
    auto& b = Target({3, 0, 30});
    Look({-3, 0, 30});
    Steps(2);
    Look({3, 0, 30});
    Steps(2);
    EXPECT_EQ(detectedEvents, 1);
    EXPECT_EQ(lostEvents, 0);
    EXPECT_FALSE(a.properties->detected);
    EXPECT_TRUE(b.properties->detected);
    EXPECT_EQ(card->currentEnemy.Get(), &b);
}

TEST_F(EnemyDetectTest, ReachAndObstacles) {
    struct Case {
        const char* name;
        float distance;
        bool wall;
        bool detected;
    };
    const std::vector<Case> cases = {
        {"399 away", 400, false, true},
        {"401 away", 402, false, false},
        {"behind a wall", 30, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& enemy = Target({0, 0, c.distance});
        engine::GameObject* wall = nullptr;
        if (c.wall) {
            wall = &engine::GameObject::Create("wall");
            wall->transform().SetPosition({0, 0, 10});
            wall->AddComponent<engine::BoxCollider>().size = {10, 10, 1};
        }
        Look({0, 0, c.distance});
        Steps(2);
        EXPECT_EQ(detect->detected, c.detected);
        EXPECT_EQ(EnemyDetect::hitDistance > 0, c.detected);
        engine::Destroy(enemy.gameObject());
        if (wall) engine::Destroy(*wall);
        Steps(30);
    }
}

TEST_F(EnemyDetectTest, TheShotLookFollowsTheCrosshairAndZoomClearsTheCard) {
    lut->shootLutSettings.lutTex = std::make_shared<engine::Texture2D>(4, 4);
    lut->customsShootLutSettings.lutTex = std::make_shared<engine::Texture2D>(4, 4);
    Weapon::PostShoot.Fire();
    EXPECT_EQ(lut->blendLut, lut->shootLutSettings.lutTex) << "empty terrain";
    Target({0, 0, 30});
    Look({0, 0, 30});
    Steps(2);
    Weapon::PostShoot.Fire();
    EXPECT_EQ(lut->blendLut, lut->customsShootLutSettings.lutTex) << "an enemy under the crosshair";
    Weapon::onScopeEnabled.Fire();
    EXPECT_FALSE(card->currentEnemy);
    EXPECT_FALSE(detect->detected);
    EXPECT_EQ(lostEvents, 0) << "a zoom clears without a focus event";
    Steps(1);
    EXPECT_EQ(detectedEvents, 2) << "found again at the next step";
}

}  // namespace
}  // namespace enemytest
