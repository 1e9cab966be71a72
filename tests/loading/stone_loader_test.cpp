// The stone loader screen and the relay scene: the order of the closed
// chain, a reused loader's reset, the named continue actions, input coming
// back when the loader goes, and the relay's warm-up and opening for the menu.

#include "game/loading/startup/stone_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/code/core/core_templates.h"
#include "content/code/loading/loader_templates.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/shader_variant_collection.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/loading/startup/load_next_map.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/loader_hand_over.h"

namespace {

using Calls = std::vector<std::string>;

// Runs the loader on a real engine with two tiny scenes, MenuNEW and Map2, each holding one
// object. What the loader calls back, whether through the hand-over or through a caller's closed
// and open actions, is appended to calls, so a test checks both what ran and in which order. Time
// moves only through frames the test runs. The game's state is static, so the constructor resets
// it before binding the hand-over, and the destructor resets it again for the next test.
class StoneLoaderTest : public ::testing::Test {
protected:
    StoneLoaderTest() {
        ResetGameStatics();
        content::RegisterLoaderTemplates();
        engine::SceneManager::RegisterScene("MenuNEW", [] { engine::GameObject::Create("Menu"); });
        engine::SceneManager::RegisterScene("Map2", [] { engine::GameObject::Create("Map"); });
        LoaderHandOver::Bind({[this] { calls.push_back("StartGame"); },
                              [this] { calls.push_back("EnableControl"); }, nullptr, nullptr});
    }
    ~StoneLoaderTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
    }
    // Frames are counted at 60 a second and rounded to the nearest: 0.35 s gives 21. Without the
    // added half, a product just under a whole number would lose a frame.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // The name is copied into the action, which runs long after this call returns. The fixture is
    // held by pointer, so the action must not run once the fixture is gone.
    BaseLoader::Action Note(std::string name) {
        return [this, name] { calls.push_back(name); };
    }

    engine::Engine engine;
    Calls calls;
};

TEST_F(StoneLoaderTest, TheClosedChainLoadsBlankBeforeTheCallersActionOnce) {
    Global::levelToLoad = "Map2";  // where the relay goes on to
    StoneLoader::Load(
        true, [this] { calls.push_back("closed in " + engine::SceneManager::ActiveSceneName()); }, nullptr);
    ASSERT_TRUE(BaseLoader::instance);
    const BaseLoader* first = BaseLoader::instance.Get();
    // Stops 0.15 s after the closing clip, before the chain's 0.2 s are up; the further 0.1 s
    // below brings it to 0.25 s, past that point.
    RunSeconds(content::kStoneClipSeconds + 0.15f);
    EXPECT_TRUE(calls.empty()) << "the chain runs 0.2 s after the closed pose";
    RunSeconds(0.1f);
    ASSERT_EQ(calls.size(), 1u);
    RunSeconds(0.5f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Map2");
    EXPECT_TRUE(BaseLoader::instance->gameObject().SurvivesSceneLoad());

    // A second close of the same loader: LoadBlank took itself out.
    BaseLoader::instance->Close();
    RunSeconds(content::kStoneClipSeconds + 0.3f);
    // The caller's action stays attached to the loader and runs once per close, which makes two
    // entries.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(BaseLoader::instance.Get(), first);
}

TEST_F(StoneLoaderTest, ASaveInProgressHoldsTheBlankLoadAtMostThreeSeconds) {
    // The test never clears the flag, so it is the time limit that lets the load through.
    PlayerPrefsController::saveInProgress = true;
    Global::levelToLoad = "Map2";
    StoneLoader::Load(true, nullptr, nullptr);
    // The chain starts 0.2 s after the clip, so at 2.8 s the save has held it for about 2.6 s and
    // the map must not be there. One second more makes about 3.6 s, past the limit of three.
    RunSeconds(content::kStoneClipSeconds + 0.3f + 2.5f);
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), "Map2");
    RunSeconds(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Map2");
}

TEST_F(StoneLoaderTest, ALoadOverALiveLoaderReusesItWithItsEventsEmptied) {
    StoneLoader::Load(false, Note("first closed"), Note("first open"));
    BaseLoader* first = BaseLoader::instance.Get();
    // Comes before any frame has run, so the first closed action is still pending. The reused
    // loader must drop it together with the first open action, or both would show up in calls.
    StoneLoader::Load(false, Note("second closed"), Note("second open"));
    EXPECT_EQ(BaseLoader::instance.Get(), first);
    RunSeconds(1);
    EXPECT_EQ(calls, (Calls{"second closed"}));
    // The action is only stored here by its name; Continue looks it up and runs it. This one opens
    // the screen, which runs the open event and removes the loader.
    BaseLoader::instance->SetContinueAction("GoToPostGame");
    BaseLoader::instance->Continue();
    RunSeconds(1);
    EXPECT_EQ(calls, (Calls{"second closed", "second open"}));
    EXPECT_FALSE(BaseLoader::instance);
}

