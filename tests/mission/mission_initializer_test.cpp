// The mission set-up of a map scene: one system a frame, the start routine
// (spawner, gun, enemy pools, player, progress, pre-game or the tutorial
// game, OnEnd), the abandoned set-up of a map without its spawner or with
// one that cannot be built, the restart
// set-up, the static queries of the running mission and the enemy pools.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/core/template_preparations.h"
#include "game/enemy/enemy_pool.h"
#include "game/enemy/zombie_enemy_pool.h"
#include "game/mission/loader_hand_over.h"
#include "game/ui/popup_helper.h"
#include "tests/mission/mission_scene.h"

namespace missiontest {
namespace {

// Runs the mission set-up frame by frame and checks its order, its results and its enemy pools.
// The fixture chooses a mission, StartSetUp activates the mission object, and FramesToEnd steps
// frames until the OnEnd listener notes a target, so that listener has to be registered before the
// set-up starts. Enemy kinds are found by template name, such as Enemy7, and the tests decide what
// a load can find by registering such names. The pool tests also drive the bundles directly, by
// running their load routines or by calling PrepareNextModel without a set-up.
void RegisterEnemyModel(const std::string& name) {
    engine::Resources::RegisterTemplate(name,
                                        [](engine::GameObject& root) { root.AddComponent<StandingEnemy>(); });
}

// The mission chosen here asks for 2 kills of 3 targets on level 3, with a time bonus of 45 and an
// energy cost of 4. The tests compare against these numbers, so a change here has to be carried
// into them.
class MissionInitializerTest : public MissionScene {
protected:
    MissionInitializerTest() {
        bundles = &Make<MissionEnemyBundles>("Bundles");
        mission->missionEnemyBundles = bundles;
        RegisterEnemyModel("Enemy7");
        auto selected = std::make_shared<GameMissionData>();
        selected->type = MissionModes::Mission;
        selected->levelID = 3;
        selected->targetEnemy.enemyID = kPreyID;
        selected->targetEnemy.maximumInMission = 3;
        selected->targetsToKill = 2;
        selected->killType = HitBoxType::HeartShot;
        selected->timeBonus = 45;
        selected->energyCost = 4;
        PlayerData::selectedMissionGameData = selected;
        OnEnd();
    }
    void OnEnd() {
        // The listener stores the target's id and whether the variant holds a template pointer.
        // FramesToEnd takes a nonzero endedWith as the sign that OnEnd was raised, so the target's
        // id must not be 0.
        MissionInitializer::OnEnd.Add("loader", [this](const PoolTemplate& target, int targetID) {
            endedWith = targetID;
            endedWithModel = std::holds_alternative<const engine::Template*>(target);
        });
    }
    // Creation starts the set-up, as the map scene's builder has it.
    void StartSetUp() {
        // The flag has to be set first, since activating the object is what starts the set-up.
        mission->runsLevelSetUp = true;
        mission->gameObject().SetActive(true);
    }
    // Frames until OnEnd, at most 60.
    int FramesToEnd() {
        // Counts from 1 at the call, not from the start of the set-up, and gives -1 when 60 frames
        // pass without OnEnd. endedWith is not cleared, so a second call after the end would
        // return 1.
        for (int frame = 1; frame <= 60; ++frame) {
            engine.RunFrame();
            if (endedWith != 0) return frame;
        }
        return -1;
    }

