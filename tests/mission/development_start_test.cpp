// A map scene opened straight, without the start-up: the mission set-up marks
// the debug start, loads the record and the tables itself and plays the row
// its settings name, a tutorial from its step, or a forced target; a map
// opened from the menu keeps the mission the Map page selected.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/code/content_pack.h"
#include "content/code/mission/map_layout.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/loading/startup/main_loader.h"
#include "game/mission/mission_initializer.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/core/core_test_support.h"

namespace {

// Opens a map scene with all of the game's content registered but no start-up run before it.
// StartMap builds the scene, lets the test change the set-up's settings and runs one frame, after
// which the chosen mission is in PlayerData. The outcome depends on static state, such as whether
// the tables are loaded, so the statics are reset around each test and before each case inside a
// loop.
class DevelopmentStartTest : public ::testing::Test {
protected:
    DevelopmentStartTest() {
        coretest::ResetCoreStatics();
        content::RegisterContent();
    }
    ~DevelopmentStartTest() override {
        engine::Resources::ClearRegistrations();
        coretest::ResetCoreStatics();
    }

    // The map built, its set-up told `settings` before it takes its mission.
    template <class Settings>
    const GameMissionData& StartMap(Settings settings) {
        // The set-up already exists when LoadScene returns but takes its mission only in the frame
        // that follows. Settings changed after that frame would come too late.
        engine::SceneManager::LoadScene(content::MapSceneName(1));
        MissionInitializer* initializer = MissionInitializer::instance.Get();
        EXPECT_TRUE(initializer);
        settings(*initializer);
        engine.RunFrame();
        EXPECT_TRUE(PlayerData::selectedMissionGameData);
        // Refers to the mission PlayerData holds, so it is good only until the statics are reset
        // or another mission is selected.
        return *PlayerData::selectedMissionGameData;
    }

    engine::Engine engine;
};

TEST_F(DevelopmentStartTest, AMapOpenedStraightPlaysTheRowItsSettingsName) {
    struct Case {
        const char* name;
        MissionModes mode;
        int row;
        MissionModes playedAs;
    };
    const Case cases[] = {
        {"a main contract", MissionModes::Mission, 2, MissionModes::Mission},
        {"a boss hunt", MissionModes::Boss, 1, MissionModes::Boss},
        {"a freelance prey hunt", MissionModes::FreelancePrey, 1, MissionModes::FreelancePrey},
        {"a freelance hunter hunt", MissionModes::FreelanceHunter, 1, MissionModes::FreelanceHunter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left the tables loaded and the debug start marked; without a reset this
        // map would not count as opened straight.
        coretest::ResetCoreStatics();
        const GameMissionData& played = StartMap([&](MissionInitializer& initializer) {
            initializer.modeToRun = c.mode;
            initializer.defaultMissionNo = c.row;
            initializer.startGun = 2;
            initializer.upgradeLvl = 3;
        });
        EXPECT_TRUE(MainLoader::debugStart);
        EXPECT_TRUE(GameDataHolder::initialized) << "the tables loaded";
        EXPECT_EQ(played.type, c.playedAs);
        EXPECT_EQ(played.id, c.row);
        // The gun id is the upgrade level plus 15 for each gun after the first: gun 2 at level 3
        // gives 3 + 30 - 15 = 18.
        EXPECT_EQ(PlayerData::prefs().equippedGunID, 3 + 2 * 15 - 15);
        // Without testTutorial a straight start counts the tutorial as finished, so no tutorial
        // step interferes with the mission.
        EXPECT_EQ(TutorialManager::step, TutorialStep::TutorialFinished);
        EXPECT_EQ(Global::ActivePage(), Global::MenuPages::Ingame);
        EXPECT_EQ(MissionInitializer::instance->thisMission.id, c.row) << "the set-up plays it";
    }
}

TEST_F(DevelopmentStartTest, ATutorialStartTakesItsRowAndStepAndAForcedEnemyTakesTheTarget) {
    struct Case {
        const char* name;
        MissionModes mode;
        bool boosts;
        // The key of the expected row in the tutorial table. The mode selects it: None leads to
        // "basic", which is played as a Mission and is the one case that leaves debugStart false.
        const char* row;
        MissionModes playedAs;
        bool debugStart;
    };
    const Case cases[] = {
        {"the basic tutorial runs as after the start-up", MissionModes::None, false, "basic",
         MissionModes::Mission, false},
        {"the prey tutorial", MissionModes::FreelancePrey, true, "prey", MissionModes::FreelancePrey, true},
        {"the predator tutorial", MissionModes::FreelanceHunter, false, "predator",
         MissionModes::FreelanceHunter, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coretest::ResetCoreStatics();
        const GameMissionData& played = StartMap([&](MissionInitializer& initializer) {
            initializer.modeToRun = c.mode;
            initializer.testTutorial = true;
            initializer.tutStep = TutorialStep::ShootAndKill;
            initializer.tutorialBoosts = c.boosts;
        });
        EXPECT_EQ(MainLoader::debugStart, c.debugStart);
        // Looked up only after StartMap, because the map's own set-up loads the tables that the
        // reset emptied.
        const TutorialMission* row = GameDataHolder::tutorialMissions.Find(c.row);
        ASSERT_TRUE(row);
        EXPECT_EQ(played.GetTargetEnemyID(), row->targetEnemy.enemyID);
        EXPECT_EQ(played.type, c.playedAs);
        EXPECT_EQ(TutorialManager::step, TutorialStep::ShootAndKill);
        // tutorialBoosts settles both smaller tutorials together: set, they count as complete; not
        // set, they have yet to begin.
        EXPECT_EQ(TutorialManager::qteStep,
                  c.boosts ? QTETutStep::QTETutorialComplete : QTETutStep::NotTrigerred);
        EXPECT_EQ(TutorialManager::infravisionStep, c.boosts ? InfravisionTutStep::InfravisionTutorialComplete
                                                             : InfravisionTutStep::NotTrigerred);
    }

    coretest::ResetCoreStatics();
    // No mode or row is named here, so the target has to come from the forced id alone. One such
    // enemy is put in the mission, and a hit anywhere counts as the kill.
    const GameMissionData& forced = StartMap([](MissionInitializer& initializer) {
        initializer.forceEnemy = true;
        initializer.forcedEnemyID = 5;
    });
    EXPECT_EQ(forced.targetEnemy.enemyID, 5);
    EXPECT_EQ(forced.targetEnemy.maximumInMission, 1);
    EXPECT_EQ(forced.killType, HitBoxType::Any);
}

TEST_F(DevelopmentStartTest, AMapOpenedFromTheMenuKeepsTheSelectedMission) {
    // Loaded tables are what a map opened from the menu finds, and together with the selected
    // mission they keep the set-up from making a debug start.
    GameDataHolder::initialized = true;
    auto selected = std::make_shared<GameMissionData>();
    selected->id = 77;
    selected->type = MissionModes::FreelancePrey;
    PlayerData::selectedMissionGameData = selected;
    const GameMissionData& played =
        StartMap([](MissionInitializer& initializer) { initializer.modeToRun = MissionModes::Boss; });
    EXPECT_FALSE(MainLoader::debugStart);
    // Compares addresses, so an equal copy put in place of the selected mission would fail too.
    EXPECT_EQ(&played, selected.get());
    EXPECT_EQ(MissionInitializer::instance->thisMission.id, 77);
}

}  // namespace
