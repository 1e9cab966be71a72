// The spawn test tools: enemies put on a route at a period, alerted and
// changed from their buttons; the spawn counters, the orbit camera's angle
// clamp and the restart on a chosen spawn point.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_injector.h"
#include "engine/math/quaternion.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/immediate_gui_tester.h"
#include "game/core/static_reset.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/enemy/nav_point_route.h"
#include "game/player/look/player_move.h"
#include "game/player/look/player_spawn_helper.h"
#include "game/tools/nav_point_spawn_controller.h"
#include "game/tools/spawner_test.h"
#include "tests/tools/tool_test_support.h"

namespace {

// Drives the spawn tools through whole engine frames and simulated clicks, then reads the
// resulting lists, counters and transforms. The base fixture registers three enemy templates that
// differ only by name and offers helpers to build a spawner and press its buttons. The derived
// fixture adds a player and three spawn points for SpawnerTest, whose counters are static and so
// belong to no single component. The last test needs none of this and calls a static function
// directly.
class SpawnTestToolsTest : public ::testing::Test {
protected:
    SpawnTestToolsTest() {
        ResetGameStatics();
        // The size matters to the clicks: Step computes the height it clicks at from 1080.
        engine::Screen::SetResolution(1920, 1080);
        content::RegisterContent();  // the enemies' time manager
        engine::ImmediateGui::EnsureInstalled();
        for (const char* kind : {"KindA", "KindB", "KindC"})
            engine::Resources::RegisterTemplate(kind, [](engine::GameObject& root) {
                (void)root.AddComponent<GroundNavPointEnemyController>();
            });
    }
    ~SpawnTestToolsTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        engine::Screen::ResetForTesting();
        ResetGameStatics();
    }

    // Links route and spawner before a frame runs. The templates go in as KindA, KindB and KindC,
    // the order in which spwanIndex steps through them.
    NavPointSpawnController& MakeSpawner() {
        auto& route = engine::GameObject::Create("Route").AddComponent<NavPointRoute>();
        auto& spawner = engine::GameObject::Create("Spawner").AddComponent<NavPointSpawnController>();
        spawner.navPointRoute = route;
        for (const char* kind : {"KindA", "KindB", "KindC"})
            spawner.enemyObjects.push_back(engine::Resources::LoadTemplate(kind));
        return spawner;
    }

    // The names of the spawned enemies still in the scene, in spawn order.
    static std::vector<std::string> EnemyNames() {
        std::vector<std::string> names;
        // Looks at root objects only, so an enemy parented under another object would not be
        // listed. The pending-destroy check leaves out enemies that are destroyed but still among
        // the roots.
        for (engine::GameObject* root : engine::SceneManager::GetRootGameObjects())
            if (!root->IsPendingDestroy() && root->GetComponent<NavPointEnemyController>())
                names.push_back(root->name());
        return names;
    }

    // An immediate-mode button reports its click while it is being drawn, so the click takes
    // effect in the frame run after it.
    void Press(const char* label) {
        engine::ImmediateGuiTester::ClickButton(label);
        engine.RunFrame();
    }

    // A member is constructed before the constructor's body and destroyed after the destructor's
    // body, so registering and clearing both happen while the engine is alive.
    engine::Engine engine;
};

TEST_F(SpawnTestToolsTest, AnEnemyComesEveryPeriodOnTheRoute) {
    NavPointSpawnController& spawner = MakeSpawner();
    // Five seconds hold three spawns: one at the start, then one every two seconds, at about 0, 2
    // and 4.
    engine.RunSeconds(5);
    EXPECT_EQ(EnemyNames(), (std::vector<std::string>{"enemy0", "enemy1", "enemy2"}));
    ASSERT_EQ(spawner.enemyList.size(), 3U);
    for (const auto& enemy : spawner.enemyList) {
        EXPECT_EQ(enemy->navPointRoute.Get(), spawner.navPointRoute.Get());
        EXPECT_FALSE(enemy->_isAlerted);
    }
}