// One row of the continue table: the action's name, the calls it must lead to within a second, and
// whether the loader is gone by then.
struct ContinueCase {
    const char* name;
    const char* action;
    Calls expected;
    bool destroyed;
};

TEST_F(StoneLoaderTest, ALoaderThatGoesTakesItsClosedActionsWithIt) {
    struct Case {
        const char* name;
        void (*remove)(engine::GameObject&);
    };
    // The lambdas capture nothing, so they convert to the plain function pointers the table holds.
    const Case cases[] = {
        {"a plain destroy", [](engine::GameObject& loader) { engine::Destroy(loader); }},
        {"destroyed at once", [](engine::GameObject& loader) { engine::DestroyImmediate(loader); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        StoneLoader::Load(false, Note("first closed"), nullptr);
        ASSERT_TRUE(BaseLoader::instance);
        // The loader is removed while its close is still under way, with the first closed action
        // not yet run. Left behind in shared state, that action would run with the second loader's
        // close.
        c.remove(BaseLoader::instance->gameObject());
        // A plain Destroy takes effect only as the frame runs, so without this frame the loader
        // would still be found below.
        engine.RunFrame();
        ASSERT_FALSE(BaseLoader::instance);
        StoneLoader::Load(false, Note("second closed"), nullptr);
        RunSeconds(content::kStoneClipSeconds + 0.3f);
        EXPECT_EQ(calls, (Calls{"second closed"}));
        // The next case must start without a live loader, or its Load would reuse this one instead
        // of making its own.
        engine::DestroyImmediate(BaseLoader::instance->gameObject());
    }
}

TEST_F(StoneLoaderTest, ContinueActionsAreCalledByName) {
    const ContinueCase cases[] = {
        {"post-game opens at once", "GoToPostGame", {"opened"}, true},
        {"menu waits for the relay", "GoToMenu", {}, false},
        {"game play through the start of the mission", "GoToGamePlay", {"StartGame"}, false},
        {"an unknown name does nothing", "GoNowhere", {}, false},
    };
    for (const ContinueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset gives each row fresh statics, and the hand-over is bound again after it so
        // that StartGame and EnableControl are still recorded.
        ResetGameStatics();
        LoaderHandOver::Bind({[this] { calls.push_back("StartGame"); },
                              [this] { calls.push_back("EnableControl"); }, nullptr, nullptr});
        calls.clear();
        StoneLoader::Load(false, nullptr, Note("opened"));
        RunSeconds(1);
        // Input is switched off by hand so that finding it on afterwards shows the departing
        // loader switched it back.
        Global::inputEnabled = false;
        BaseLoader::instance->SetContinueAction(c.action);
        BaseLoader::instance->Continue();
        RunSeconds(1);
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(!BaseLoader::instance, c.destroyed);
        if (c.destroyed) {
            EXPECT_TRUE(Global::inputEnabled);
        }
        // Rows whose loader stays would otherwise hand it on to the next row.
        if (BaseLoader::instance) engine::DestroyImmediate(BaseLoader::instance->gameObject());
    }
}

TEST_F(StoneLoaderTest, TheGamePlayOpeningEnablesControlWhenTheControllerOpensTheScreen) {
    StoneLoader::Load(false, nullptr, nullptr);
    RunSeconds(1);
    BaseLoader::instance->SetContinueAction("GoToGamePlay");
    BaseLoader::instance->Continue();
    // Pins the start of the mission between 0.35 s and 0.45 s after Continue: nothing is recorded
    // at the first check, StartGame at the second.
    RunSeconds(0.35f);
    EXPECT_TRUE(calls.empty());
    RunSeconds(0.1f);
    EXPECT_EQ(calls, (Calls{"StartGame"}));
    // Continue alone leaves the screen closed. It takes this call to open it, and only then is
    // EnableControl called and the loader removed.
    BaseLoader::instance->Open();  // the controller's switch to play
    RunSeconds(1);
    EXPECT_EQ(calls, (Calls{"StartGame", "EnableControl"}));
    EXPECT_FALSE(BaseLoader::instance);
}

TEST_F(StoneLoaderTest, AStoneLoaderWithoutItsOpenEventStaysAfterOpening) {
    StoneLoader::Load(false, nullptr, Note("opened"));
    RunSeconds(1);
    // Open is called with no continue action chosen before it. The caller's open action then does
    // not run and the loader stays alive.
    BaseLoader::instance->Open();
    RunSeconds(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(BaseLoader::instance);
    // Destroying the loader directly must bring input back too, not only the normal way out
    // through its open event.
    Global::inputEnabled = false;
    engine::DestroyImmediate(BaseLoader::instance->gameObject());
    EXPECT_TRUE(Global::inputEnabled);
    EXPECT_FALSE(BaseLoader::instance);
}

TEST_F(StoneLoaderTest, TheWayBackToTheMenuOpensThroughTheRelayAfterWarmingThePlayedMap) {
    auto mission = std::make_shared<GameMissionData>();
    mission->levelID = 2;
    PlayerData::selectedMissionGameData = mission;
    Global::levelToLoad = "MenuNEW";
    const std::shared_ptr<engine::ShaderVariantCollection> shaders = content::MapShaders(2);
    // The collection is shared and may have been warmed before this test, so the count is compared
    // with its starting value: one more warm-up at most, and none is also accepted.
    const int warmedBefore = shaders->WarmUpCount();

    // The closed action chooses GoToMenu itself, so the name is in place when Continue is called a
    // second later.
    StoneLoader::Load(
        true, [] { BaseLoader::instance->SetContinueAction("GoToMenu"); }, Note("input on"));
    RunSeconds(1);
    BaseLoader::instance->Continue();
    RunSeconds(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuNEW");
    EXPECT_TRUE(shaders->isWarmedUp());
    EXPECT_LE(shaders->WarmUpCount(), warmedBefore + 1);
    EXPECT_EQ(calls, (Calls{"input on"}));
    EXPECT_FALSE(BaseLoader::instance);
    // The relay's own object must be gone once the menu is open.
    EXPECT_EQ(engine::GameObject::Find("LoadNextMap"), nullptr);
}

TEST_F(StoneLoaderTest, TheRelayToAMapLeavesTheLoaderClosed) {
    auto mission = std::make_shared<GameMissionData>();
    mission->levelID = 2;
    PlayerData::selectedMissionGameData = mission;
    Global::levelToLoad = "Map2";
    StoneLoader::Load(true, nullptr, Note("opened"));
    // Three seconds are ample for the close and the relay. The loader must still be there with its
    // open action not run, since on a map the opening is left to the game's own start.
    RunSeconds(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Map2");
    EXPECT_TRUE(BaseLoader::instance);
    EXPECT_TRUE(calls.empty());
}

// A launched map that cannot be built (its content throws, or it is not
// there at all) gives back the energy its launch spent, on the record handed
// to the disk, and the menu loads instead with the loader opening on it; the
// run's exit tells of it. A map that builds keeps what was spent.
TEST_F(StoneLoaderTest, AMapThatCannotBeBuiltGivesTheEnergyBackAndTheMenuLoadsInstead) {
    struct Case {
        const char* name;
        const char* map;
        bool builds;
    };
    const Case cases[] = {{"a map whose content throws", "Map4", false},
                          {"a map that is not there", "Map9", false},
                          {"a map that builds", "Map2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content::RegisterCoreTemplates();  // the saving controller the give-back writes through
        engine::SceneManager::RegisterScene("Map4", [] { throw std::runtime_error("a broken layout"); });
        engine::Application::ResetForTesting();
        engine::Prefs::ResetForTesting();
        calls.clear();
        // Each case gets a newly made record, so energy given back in one row cannot carry over to
        // the next.
        PlayerPrefsController::prefsContainer.emplace();
        PlayerPrefsController::prefsContainer->Init();
        PlayerData::SetEnergy(3);
        // With 3 left and 5 spent on the launch, a failed build must end on 8 and a built map on
        // 3.
        LoadNextMap::launchEnergy = 5;
        // Set so that finding it off after a failed build shows the give-back released it.
        PlayerPrefsController::saveLock = true;
        Global::levelToLoad = c.map;
        // The failing rows log an expected error; it is kept off the console while the capture
        // still collects it.
        engine::SetLogToStandardError(false);
        engine::LogCapture log;
        StoneLoader::Load(true, nullptr, Note("opened"));
        RunSeconds(3);
        engine::SetLogToStandardError(true);

        // Cleared whichever way the load went, so the same launch cannot be given back twice.
        EXPECT_EQ(LoadNextMap::launchEnergy, 0);
        if (c.builds) {
            EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.map);
            EXPECT_EQ(PlayerData::energy(), 3);
            EXPECT_EQ(engine::Application::exitCode(), 0);
        } else {
            EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuNEW");
            EXPECT_EQ(PlayerData::energy(), 8) << "the launch's 5 given back";
            // Reads the stored text and not the record in memory, which shows the new energy was
            // written. A missing key reads as 0 and fails the check.
            const nlohmann::json stored = nlohmann::json::parse(engine::Prefs::GetString("FullSnapShot"));
            EXPECT_EQ(stored.value("energy", 0), 8) << "handed to the disk with it";
            EXPECT_FALSE(PlayerPrefsController::saveLock);
            EXPECT_EQ(engine::Application::exitCode(), 1);
            EXPECT_TRUE(
                log.Contains(std::string("[LoadNextMap] \"") + c.map +
                             "\" cannot be built: energy 3 -> 8 given back, loading \"MenuNEW\" instead"));
            EXPECT_EQ(calls, (Calls{"opened"})) << "the loader opens on the menu";
            EXPECT_FALSE(BaseLoader::instance);
        }
        if (BaseLoader::instance) engine::DestroyImmediate(BaseLoader::instance->gameObject());
        engine::SceneManager::ResetState();
        ResetGameStatics();
    }
    // The fixture's destructor does not reset the exit code or the stored preferences, so they are
    // cleared here for the tests that follow.
    engine::Application::ResetForTesting();
    engine::Prefs::ResetForTesting();
}

}  // namespace
