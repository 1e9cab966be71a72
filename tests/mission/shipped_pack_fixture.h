#pragma once
// The shipped content pack registered with the tables a map's set-up reads,
// for tests that open a shipped map scene as it is built and try what it holds.

#include <gtest/gtest.h>

#include "content/code/content_pack.h"
#include "content/code/mission/map_layout.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "game/data/game_data_holder.h"
#include "game/mission/mission_initializer.h"
#include "tests/core/core_test_support.h"

namespace missiontest {

class ShippedPackTest : public ::testing::Test {
protected:
    ShippedPackTest() {
        coretest::ResetCoreStatics();
        content::RegisterContent();
        GameDataHolder::LoadEnemies();
        GameDataHolder::LoadNormalMissions();
        GameDataHolder::LoadTutorialMissions();
    }
    ~ShippedPackTest() override {
        engine::Resources::ClearRegistrations();
        coretest::ResetCoreStatics();
    }

    void LoadMap(int level) {
        engine::SceneManager::LoadScene(content::MapSceneName(level));
        engine.RunFrame();
    }

    // No mission is selected: the set-up would give up and leave the map, so
    // what the scene holds is tried with it held.
    static void HoldSetUp() { MissionInitializer::instance->gameObject().SetActive(false); }

    engine::Engine engine;
};

}  // namespace missiontest