TEST_F(SpawnTestToolsTest, AlertMarksOnlyLaterEnemiesAndShowsTheRedLabel) {
    NavPointSpawnController& spawner = MakeSpawner();
    engine.RunFrame();
    EXPECT_EQ(engine::ImmediateGuiTester::FrameLog().size(), 3U) << "no label before the alert";
    Press("Alert");
    // The first enemy was there before the press and keeps its flag. 2.1 seconds is just long
    // enough for the second, which is created alerted.
    engine.RunSeconds(2.1);
    ASSERT_EQ(spawner.enemyList.size(), 2U);
    EXPECT_FALSE(spawner.enemyList[0]->_isAlerted);
    EXPECT_TRUE(spawner.enemyList[1]->_isAlerted);
    // Read as the last record, so this depends on the spawner drawing the label after its three
    // other controls.
    const engine::GuiRecord& label = engine::ImmediateGuiTester::FrameLog().back();
    EXPECT_EQ(label.kind, engine::GuiControl::Label);
    EXPECT_EQ(label.text, "Alert");
    EXPECT_TRUE(tool_test::SameColor(label.style.normal.textColor, engine::Color::red()));
    EXPECT_EQ(label.style.fontSize, 50);
}

TEST_F(SpawnTestToolsTest, ChangeEnemyClearsTheSceneAndResumesWithTheNextTemplate) {
    NavPointSpawnController& spawner = MakeSpawner();
    engine.RunSeconds(3);
    ASSERT_EQ(spawner.enemyList.size(), 2U);
    // Three presses take the index from 0 to 1, to 2 and back to 0, which covers the wrap past the
    // last template.
    for (const int expected : {1, 2, 0}) {
        Press("Change enemy");
        EXPECT_EQ(spawner.spwanIndex, expected);
        EXPECT_TRUE(spawner.enemyList.empty());
        engine.RunFrame();
        EXPECT_TRUE(EnemyNames().empty()) << "every listed enemy vanishes at once";
        // The press and the extra frame have used up a little of the wait already, so 1.9 seconds
        // more still falls short of two, and a further 0.2 passes it.
        engine.RunSeconds(1.9);
        EXPECT_TRUE(EnemyNames().empty()) << "spawning waits two seconds";
        engine.RunSeconds(0.2);
        // Numbering starts again after a change: two enemies had been made before the first press,
        // yet the next one is enemy0 and not enemy2.
        EXPECT_EQ(EnemyNames(), std::vector<std::string>{"enemy0"});
    }
    const char* kinds[] = {"KindA", "KindB", "KindC"};
    // The last pass left the index at 0, so KindA is current. The comparison relies on
    // LoadTemplate giving an equal handle for the same name each time.
    EXPECT_EQ(spawner.enemyObjects[static_cast<size_t>(spawner.spwanIndex)],
              engine::Resources::LoadTemplate(kinds[0]));
}

class SpawnerCountersTest : public SpawnTestToolsTest {
protected:
    SpawnerCountersTest() {
        auto& helper = engine::GameObject::Create("PlayerSpawner").AddComponent<PlayerSpawnHelper>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& point = engine::GameObject::Create("Point" + std::to_string(i));
            point.transform().SetPosition({static_cast<float>(i) * 10, 0, 0});
            helper.playerSpawnPoints.emplace_back(point.AddComponent<PlayerMove>());
        }
        engine::GameObject& rig = engine::GameObject::Create("Rig");
        engine::GameObject& hero = engine::GameObject::Create("Hero");
        // The hero hangs under the rig because a restart is checked by the position of the
        // player's parent.
        hero.transform().SetParent(&rig.transform());
        helper.player = hero.transform();
        auto& test = engine::GameObject::Create("SpawnerTest").AddComponent<SpawnerTest>();
        test.playerSpawner = helper;
        // The local reference hides the member of the same name, so this-> is required.
        this->rig = &rig;
        // One frame fills the GUI log that Step searches for its value button.
        engine.RunFrame();
    }

    // The minus or plus under the value button of that label.
    void Step(const std::string& labelStart, bool plus) {
        for (const engine::GuiRecord& record : engine::ImmediateGuiTester::FrameLog()) {
            // Searching backwards from position 0 can match only at the start, so "ENEMY " finds
            // the button whatever number follows.
            if (record.text.rfind(labelStart, 0) != 0) continue;
            // Picks the middle of the left or right half of the value button's width. For a button
            // at x 0 and 200 wide, minus is clicked at 50 and plus at 150.
            const float x = record.rect.x + (plus ? 1.5f : 0.5f) * record.rect.width / 2;
            // 1080 / 11 is about 98.2, so the click lands at a height of about 108.2, in the row
            // below the value button.
            engine::ImmediateGuiTester::ClickAt({x, 1080.0f / 11 + 10});
            engine.RunFrame();
            return;
        }
        // FAIL leaves only this helper; the calling test carries on with its counters unchanged.
        FAIL() << "no value button " << labelStart;
    }

    engine::GameObject* rig = nullptr;
};

