// The mission loaders from a map-page call to the running game: the close,
// "Blank" and the map, the set-up's end event, the showcase, the back key,
// the start of play, the opening and the loader's end; the underwater
// loader's earlier opening; a mission without a showcase; a reused loader.

#include "game/mission/mission_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/code/core/core_templates.h"
#include "content/code/data/language_templates.h"
#include "content/code/loading/loader_templates.h"
#include "content/code/mission/mission_loader_templates.h"
#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_data.h"
#include "game/loading/startup/stone_loader.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/loader_hand_over.h"
#include "game/mission/underwater_mission_loader.h"

namespace {

using Calls = std::vector<std::string>;
// Serves as the enemy data key, the mission's target and the index into dinoSpawnPos, so one
// change here moves all three together.
constexpr int kTargetID = 3;
// The close clip, the 0.2 s before the closed chain, then "Blank" and the map a few frames each.
constexpr float kToTheMapSeconds = 0.2f + content::kStoneClipSeconds + 0.2f + 0.5f;

// Sets up a hunter mission on Map2 and puts logging callbacks in the controller's place, so a test
// can read the order of the hand-over from calls.
class MissionLoaderTest : public ::testing::Test {
protected:
    // The body creates game objects, which works because the engine member is already constructed
    // by then.
    MissionLoaderTest() {
        // Statics outlive a test, so the reset has to come before the values set below.
        ResetGameStatics();
        content::RegisterCoreTemplates();
        content::RegisterLanguageTemplates();
        content::RegisterLoaderTemplates();
        content::RegisterMissionLoaderTemplates();
        engine::SceneManager::RegisterScene("MenuNEW", [] {});
        engine::SceneManager::RegisterScene("Map2", [] { engine::GameObject::Create("Map2Terrain"); });
        Enemy hunter;
        hunter.type = TypesOfEnemies::Hunter;
        GameDataHolder::enemies.Add(kTargetID, hunter);
        auto mission = std::make_shared<GameMissionData>();
        mission->levelID = 2;
        mission->targetEnemy.enemyID = kTargetID;
        PlayerData::selectedMissionGameData = mission;
        Global::levelToLoad = "Map2";
        // The callbacks capture the fixture, so nothing may call them once it is gone. "StartGame"
        // is logged before Open runs, so whatever the opening logs comes after it.
        LoaderHandOver::Bind({[this] {
                                  calls.push_back("StartGame");
                                  // The controller opens the screen when its game view is up.
                                  if (BaseLoader* loader = BaseLoader::instance.Get()) loader->Open();
                              },
                              [this] { calls.push_back("EnableControl"); },
                              [this] { calls.push_back("CheckTutorialOnLoader"); },
                              [this](bool on) { calls.push_back(on ? "back on" : "back off"); }, nullptr});
        enemyTemplate = engine::GameObject::Create("EnemyPoolTemplate");
        // The object is created before the map loads; without this the change of scene would
        // destroy it, and the end event would have no enemy to hand over.
        engine::DontDestroyOnLoad(*enemyTemplate);
    }
    ~MissionLoaderTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
    }
    // Turns seconds into whole frames at 60 a second. The added half rounds to the nearest frame:
    // 0.35 s gives 21.5, cut to 21 frames.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Needs a live loader. The cast is to a reference, so a loader of another type throws instead
    // of giving null.
    [[nodiscard]] static EnemyShowcaseLoader& Current() {
        return dynamic_cast<EnemyShowcaseLoader&>(*BaseLoader::instance);
    }
    // True only while the clip plays, so it is false both before the opening and after its end.
    [[nodiscard]] static bool Opening() { return Current().loaderAnimation->IsPlaying("LoaderOpen"); }

    // Declared first, so it is destroyed after the other members, including the reference to the
    // enemy object.
    engine::Engine engine;
    Calls calls;
    engine::Ref<engine::GameObject> enemyTemplate;
    std::shared_ptr<StringData> objective = std::make_shared<StringData>("Kill 3 raptors");
};