    MissionEnemyBundles* bundles = nullptr;
    int endedWith = 0;
    bool endedWithModel = false;
};

TEST_F(MissionInitializerTest, TheSetUpTakesOneSystemAFrameAndEndsWithOnEnd) {
    StartSetUp();
    // Activation has run the first step alone, so the record still holds its defaults; the next
    // frame copies the chosen mission in.
    EXPECT_EQ(mission->thisMission.targetsToKill, 0) << "the record is taken in the second step";
    engine.RunFrame();
    EXPECT_EQ(mission->thisMission.targetsToKill, 2);
    for (int frame = 2; frame <= 4; ++frame) {
        engine.RunFrame();
        EXPECT_EQ(bonuses->timeBonusLimit, 0) << "frame " << frame;
    }
    // This is the fifth frame, since the first step needed none. The 13 frames counted next are
    // eleven for steps 7 to 17 and one each for the model and the warm-up, so OnEnd comes 18
    // frames after activation.
    engine.RunFrame();  // the sixth step: the bonuses
    EXPECT_EQ(bonuses->timeBonusLimit, 45);
    // Steps 7 to 17 a frame each, the enemy model a frame, the warm-up a frame.
    EXPECT_EQ(FramesToEnd(), 13);
    EXPECT_EQ(endedWith, kPreyID);
    EXPECT_TRUE(endedWithModel) << "the target pool's model";
    EXPECT_FALSE(MissionInitializer::OnEnd) << "raised once, then cleared";
    EXPECT_EQ(progress->targetAvailable, 3);
    EXPECT_EQ(progress->targetsToKill, 2);
    EXPECT_EQ(progress->missionKillType, HitBoxType::HeartShot);
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Pregame);
    EXPECT_EQ(bundles->pools.size(), 1u);
}

TEST_F(MissionInitializerTest, TheLoaderHearsTheTargetsTemplateAsItsPoolKeepsIt) {
    PoolTemplate heard;
    LoaderHandOver::OnEnd().Add("loader", [&heard](const PoolTemplate& target, int) { heard = target; });
    StartSetUp();
    ASSERT_GT(FramesToEnd(), 0);
    ASSERT_TRUE(std::holds_alternative<const engine::Template*>(heard)) << "a loaded template, not none";
    EXPECT_EQ(std::get<const engine::Template*>(heard), engine::Resources::LoadTemplate("Enemy7"));
}

TEST_F(MissionInitializerTest, TheFirstTutorialMissionStartsWithoutThePreGamePage) {
    TutorialManager::step = TutorialStep::NotStarted;
    StartSetUp();
    EXPECT_GT(FramesToEnd(), 0);
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Ingame);
    EXPECT_EQ(TutorialManager::step, TutorialStep::TouchZoomBtn);
}

TEST_F(MissionInitializerTest, AMapWithoutItsSpawnerSendsThePlayerBackWithTheEnergy) {
    engine::DestroyImmediate(spawn->gameObject());
    // Neither the scene nor the templates now offer a spawner, so the set-up has to give up.
    mission->enemySpawner = nullptr;
    PlayerData::SetEnergy(6);
    StartSetUp();
    EXPECT_EQ(FramesToEnd(), -1) << "OnEnd is not raised";
    // The 6 set above plus the mission's cost of 4 given back.
    EXPECT_EQ(PlayerData::energy(), 10);
    ASSERT_TRUE(PopupHelper::lastInfoPopup.has_value());
    EXPECT_EQ(PopupHelper::lastInfoPopup->descriptionID, "popup_connection_error");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"open", "close MenuNEW", "continue GoToMenu"}));
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Menu);
    EXPECT_TRUE(Global::inputEnabled);
}

// The asset's builder throws (bad content): the set-up ends as for a missing asset, not in a wait.
TEST_F(MissionInitializerTest, ASpawnerAssetThatCannotBeBuiltSendsThePlayerBackAsAMissingOne) {
    engine::DestroyImmediate(spawn->gameObject());
    mission->enemySpawner = nullptr;
    // The name carries the chosen mission's levelID, 3; under another level's name the set-up
    // would not ask for this template and the throw would not happen.
    engine::Resources::RegisterTemplate("MyEnemySpawners_map3", [](engine::GameObject&) {
        throw std::invalid_argument("route 1 point p0: no point \"p99\"");
    });
    PlayerData::SetEnergy(6);
    // The error is expected, so it is kept off standard error while the capture collects it; the
    // capture has to exist before the set-up starts.
    engine::SetLogToStandardError(false);
    engine::LogCapture log;
    StartSetUp();
    EXPECT_EQ(FramesToEnd(), -1) << "OnEnd is not raised";
    engine::SetLogToStandardError(true);
    // The scene here has no popup layouts nor fonts: only the set-up's own line counts.
    const auto& lines = log.Entries();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& line) {
                                return line.level == engine::LogLevel::Error &&
                                       line.text.starts_with("[MissionInitializer]");
                            }),
              1);
    EXPECT_TRUE(log.Contains("cannot be built: route 1 point p0: no point \"p99\""));
    EXPECT_EQ(PlayerData::energy(), 10);
    ASSERT_TRUE(PopupHelper::lastInfoPopup.has_value());
    EXPECT_EQ(PopupHelper::lastInfoPopup->descriptionID, "popup_connection_error");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"open", "close MenuNEW", "continue GoToMenu"}));
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Menu);
}