TEST_F(SpawnerCountersTest, TheCountersStepByOneOrFiveWithShift) {
    Step("ENEMY ", true);
    EXPECT_EQ(SpawnerTest::enemyNR, 3);
    Step("Spawn ", false);
    // This counter may go below zero, unlike the player's spawn index.
    EXPECT_EQ(SpawnerTest::spawnGNr, -1);
    // The key is not released, so Shift stays held for both remaining clicks: ENEMY goes from 3 to
    // 3 + 5 = 8.
    engine::InputInjector::KeyDown(engine::KeyCode::LeftShift);
    engine.RunFrame();
    Step("ENEMY ", true);
    EXPECT_EQ(SpawnerTest::enemyNR, 8);
    Step("SNr ", true);
    EXPECT_EQ(SpawnerTest::sNr, 1) << "this counter always steps by one";
    EXPECT_NE(engine::ImmediateGuiTester::Find("ENEMY 8"), nullptr);
}

TEST_F(SpawnerCountersTest, TheSpawnIndexStaysOnThePointsAndRestartPlacesThePlayerThere) {
    Step("PlSpawn ", false);
    EXPECT_EQ(SpawnerTest::pNr, 0) << "below the first point the button stops";
    engine::InputInjector::KeyDown(engine::KeyCode::LeftShift);
    engine.RunFrame();
    // With Shift the step is 5, so 0 + 5 would give 5; it is held at 2, the last index of three
    // points.
    Step("PlSpawn ", true);
    EXPECT_EQ(SpawnerTest::pNr, 2) << "past the last point the button stops";
    engine::ImmediateGuiTester::ClickButton("RESTART");
    engine.RunFrame();
    // Index 2 is the point placed at x = 2 * 10 = 20.
    EXPECT_FLOAT_EQ(rig->transform().position().x, 20);

    // Written directly, past the button's own limit, to show that Restart brings the index into
    // range itself.
    SpawnerTest::pNr = 7;  // as a scene event might leave it
    SpawnerTest::Restart();
    EXPECT_EQ(SpawnerTest::pNr, 2);
}

TEST_F(SpawnerCountersTest, TheOrbitCameraTurnsByYThenXAroundItsTarget) {
    auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    SpawnerTest& test = *SpawnerTest::instance.Get();
    test.cam = camera;
    engine::GameObject& target = engine::GameObject::Create("Target");
    target.transform().SetPosition({1, 2, 3});
    SpawnerTest::camTarget = target.transform();
    test.x = 90;
    test.y = 100;  // above the limit: clamped to 80
    engine.RunFrame();
    // The fields cross over: test.y, clamped to 80, is the turn about the x axis, and test.x is
    // the turn about the y axis.
    const engine::Quaternion rotation = engine::Quaternion::Euler(80, 90, 0);
    // The camera sits ten units behind the target along its own view. At 80 degrees that raises it
    // by 10 * sin 80, about 9.85, to a height near 11.85.
    const engine::Vector3 expected = rotation * engine::Vector3(0, 0, -10) + engine::Vector3(1, 2, 3);
    EXPECT_FLOAT_EQ(test.y, 80);
    EXPECT_NEAR(camera.transform().position().x, expected.x, 1e-4f);
    EXPECT_NEAR(camera.transform().position().y, expected.y, 1e-4f);
    EXPECT_NEAR(camera.transform().position().z, expected.z, 1e-4f);
    EXPECT_GT(camera.transform().position().y, 2) << "looking down from above the target";
}

TEST(SpawnerTestAngles, ClampAngleFoldsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // -370 folds to -10 and 400 to 40; -30 and 90 are only clamped. -800 becomes -440 after one
    // turn of 360, and the wide limits let that show: folding repeatedly would give -80.
    for (const Case c : {Case{-370, -20, 80, -10}, Case{400, -20, 80, 40}, Case{-30, -20, 80, -20},
                         Case{90, -20, 80, 80}, Case{-800, -1000, 1000, -440}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(SpawnerTest::ClampAngle(c.angle, c.min, c.max), c.expected);
    }
}

}  // namespace