// The log is never cleared here, so each check of calls repeats the earlier entries and adds the
// new ones.
TEST_F(MissionLoaderTest, AMissionFromTheMapPageToTheRunningGame) {
    MissionLoader::Load(true, objective, true);
    RunSeconds(kToTheMapSeconds);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Map2");
    EnemyShowcaseLoader& loader = Current();
    // The fixture stores enemy 3 as a Hunter and makes it the target, hence the hunter's icon.
    EXPECT_EQ(loader.enemyTypeIcon->sprite(), loader.hunterIcon);
    EXPECT_FALSE(loader.dinoPresentation->activeSelf());

    // The ID picks the placement and the object is what gets shown there; the checks that follow
    // run in the same frame.
    LoaderHandOver::RaiseOnEnd(enemyTemplate.Get(), kTargetID);
    EXPECT_TRUE(loader.dinoPresentation->activeSelf());
    engine::Transform& placement = *loader.dinoSpawnPos[kTargetID];
    EXPECT_EQ(placement.childCount(), 1);
    EXPECT_TRUE(placement.parent()->gameObject().activeSelf());
    EXPECT_FALSE(Opening());
    // The outdoor loader holds the opening back after the event; 21 frames later the clip must be
    // running.
    RunSeconds(0.35f);
    EXPECT_TRUE(Opening());
    EXPECT_EQ(calls, (Calls{"CheckTutorialOnLoader"}));
    EXPECT_TRUE(Global::inputEnabled);
    RunSeconds(content::kStoneClipSeconds + 0.1f);
    EXPECT_EQ(calls, (Calls{"CheckTutorialOnLoader", "back on"}));
    ASSERT_TRUE(Global::onBackAction);

    Global::onBackAction.Fire();  // the back key leaves the showcase
    EXPECT_TRUE(Global::onBackAction.IsNone());
    EXPECT_FALSE(Global::inputEnabled);
    // Closing takes a full clip before "StartGame" appears; that callback then opens the screen a
    // second time.
    RunSeconds(content::kStoneClipSeconds + 0.3f);
    EXPECT_EQ(calls, (Calls{"CheckTutorialOnLoader", "back on", "back off", "StartGame"}));
    EXPECT_FALSE(loader.dinoPresentation->activeSelf());
    // This second opening ends the loader: control comes on, the instance is gone and the end
    // event has no subscriber left.
    RunSeconds(content::kStoneClipSeconds + 0.1f);
    EXPECT_EQ(calls, (Calls{"CheckTutorialOnLoader", "back on", "back off", "StartGame", "EnableControl"}));
    EXPECT_FALSE(BaseLoader::instance);
    EXPECT_TRUE(Global::inputEnabled);
    EXPECT_TRUE(LoaderHandOver::OnEnd().IsNone());
}

// No frame runs between the event and the checks, unlike outdoors, where the opening is still
// false at this point.
TEST_F(MissionLoaderTest, TheUnderwaterLoaderOpensOnItsShowcaseInTheFrameOfTheEndEvent) {
    UnderwaterMissionLoader::Load(true, objective, true);
    RunSeconds(kToTheMapSeconds);
    LoaderHandOver::RaiseOnEnd(enemyTemplate.Get(), kTargetID);
    EXPECT_TRUE(Opening());
    EXPECT_EQ(calls, (Calls{"CheckTutorialOnLoader"}));
}

