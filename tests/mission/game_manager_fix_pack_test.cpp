// Every shipped map scene holds its mission set-up and controller together
// for the scene's own references: the same ones the set-up drives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/mission/map_layout.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_manager_fix.h"
#include "game/mission/mission_initializer.h"
#include "tests/core/core_test_support.h"

// A named namespace: the folder's tests are compiled together.
namespace game_manager_fix_pack {

class GameManagerFixPackTest : public ::testing::TestWithParam<int> {
protected:
    GameManagerFixPackTest() {
        coretest::ResetCoreStatics();
        content::RegisterContent();
    }
    ~GameManagerFixPackTest() override {
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        engine::Resources::ClearRegistrations();
        coretest::ResetCoreStatics();
    }

    engine::Engine engine;
};

TEST_P(GameManagerFixPackTest, TheMapHoldsItsSetUpAndControllerTogether) {
    // Built and read before any frame: the set-up starts with the first.
    engine::SceneManager::LoadScene(content::MapSceneName(GetParam()));
    const std::vector<GameManagerFix*> holders = engine::FindObjectsOfType<GameManagerFix>();
    ASSERT_EQ(holders.size(), 1u);
    const MissionInitializer* initializer = MissionInitializer::instance.Get();
    ASSERT_TRUE(initializer);
    EXPECT_EQ(holders.front()->missionInitializer.Get(), initializer);
    ASSERT_TRUE(holders.front()->gameController);
    EXPECT_EQ(holders.front()->gameController.Get(), initializer->inGameController.Get());
}

INSTANTIATE_TEST_SUITE_P(Maps, GameManagerFixPackTest, ::testing::ValuesIn(content::kMapLevels),
                         [](const auto& info) { return "Map" + std::to_string(info.param); });

}  // namespace game_manager_fix_pack
