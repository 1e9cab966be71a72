// The shipped loading screens hold what the loaders read: the clips that
// call the loaders back by name, a showcase placement for every target enemy
// id, the boss avatars and the rig's clips and roars (with a close-up for
// every boss mission's target), the relay scene's
// shader collections, the first scene's start-up loader and the hint texts.

#include <gtest/gtest.h>

#include <string>

#include "content/code/content_pack.h"
#include "content/code/mission/mission_loader_templates.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"
#include "game/data/string_manager.h"
#include "game/data/tsv_data.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/fx/sound/sound_player.h"
#include "game/loading/startup/load_next_map.h"
#include "game/loading/startup/main_loader.h"
#include "game/loading/startup/stone_loader.h"
#include "game/mission/boss_loader.h"
#include "game/mission/boss_presentation.h"
#include "game/mission/hint.h"
#include "game/mission/mission_loader.h"
#include "game/mission/spawn_controller.h"
#include "game/mission/underwater_mission_loader.h"

namespace {

// Runs every test against the shipped content instead of hand-made objects. Registrations, scene
// state and game statics are shared by the whole process, so the destructor clears them, while
// engine, a member, still exists.
class LoaderPackTest : public ::testing::Test {
protected:
    LoaderPackTest() {
        ResetGameStatics();
        content::RegisterContent();
    }
    ~LoaderPackTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
    }
    // Makes a fresh instance of a shipped template and returns the loader on its root object. It
    // throws instead of using ASSERT, since gtest's fatal checks work only in functions that
    // return void; gtest reports the exception as a failure of the running test.
    template <class L>
    L& Make(const char* path) {
        const engine::Template* source = engine::Resources::LoadTemplate(path);
        if (source == nullptr) throw std::runtime_error(std::string("no template ") + path);
        L* made = engine::Instantiate(*source).GetComponent<L>();
        if (made == nullptr) throw std::runtime_error(std::string("no loader on ") + path);
        return *made;
    }
    // A failed ASSERT leaves only this helper, so a caller that checks several loaders still goes
    // on to the next one.
    static void ExpectCallsBack(const BaseLoader& loader) {
        ASSERT_TRUE(loader.loaderAnimation);
        // The clip names are taken from the loader, so the check follows whatever names the
        // shipped data gives it.
        const engine::SharedClip close = loader.loaderAnimation->GetClip(loader.closeAnimName);
        const engine::SharedClip open = loader.loaderAnimation->GetClip(loader.openAnimName);
        ASSERT_TRUE(close && open);
        // The clips drive the loader by calling these methods by name. Renaming one in the code
        // without changing the clip would leave the loader without its callback, and only a check
        // like this one shows it.
        EXPECT_NE(close->FindEvent("OnClosed"), nullptr);
        EXPECT_NE(close->FindEvent("PlayStoneSound"), nullptr);
        EXPECT_NE(open->FindEvent("OnOpened"), nullptr);
    }

    engine::Engine engine;
};

TEST_F(LoaderPackTest, EveryLoaderClosesAndOpensThroughItsClips) {
    ExpectCallsBack(Make<StoneLoader>(StoneLoader::kTemplate));
    ExpectCallsBack(Make<MissionLoader>(MissionLoader::kTemplate));
    ExpectCallsBack(Make<UnderwaterMissionLoader>(UnderwaterMissionLoader::kTemplate));
    ExpectCallsBack(Make<BossLoader>(BossLoader::kTemplate));
}

TEST_F(LoaderPackTest, TheMissionLoadersPlaceEveryTargetEnemy) {
    // The casts bring both loaders to their common base, because an initializer list needs a
    // single element type.
    for (EnemyShowcaseLoader* loader :
         {static_cast<EnemyShowcaseLoader*>(&Make<MissionLoader>(MissionLoader::kTemplate)),
          static_cast<EnemyShowcaseLoader*>(
              &Make<UnderwaterMissionLoader>(UnderwaterMissionLoader::kTemplate))}) {
        // Placements are indexed directly by enemy id, so the list needs one slot more than the
        // highest id. Ids start at 1 and slot 0 is not checked. The check is fatal because the
        // loop below indexes up to that id.
        ASSERT_GT(loader->dinoSpawnPos.size(), static_cast<size_t>(content::kHighestEnemyID));
        for (int id = 1; id <= content::kHighestEnemyID; ++id) EXPECT_TRUE(loader->dinoSpawnPos[id]) << id;
        EXPECT_TRUE(loader->dinoPresentation && loader->hint && loader->enemyTypeIcon);
        EXPECT_TRUE(loader->hunterIcon && loader->preyIcon);
    }
}

