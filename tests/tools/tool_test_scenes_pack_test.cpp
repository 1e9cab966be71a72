// The shipped tool test scenes: each loads by name with what its tool needs,
// and the spawn test brings the pack's enemies onto its route.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/enemy/enemy_templates.h"
#include "content/code/tools/tool_test_scenes.h"
#include "engine/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/immediate_gui_tester.h"
#include "game/core/static_reset.h"
#include "game/tools/nav_point_spawn_controller.h"
#include "game/tools/trailer_controller.h"

namespace {

// Starts every test from reset game statics with the content pack registered. Scenes and templates
// are looked up by name, so registration has to come before the first Load.
class ToolTestScenesTest : public ::testing::Test {
protected:
    // The engine member is built before this body runs, and the reset comes first so that what
    // RegisterContent sets up afterwards is not wiped by it.
    ToolTestScenesTest() {
        ResetGameStatics();
        engine::Screen::SetResolution(1920, 1080);
        content::RegisterContent();
        engine::ImmediateGui::EnsureInstalled();
    }
    // Registrations, scene state and the resolution are static and outlive the engine member, so
    // they are put back here or they would leak into the next test.
    ~ToolTestScenesTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        engine::Screen::ResetForTesting();
        ResetGameStatics();
    }

    // Two frames run after the load, so the checks see objects that have already been through
    // their first updates.
    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        engine.RunFrames(2);
    }

    engine::Engine engine;
};

TEST_F(ToolTestScenesTest, EveryToolSceneLoadsWithItsTool) {
    struct Scene {
        const char* name;
        const char* object;  // the object holding the tool
    };
    const Scene scenes[] = {
        {content::kMoveTestScene, "Moved"},
        {content::kToggleTestScene, "Test1"},
        {content::kCameraReplacementTestScene, "Camera"},
        {content::kFlowItemTestScene, "FlowItem0"},
        {content::kTrailerTestScene, "TrailerController"},
        {content::kTriggerTestScene, "TriggerTest"},
        {content::kCollidersTestScene, "CollidersTest"},
        {content::kReferenceSpawnerScene, "ReferenceSpawner"},
        {content::kNavPointSpawnTestScene, "NavPointSpawnController"},
        {content::kSpawnerTestScene, "Camera"},
        {content::kTurnCurveTestScene, "PointTestOld"},
        {content::kRestrictedZoneTestScene, "PlayerSpawnPoint"},
        {content::kAngleTestScene, "AngleTest"},
    };
    // The scenes load one after another on the same engine, so the name check also shows that each
    // load replaces the scene before it.
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        Load(scene.name);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), scene.name);
        EXPECT_NE(engine::GameObject::Find(scene.object), nullptr);
    }
}

TEST_F(ToolTestScenesTest, TheSpawnTestPutsThePacksEnemiesOnItsRoute) {
    Load(content::kNavPointSpawnTestScene);
    auto* spawner =
        engine::GameObject::Find("NavPointSpawnController")->GetComponent<NavPointSpawnController>();
    ASSERT_NE(spawner, nullptr);
    // After 4.5 seconds exactly three enemies must be out. Index 2 is "enemy2", so names count
    // from zero in spawn order, and the first enemy shares the spawner's own route.
    engine.RunSeconds(4.5);
    ASSERT_EQ(spawner->enemyList.size(), 3U);
    EXPECT_EQ(spawner->enemyList[2]->gameObject().name(), "enemy2");
    EXPECT_EQ(spawner->enemyList[0]->navPointRoute.Get(), spawner->navPointRoute.Get());

    engine::ImmediateGuiTester::ClickButton("Change enemy");
    engine.RunSeconds(2.5);
    // The list holds one enemy, not four or more: changing the enemy starts the list afresh, and
    // 2.5 seconds are enough for one new spawn.
    ASSERT_EQ(spawner->enemyList.size(), 1U);
    EXPECT_EQ(spawner->enemyObjects[1],
              engine::Resources::LoadTemplate(content::EnemyTemplateName(content::kSpawnTestEnemyKinds[1])));
}

TEST_F(ToolTestScenesTest, TheTrailerSceneReplacesItsMissionsEnemies) {
    Load(content::kTrailerTestScene);
    // Asserted because the next line reads through the instance.
    ASSERT_TRUE(TrailerController::instance);
    const auto& enemies = TrailerController::instance->missionData.fakeEnemies;
    ASSERT_TRUE(enemies.has_value());
    EXPECT_EQ(enemies->size(), 3U);
}

}  // namespace