TEST_F(MissionInitializerTest, TheMapsSpawnerAssetIsInstantiatedWhenTheSceneHasNone) {
    engine::DestroyImmediate(spawn->gameObject());
    mission->enemySpawner = nullptr;
    engine::Resources::RegisterTemplate("MyEnemySpawners_map3", [](engine::GameObject& root) {
        // The controller sits on a child, so a set-up that looked at the asset's root alone would
        // not find it.
        engine::GameObject& child = engine::GameObject::Create("spawners");
        child.transform().SetParent(&root.transform(), false);
        child.AddComponent<SpawnController>();
    });
    StartSetUp();
    EXPECT_GT(FramesToEnd(), 0);
    ASSERT_TRUE(SpawnController::instance);
    EXPECT_EQ(mission->enemySpawner.Get(), SpawnController::instance.Get());
}

TEST_F(MissionInitializerTest, ARestartSetsUpAgainKeepingTheConditions) {
    StartSetUp();
    ASSERT_GT(FramesToEnd(), 0);
    // Puts the progress and the status in the state of a lost, used-up mission, so the checks
    // below can tell a reset value from one left over.
    progress->currentKillCount = 1;
    progress->targetAvailable = 0;
    progress->waitingForLevelEnd = true;
    GameStatusHolder::loseReason = GameStatusHolder::LoseReason::PreysEscaped;
    GameStatusHolder::gameStatus = GameStatus::Postgame;
    // No frame is run before the checks, so the restart has to do its work within this call,
    // unlike the first set-up, which spreads it over frames.
    mission->SwitchToPreGameRestart();
    EXPECT_EQ(progress->targetAvailable, 3);
    EXPECT_EQ(progress->currentKills(), 0);
    EXPECT_FALSE(progress->waitingForLevelEnd);
    EXPECT_EQ(GameStatusHolder::loseReason, GameStatusHolder::LoseReason::NotDefined);
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Pregame);
    EXPECT_EQ(progress->targetsToKill, 2);
}

TEST_F(MissionInitializerTest, TheRunningMissionAnswersWhatKindItIs) {
    struct Case {
        const char* name;
        MissionModes type;
        int spawnID, target;
        bool freelanceMechanic;
        bool isMission, isFreelance, isFreelanceHunter, isBoss;
    };
    // Read across the rows, IsFreelance follows the freelance mechanic flag and not the mode. A
    // daily hunt counts as a mission on spawner 2 but not on spawner 3, and there a hunter as
    // target makes IsFreelanceHunter true while IsFreelance stays false.
    const Case cases[] = {
        {"a main mission", MissionModes::Mission, 0, kPreyID, false, true, false, false, false},
        {"a daily hunt on spawner 2", MissionModes::DailyHunting, 2, kPreyID, false, true, false, false,
         false},
        {"a daily hunt on spawner 3", MissionModes::DailyHunting, 3, kPreyID, false, false, false, false,
         false},
        {"a daily hunt of a hunter", MissionModes::DailyHunting, 3, kHunterID, false, false, false, true,
         false},
        {"a daily hunt with the freelance mechanic", MissionModes::DailyHunting, 4, kPreyID, true, false,
         true, false, false},
        {"a freelance hunter", MissionModes::FreelanceHunter, 0, kHunterID, true, false, true, true, false},
        {"a boss", MissionModes::Boss, 0, kHunterID, false, false, false, false, true},
    };
    mission->gameObject().SetActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameMissionData& data = mission->thisMission;
        data.type = c.type;
        data.targetEnemySpawnID = c.spawnID;
        data.targetEnemy.enemyID = c.target;
        data.isFreelanceMechanic = c.freelanceMechanic;
        EXPECT_EQ(MissionInitializer::IsMission(), c.isMission);
        EXPECT_EQ(MissionInitializer::IsFreelance(), c.isFreelance);
        EXPECT_EQ(MissionInitializer::IsFreelanceHunter(), c.isFreelanceHunter);
        EXPECT_EQ(MissionInitializer::IsBossMission(), c.isBoss);
        EXPECT_TRUE(MissionInitializer::IsMode(c.type));
    }
}