TEST_F(LoaderPackTest, TheBossLoaderHasItsAvatarsAndTheRigItsClipsAndRoars) {
    BossLoader& loader = Make<BossLoader>(BossLoader::kTemplate);
    ASSERT_EQ(loader.bossAvatarsData.size(), 5u);
    for (const auto& avatar : loader.bossAvatarsData) EXPECT_TRUE(avatar.sprite && avatar.animationClip);
    for (const auto& slot : loader.avatars) EXPECT_TRUE(slot && slot->avatarRenderer && slot->bossLocked);
    EXPECT_TRUE(loader.mask && loader.objectiveHolder && loader.hint);
    const engine::SharedClip open = loader.loaderAnimation->GetClip(loader.openAnimName);
    // The boss loader's opening clip carries this call in addition to those that ExpectCallsBack
    // looks for.
    EXPECT_NE(open->FindEvent("PlayBossAnim"), nullptr);
    // Fatal, since the holder is dereferenced next to make the rig.
    ASSERT_NE(loader.bossCamHolder, nullptr);

    BossPresentation* rig = engine::Instantiate(*loader.bossCamHolder).GetComponent<BossPresentation>();
    ASSERT_NE(rig, nullptr);
    // Covers the whole range of boss ids, both ends included, so raising kLastBossID calls for a
    // new camera set-up with its clips and a roar.
    for (int boss = BossLoader::kFirstBossID; boss <= BossLoader::kLastBossID; ++boss) {
        SCOPED_TRACE(boss);
        BossCamSetup setup;
        // A fatal check: without an entry, setup would not hold this boss's numbers and the clip
        // names below would mean nothing.
        ASSERT_TRUE(rig->cameraSetups.TryGetValue(boss, setup));
        // The set-up stores numbers and the clip names are built from them: a positionAnimNo of 1
        // looks for close_up1, and a fovAnimNo of 1 for FX_cam_1.
        EXPECT_TRUE(rig->camPositionAnim->GetClip("close_up" + std::to_string(setup.positionAnimNo)));
        EXPECT_TRUE(rig->camFovAnim->GetClip("FX_cam_" + std::to_string(setup.fovAnimNo)));
        EXPECT_TRUE(rig->RoarFor(boss));
    }
    EXPECT_TRUE(rig->RoarFor(3)) << "any other enemy roars as the T-Rex";
    EXPECT_NE(rig->camPositionAnim->GetClip("close_up1")->FindEvent("OnEnd"), nullptr);
}

// The rig comes on with the boss on the map and roars with the boss's voice
// at once: its voice is on when the presentation plays it.
TEST_F(LoaderPackTest, TheRigRoarsWithTheBossesVoiceAsItComesOn) {
    BossLoader& loader = Make<BossLoader>(BossLoader::kTemplate);
    ASSERT_NE(loader.bossCamHolder, nullptr);
    // The spawner and the boss must exist before the rig is made, because the rig picks its voice
    // from the enemies on the map as it comes on.
    auto& spawner = engine::GameObject::Create("SpawnController").AddComponent<SpawnController>();
    auto& boss = engine::GameObject::Create("Boss").AddComponent<GroundNavPointEnemyController>();
    boss.stats.id = BossLoader::kFirstBossID;
    // The boss is put on the list by hand, so no spawning has to run.
    spawner.enemiesOnMap.emplace_back(&boss);
    // Capturing starts after the set-up and just before the rig is made, so the count covers the
    // warnings of the rig's own start.
    engine::LogCapture log;
    BossPresentation* rig = engine::Instantiate(*loader.bossCamHolder).GetComponent<BossPresentation>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    ASSERT_TRUE(rig->soundPlayer && rig->soundPlayer->source);
    // No frame has run since the rig was made, so the roar must have begun during the
    // instantiation itself.
    EXPECT_TRUE(rig->soundPlayer->source->isPlaying());
    EXPECT_EQ(rig->soundPlayer->source->clip(), rig->RoarFor(BossLoader::kFirstBossID));
}

// A boss mission whose target has no camera set-up plays its presentation without a close-up.
TEST_F(LoaderPackTest, EveryBossMissionsTargetHasACameraSetUp) {
    BossLoader& loader = Make<BossLoader>(BossLoader::kTemplate);
    ASSERT_NE(loader.bossCamHolder, nullptr);
    const BossPresentation* rig = engine::Instantiate(*loader.bossCamHolder).GetComponent<BossPresentation>();
    ASSERT_NE(rig, nullptr);
    const TSVData missions = TSVData::GetDataFromTSVFile("Raw/bossmissions");
    // The row count is checked first because the loop below would pass on an empty table. Adding
    // or removing a boss mission means changing this number too.
    ASSERT_EQ(missions.list().size(), 30u);
    for (const TSVData::Row& row : missions.list()) {
        SCOPED_TRACE("boss mission " + std::string(row["id"]));
        // An enemy_id that is not a number makes stoi throw, which fails the test as well.
        const int target = std::stoi(std::string(row["enemy_id"]));
        BossCamSetup setup;
        // Not fatal, so one run names every mission whose target lacks a set-up.
        EXPECT_TRUE(rig->cameraSetups.TryGetValue(target, setup)) << "target " << target;
    }
}

TEST_F(LoaderPackTest, TheRelayWarmsEveryMapAndTheFirstSceneHoldsTheStartUpLoader) {
    // The relay object lives in the scene called Blank, so that scene is loaded before the search.
    engine::SceneManager::LoadScene("Blank");
    const auto* relay = engine::GameObject::Find("LoadNextMap")->GetComponent<LoadNextMap>();
    ASSERT_NE(relay, nullptr);
    // Collections are looked up by level number, counted from 1. A seventh map would need its own
    // entry, and this bound raised.
    for (int level = 1; level <= 6; ++level)
        EXPECT_TRUE(relay->mapShaderCollections.ContainsKey(level)) << level;

    // Loading this scene replaces the one before, so relay is not used from here on.
    engine::SceneManager::LoadScene(content::kFirstScene);
    const auto* loader = engine::GameObject::Find("MainLoader")->GetComponent<MainLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->stoneTop && loader->stoneBottom && loader->AgeTagWindow);
    EXPECT_FALSE(loader->firstRunCollection.empty());
}

TEST_F(LoaderPackTest, EveryLoadingHintHasAnEnglishText) {
    // Hints are numbered from 0 to hintCount - 1 and the text key is built from the number, such
    // as hint_0. Raising hintCount without adding the texts fails here, with the missing number in
    // the message.
    for (int n = 0; n < Hint::hintCount; ++n) {
        EXPECT_TRUE(StringManager::Has("hint_" + std::to_string(n))) << n;
    }
}

}  // namespace