TEST_F(MissionLoaderTest, WithoutAShowcaseTheGameStartsAtOnceAndTheNextOpeningEndsTheLoader) {
    // The last argument turns the showcase off, so the event leads straight to "StartGame" without
    // the tutorial check or a model.
    MissionLoader::Load(true, objective, false);
    RunSeconds(kToTheMapSeconds);
    LoaderHandOver::RaiseOnEnd(enemyTemplate.Get(), kTargetID);
    EXPECT_EQ(calls, (Calls{"back off", "StartGame"}));
    EXPECT_EQ(Current().dinoSpawnPos[kTargetID]->childCount(), 0);
    RunSeconds(content::kStoneClipSeconds + 0.1f);
    EXPECT_EQ(calls, (Calls{"back off", "StartGame", "EnableControl"}));
    EXPECT_FALSE(BaseLoader::instance);
}

// The second call reuses the same loader object, so its closed callback must replace the first one
// rather than join it.
TEST_F(MissionLoaderTest, ASecondLoadDropsTheFirstCallbacks) {
    MissionLoader::Load(false, objective, true, nullptr, [this] { calls.push_back("first closed"); });
    BaseLoader* first = BaseLoader::instance.Get();
    MissionLoader::Load(false, objective, true, nullptr, [this] { calls.push_back("second closed"); });
    EXPECT_EQ(BaseLoader::instance.Get(), first);
    RunSeconds(2);
    EXPECT_EQ(calls, (Calls{"second closed"}));
    // A second subscription left over from the reuse would put two models on the placement.
    LoaderHandOver::RaiseOnEnd(enemyTemplate.Get(), kTargetID);
    EXPECT_EQ(Current().dinoSpawnPos[kTargetID]->childCount(), 1) << "one subscription, one showcase";
}

TEST_F(MissionLoaderTest, AStoneScreenStillUpGivesWayToTheMissionsOwn) {
    StoneLoader::Load(false, nullptr, nullptr);
    // A reference of its own, because the instance moves on to the new loader; it tests false once
    // the stone screen is destroyed.
    const engine::Ref<BaseLoader> stone = BaseLoader::instance;
    MissionLoader::Load(true, objective, true);
    EXPECT_NE(dynamic_cast<MissionLoader*>(BaseLoader::instance.Get()), nullptr);
    RunSeconds(kToTheMapSeconds);
    EXPECT_FALSE(stone);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Map2");
}

// No placement belongs to ID 99, yet the opening must come after the same 21 frames as with a
// valid target.
TEST_F(MissionLoaderTest, ATargetWithoutAPlacementStillStartsTheMission) {
    MissionLoader::Load(true, objective, true);
    RunSeconds(kToTheMapSeconds);
    LoaderHandOver::RaiseOnEnd(enemyTemplate.Get(), 99);
    RunSeconds(0.35f);
    EXPECT_TRUE(Opening());
}

TEST_F(MissionLoaderTest, ATargetKeptAsALoadedTemplateIsShownAsACopy) {
    // The tag is set by the template's builder, so finding it on the placement's child shows that
    // the child was built from this template.
    engine::Resources::RegisterTemplate("ShowcaseRaptor",
                                        [](engine::GameObject& root) { root.SetTag("Enemy"); });
    const engine::Template* raptor = engine::Resources::LoadTemplate("ShowcaseRaptor");
    ASSERT_NE(raptor, nullptr);
    for (const bool underwater : {false, true}) {
        SCOPED_TRACE(underwater ? "underwater" : "outdoors");
        if (underwater) {
            UnderwaterMissionLoader::Load(true, objective, true);
        } else {
            MissionLoader::Load(true, objective, true);
        }
        RunSeconds(kToTheMapSeconds);
        LoaderHandOver::RaiseOnEnd(raptor, kTargetID);
        engine::Transform& placement = *Current().dinoSpawnPos[kTargetID];
        ASSERT_EQ(placement.childCount(), 1) << "a copy of the template stands on the stage";
        EXPECT_EQ(placement.GetChild(0)->gameObject().tag(), "Enemy");
        // Ends the loader by hand and runs a frame, so the underwater pass does not meet the
        // outdoor loader.
        Current().DestroyLoader();
        engine.RunFrame();
    }
}

}  // namespace