// ---- the enemy pools ----

class MissionEnemyPoolsTest : public MissionInitializerTest {};

TEST_F(MissionEnemyPoolsTest, ABossMissionLoadsTheBossModel) {
    struct Case {
        const char* name;
        int enemy;
        MissionModes type;
        bool pooled;
    };
    // Kind 11 has only a boss model, kind 12 only a plain one.
    AddEnemyRow(11, TypesOfEnemies::Hunter);
    AddEnemyRow(12, TypesOfEnemies::Hunter);
    RegisterEnemyModel("Enemy11Boss");
    RegisterEnemyModel("Enemy12");
    const Case cases[] = {
        {"a main mission takes no boss model", 11, MissionModes::Mission, false},
        {"a boss mission takes the boss model", 11, MissionModes::Boss, true},
        {"a main mission takes the plain model", 12, MissionModes::Mission, true},
        {"a boss mission takes no plain model", 12, MissionModes::Boss, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the pool of kind 12 from the third case would still be there in the fourth
        // and look like a load.
        bundles->pools.clear();
        bundles->StartRoutine(bundles->LoadEnemy(c.enemy, c.type, 1));
        engine.RunFrames(3);
        EXPECT_EQ(bundles->pools.contains(c.enemy), c.pooled);
    }
}

TEST_F(MissionEnemyPoolsTest, AKindListedTwiceLoadsOnceAndEveryEnemyGoesBackToItsPool) {
    GameMissionData data;
    data.type = MissionModes::Mission;
    data.targetEnemy.enemyID = kPreyID;
    data.targetEnemy.maximumInMission = 2;
    data.fakeEnemies = std::vector<BasicMission::EnemySpawnData>(1);
    data.fakeEnemies->front().enemyID = kPreyID;
    data.fakeEnemies->front().maximumInMission = 5;
    bundles->StartRoutine(bundles->LoadMissionEnemyBundles(data));
    engine.RunFrames(5);
    ASSERT_EQ(bundles->pools.size(), 1u);
    EnemyPool& pool = *bundles->pools.at(kPreyID);
    // The target entry asks for 2 and the fake entry for 5 of the same kind; the first to load
    // decides, so the pool holds 2 and not 5 or 7.
    EXPECT_EQ(pool.pooledObjects.size(), 2u) << "the first entry's count";
    NavPointEnemyController* enemy = bundles->GetEnemy(kPreyID);
    ASSERT_NE(enemy, nullptr);
    // ReturnEnemy is given the enemy without its kind, so the id is set here by hand for the enemy
    // to go back to the pool of kPreyID.
    enemy->stats.id = kPreyID;
    EXPECT_EQ(pool.pooledObjects.size(), 1u);
    bundles->ReturnEnemy(*enemy);
    EXPECT_EQ(pool.pooledObjects.size(), 2u);
    EXPECT_FALSE(enemy->gameObject().activeSelf());
    EXPECT_EQ(bundles->GetEnemy(kHunterID), nullptr) << "a kind without a pool gives none";
}

TEST_F(MissionEnemyPoolsTest, TheZombiePoolHoldsTheVariantsThatExist) {
    // Variants 2 and 4 have no model, so the load has to go on past a gap; stopping at the first
    // one would give one template instead of three.
    RegisterEnemyModel("Enemy1_1");
    RegisterEnemyModel("Enemy1_3");
    RegisterEnemyModel("Enemy1_5");
    bundles->StartRoutine(bundles->LoadEnemy(kZombieID, MissionModes::Mission, 1));
    engine.RunFrames(8);
    ASSERT_TRUE(bundles->pools.contains(kZombieID));
    const auto* zombies = dynamic_cast<const ZombieEnemyPool*>(bundles->pools.at(kZombieID).Get());
    ASSERT_NE(zombies, nullptr);
    EXPECT_EQ(zombies->zombieTemplates.size(), 3u);
}

// The models' shared parts are made ahead, one step of a model a call, in the
// order the loads take them: the target's, then each fake kind's once; a
// model without a preparation, or a step that makes nothing, is passed over
// in the same call.
TEST_F(MissionEnemyPoolsTest, TheModelsArePreparedOneACallInTheOrderTheyLoad) {
    // withPreparation lists the models that get registered steps, and prepared lists the model
    // expected from each successful call. A steps value of -2 registers two steps of which the
    // first returns null, so a model still yields one entry.
    struct Case {
        const char* name;
        MissionModes type;
        int target;
        std::vector<int> fakes;
        std::vector<std::string> withPreparation;
        std::vector<std::string> prepared;  // one step a call, in order
        int steps;                          // of each preparation; the first makes nothing when negative
    };
    const std::vector<std::string> variants = {"Enemy1_1", "Enemy1_2", "Enemy1_3", "Enemy1_4", "Enemy1_5"};
    const Case cases[] = {
        {"the target, then each fake kind once",
         MissionModes::Mission,
         kPreyID,
         {kHunterID, kPreyID},
         {"Enemy7", "Enemy9"},
         {"Enemy7", "Enemy9"},
         1},
        {"a boss mission's boss model",
         MissionModes::Boss,
         kPreyID,
         {},
         {"Enemy7", "Enemy7Boss"},
         {"Enemy7Boss"},
         1},
        {"every zombie variant", MissionModes::Mission, kZombieID, {}, variants, variants, 1},
        {"a model without a preparation is passed over",
         MissionModes::Mission,
         kPreyID,
         {kHunterID},
         {"Enemy9"},
         {"Enemy9"},
         1},
        {"a kind absent from the table", MissionModes::Mission, 99, {}, {"Enemy99"}, {}, 1},
        {"each step of a model in a call of its own",
         MissionModes::Mission,
         kPreyID,
         {kHunterID},
         {"Enemy7", "Enemy9"},
         {"Enemy7", "Enemy7", "Enemy7", "Enemy9", "Enemy9", "Enemy9"},
         3},
        {"a step that makes nothing gives its call to the next",
         MissionModes::Mission,
         kPreyID,
         {kHunterID},
         {"Enemy7", "Enemy9"},
         {"Enemy7", "Enemy9"},
         -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The registered steps refer to this case's made list, so the registry is emptied before
        // each case and once more after the last.
        TemplatePreparations::ResetForTesting();
        std::vector<std::string> made;
        for (const std::string& model : c.withPreparation) {
            std::vector<TemplatePreparations::Preparation> steps;
            for (int step = 0; step < std::abs(c.steps); ++step) {
                const bool makesNothing = c.steps < 0 && step == 0;
                // The model name is captured by copy because the step is run after this loop has
                // moved on; made is captured by reference so that the steps write into one list in
                // the order they run.
                steps.emplace_back([&made, model, makesNothing]() -> TemplatePreparations::Prepared {
                    if (makesNothing) return nullptr;
                    made.push_back(model);
                    return std::make_shared<const int>(0);
                });
            }
            TemplatePreparations::Register(model, std::move(steps));
        }
        GameMissionData data;
        data.type = c.type;
        data.targetEnemy.enemyID = c.target;
        data.fakeEnemies = std::vector<BasicMission::EnemySpawnData>(c.fakes.size());
        for (size_t k = 0; k < c.fakes.size(); ++k) (*data.fakeEnemies)[k].enemyID = c.fakes[k];
        // PrepareNextModel keeps its place in these three members between calls. Left as they
        // were, Enemy7 from an earlier case would count as done and be skipped.
        bundles->preparedModels.clear();
        bundles->prepared.clear();
        bundles->nextStep = 0;
        for (size_t call = 0; call < c.prepared.size(); ++call) {
            ASSERT_TRUE(bundles->PrepareNextModel(data)) << "call " << call;
            // With -2 steps the first call meets the null step of Enemy7, goes on to its second
            // step and makes one entry, so the count still rises by one a call.
            EXPECT_EQ(made.size(), call + 1) << "one model a call";
        }
        // For kind 99 the loop above does not run, so this is the first call; it has to return
        // false although a preparation for Enemy99 is registered.
        EXPECT_FALSE(bundles->PrepareNextModel(data)) << "nothing left";
        EXPECT_EQ(made, c.prepared);
        EXPECT_EQ(bundles->prepared.size(), c.prepared.size()) << "each kept";
    }
    TemplatePreparations::ResetForTesting();
}

// With fewer calls to come than steps left, a model is prepared whole in a
// call, so that every model is still made before the pools fill; as soon as
// the steps left fit, one a call again.
TEST_F(MissionEnemyPoolsTest, AModelIsPreparedWholeWhenItsStepsWouldNotFitTheCallsLeft) {
    struct Case {
        const char* name;
        int calls;                      // counted down to the pool fill
        std::vector<size_t> madeAfter;  // steps run after each call
    };
    // Three models of two steps make six steps. With 4 calls, six steps do not fit, so the first
    // model is made whole (2); four steps do not fit the 3 calls left, so the second is too (4);
    // then two steps fit two calls (5, 6). With 2 calls, two models are made whole and the third
    // is not reached.
    const Case cases[] = {{"room for every step", 6, {1, 2, 3, 4, 5, 6}},
                          {"two calls short", 4, {2, 4, 5, 6}},
                          {"a call a model", 3, {2, 4, 6}},
                          {"too few calls even whole", 2, {2, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplatePreparations::ResetForTesting();
        size_t made = 0;
        for (const char* model : {"Enemy7", "Enemy9", "Enemy1_1"}) {
            const TemplatePreparations::Preparation step = [&made] {
                ++made;
                return std::make_shared<const int>(0);
            };
            TemplatePreparations::Register(model, {step, step});
        }
        GameMissionData data;
        data.type = MissionModes::Mission;
        data.targetEnemy.enemyID = kPreyID;
        data.fakeEnemies = std::vector<BasicMission::EnemySpawnData>(2);
        (*data.fakeEnemies)[0].enemyID = kHunterID;
        (*data.fakeEnemies)[1].enemyID = kZombieID;
        // These zombie variants are entered as done, so the zombie kind adds just Enemy1_1 and the
        // total stays at six steps.
        bundles->preparedModels = {"Enemy1_2", "Enemy1_3", "Enemy1_4", "Enemy1_5"};
        bundles->prepared.clear();
        bundles->nextStep = 0;
        std::vector<size_t> madeAfter;
        // The number passed includes the call being made: with 4 calls the values are 4, 3, 2, 1.
        for (int left = c.calls; left > 0; --left) {
            static_cast<void>(bundles->PrepareNextModel(data, left));
            madeAfter.push_back(made);
        }
        EXPECT_EQ(madeAfter, c.madeAfter);
    }
    TemplatePreparations::ResetForTesting();
}

// The set-up's light steps prepare the models, a frame apart, before the
// frame that fills the pools; the bundles keep what was made for the copies.
TEST_F(MissionEnemyPoolsTest, TheSetUpPreparesTheModelsInItsLightStepsBeforeThePoolsFill) {
    RegisterEnemyModel("Enemy9");
    PlayerData::selectedMissionGameData->fakeEnemies = std::vector<BasicMission::EnemySpawnData>(1);
    PlayerData::selectedMissionGameData->fakeEnemies->front().enemyID = kHunterID;
    // Notes for each step the frame it ran in and how many pools existed then; 0 pools shows that
    // it came before the fill.
    struct Made {
        std::int64_t frame;
        size_t pools;
    };
    std::vector<Made> made;
    // Weak pointers watch the prepared objects without keeping them alive, so expired() tells
    // whether the bundles still own them.
    std::vector<std::weak_ptr<const void>> kept;
    for (const char* model : {"Enemy7", "Enemy9"}) {
        TemplatePreparations::Register(model, [this, &made, &kept] {
            made.push_back({engine::Time::frameCount(), bundles->pools.size()});
            auto prepared = std::make_shared<const int>(0);
            kept.emplace_back(prepared);
            return prepared;
        });
    }
    StartSetUp();
    ASSERT_GT(FramesToEnd(), 0);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NE(made[0].frame, made[1].frame) << "a frame apart";
    EXPECT_EQ(made[0].pools, 0u);
    EXPECT_EQ(made[1].pools, 0u);
    EXPECT_EQ(bundles->pools.size(), 2u);
    for (const std::weak_ptr<const void>& prepared : kept) EXPECT_FALSE(prepared.expired());
    // Once the bundles are destroyed and a frame has run, nothing else may hold the prepared
    // objects, the template registry included.
    engine::Destroy(bundles->gameObject());
    engine.RunFrame();
    for (const std::weak_ptr<const void>& prepared : kept)
        EXPECT_TRUE(prepared.expired()) << "gone with the bundles";
    TemplatePreparations::ResetForTesting();
}

}  // namespace
}  // namespace missiontest
