// The validator of the shipped content pack: every content table loads,
// at once and one table per frame, and holds what the game looks up. A
// failure names the table, the line and the column of the fault.

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/data/language_templates.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "game/core/global_helper.h"
#include "game/core/routine_manager.h"
#include "game/data/distributed_prefs.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container_json.h"
#include "game/data/string_manager.h"
#include "game/ui/tutorial_manager.h"
#include "tests/data/content_tables_test_support.h"
#include "tests/engine/app/temp_folder.h"

namespace {

using data_testing::ResetContentStatics;

class ShippedContentTest : public ::testing::Test {
protected:
    ShippedContentTest() {
        engine::SetLogToStandardError(false);
        engine::Resources::SetContentRoot(content::DefaultContentFolder());
        (void)engine::Application::SetPersistentDataPath(data.path().string());
        engine::Resources::ClearRegistrations();
        engine::Prefs::ResetForTesting();
        ResetContentStatics();
        data_testing::PrepareLoad();
    }
    ~ShippedContentTest() override {
        ResetContentStatics();
        engine::Resources::ClearRegistrations();
        engine::Resources::SetContentRoot(previousRoot);
        engine::Application::ResetForTesting();
        engine::Prefs::ResetForTesting();
        engine::SetLogToStandardError(true);
    }

    // The start-up loads the enemies of each map by itself, before the tables.
    static void LoadEnemiesOnMap() {
        try {
            GameDataHolder::LoadEnemiesOnMap();
        } catch (const std::exception& failure) {
            FAIL() << failure.what();
        }
    }

    engine::testing::TempFolder data;
    std::filesystem::path previousRoot = engine::Resources::ContentRoot();
    engine::Engine engine;
};

TEST_F(ShippedContentTest, LoadsAtOnce) {
    LoadEnemiesOnMap();
    try {
        GameDataHolder::Init();
    } catch (const std::exception& failure) {
        FAIL() << failure.what();
    }
    EXPECT_TRUE(GameDataHolder::initialized);
    EXPECT_GT(GameDataHolder::contentVersion, 0);
}

TEST_F(ShippedContentTest, LoadsOneTablePerFrame) {
    LoadEnemiesOnMap();
    engine::LogCapture log;
    (void)RoutineManager::LaunchRoutine(GameDataHolder::InitC());
    int frames = 0;
    while (!GameDataHolder::initialized && frames < 30 && log.Count(engine::LogLevel::Error) == 0) {
        engine.RunFrame();
        ++frames;
    }
    for (const engine::LogEntry& entry : log.Entries()) {
        ASSERT_NE(entry.level, engine::LogLevel::Error) << entry.text;
    }
    EXPECT_TRUE(GameDataHolder::initialized);
    EXPECT_EQ(frames, 17) << "the first step runs when the routine starts, then one per frame";
}

// The translation store starts inside the start check (a loader asks it for
// a text) and reads its tables then: the check takes them from it instead of
// reading them again, so a store that starts inside the check costs no read
// more than one that started before it. Both checks pass.
TEST_F(ShippedContentTest, TheStartCheckReadsEachTableOnceWhenTheStoreStartsInsideIt) {
    const auto readsOfACheck = [] {
        const int before = engine::Resources::LoadTextCalls();
        GameDataHolder::CheckTables();
        return engine::Resources::LoadTextCalls() - before;
    };
    int storeStartedBefore = 0;
    int storeStartsInside = 0;
    try {
        (void)StringManager::Get("button_ok");
        storeStartedBefore = readsOfACheck();
        ResetContentStatics();
        engine::Resources::ClearRegistrations();
        data_testing::PrepareLoad();
        storeStartsInside = readsOfACheck();
    } catch (const std::exception& failure) {
        FAIL() << failure.what();
    }
    EXPECT_FALSE(StringManager::englishStrings().empty()) << "the store started inside the second check";
    EXPECT_EQ(storeStartsInside, storeStartedBefore);
}

// The whole start of a returning player: the record on disk, the content load
// one table per frame, then the map page's tier, the gun and the statistics as
// the player left them (they were lost at every start, then overwritten).
TEST_F(ShippedContentTest, TheEndOfTheLoadAppliesTheStoredRecord) {
    using engine::CappedBoolQueue;
    using engine::Int32Dictionary;
    PrefsContainer stored = PlayerData::prefs();
    stored.latestTier = 3;
    stored.lastEquippedGunID = 47;
    engine::Prefs::SetString(PlayerPrefsController::fullPrefsName, engine::ToJson(stored));
    DistributedPrefs::SetString(PlayerData::kEnergySpentOnMapsKey,
                                GlobalHelper::ObjectToStr(Int32Dictionary{{{2, 6}, {3, 1}}}));
    DistributedPrefs::SetString(PlayerData::kEnergySpentOnFreelanceMapsKey,
                                GlobalHelper::ObjectToStr(Int32Dictionary{{{3, 1}}}));
    DistributedPrefs::SetString(PlayerData::kLastMissionsSuccessRateKey,
                                GlobalHelper::ObjectToStr(CappedBoolQueue{{true, false}, 10}));
    ASSERT_TRUE(engine::Prefs::WaitFor(engine::Prefs::Save()));

    ResetContentStatics();  // a new process: only the file is left
    engine::Prefs::ResetForTesting();
    TutorialManager::step = static_cast<TutorialStep>(101);  // past the first purchase
    PlayerPrefsController::Instance()->Init();
    PlayerPrefsController::Instance()->LoadPrefsLocal(true);
    LoadEnemiesOnMap();
    (void)RoutineManager::LaunchRoutine(GameDataHolder::InitC());
    for (int frame = 0; frame < 30 && !GameDataHolder::initialized; ++frame) engine.RunFrame();
    ASSERT_TRUE(GameDataHolder::initialized);

    EXPECT_EQ(PlayerData::latestPlayedTier, 3);
    EXPECT_EQ(PlayerData::prefs().selectedGunID, 47);
    EXPECT_EQ(PlayerData::prefs().equippedGunID, 47);
    EXPECT_EQ(PlayerData::energySpentOnMap, (Int32Dictionary{{{2, 6}, {3, 1}}}));
    EXPECT_EQ(PlayerData::energySpentOnFreelanceMap, (Int32Dictionary{{{3, 1}}}));
    EXPECT_EQ(PlayerData::lastMissionsSuccessRate.ToArray(), (std::vector<bool>{true, false}));
    EXPECT_EQ(PlayerData::lastMissionsSuccessRate.Size(), 10);
}

// The counts and keys that the game's screens, loaders and rules rely on.
TEST_F(ShippedContentTest, HoldsWhatTheGameLooksUp) {
    LoadEnemiesOnMap();
    ASSERT_NO_THROW(GameDataHolder::Init());
    using Holder = GameDataHolder;
    EXPECT_EQ(Holder::guns.Count(), 14 * 15);
    EXPECT_EQ(Holder::missions.Count(), 5 * 30);
    EXPECT_EQ(Holder::bosses.Count(), 5 * 6);
    EXPECT_EQ(Holder::freelancePreyMissions.Count(), 5 * 18);
    EXPECT_EQ(Holder::freelanceHunterMissions.Count(), 5 * 21);
    EXPECT_EQ(Holder::dailyHuntingMissions.Count(), 5 * 7);
    EXPECT_EQ(Holder::bounties.Count(), 59 - 2) << "the two no-scope bounties are inactive";

    // Gun ids are group x 15 + step; 16 is the starting gun, the tutorial lends its own.
    for (int group = 0; group < 14; ++group) {
        for (int step = 1; step <= 15; ++step) {
            const Gun gun = Holder::GetGun(group * 15 + step);
            EXPECT_EQ(gun.gunID, group + 1);
            EXPECT_EQ(gun.upgradeLevel, step - 1);
        }
    }
    const int tutorialGun =
        Vexmo::ProjectModificators::ModificatorsManager::Instance().GetInt("TutorialGunID") * 15 + 1 - 15;
    EXPECT_NO_THROW((void)Holder::GetGun(tutorialGun));
    EXPECT_NO_THROW((void)Holder::GetGun(16));
    EXPECT_EQ(Holder::GetEquippedGun().id, 16) << "the end of the load gives a new player the starting gun";
    EXPECT_EQ(Holder::GetSelectedGun().id, 16);

    // Mission ids by tier, as the map page numbers them.
    for (int tier = 1; tier <= 5; ++tier) {
        for (int number = 1; number <= 30; ++number) {
            const Mission& mission = Holder::GetMission(30 * (tier - 1) + number);
            EXPECT_EQ(mission.mapGroupID, tier);
            EXPECT_EQ(mission.mission, number);
        }
        for (int number = 1; number <= 6; ++number)
            EXPECT_TRUE(Holder::bosses.ContainsKey(6 * (tier - 1) + number));
        for (int number = 1; number <= 18; ++number)
            EXPECT_TRUE(Holder::freelancePreyMissions.ContainsKey(18 * tier - 18 + number));
        for (int number = 1; number <= 21; ++number)
            EXPECT_TRUE(Holder::freelanceHunterMissions.ContainsKey(21 * tier - 21 + number));
    }
    for (const char* tutorial : {"basic", "prey", "predator"})
        EXPECT_TRUE(Holder::tutorialMissions.ContainsKey(tutorial));

    // Every enemy a mission names exists, and the asset list covers every tier.
    std::set<int> named;
    const auto addTargets = [&named](const BasicMission& mission) {
        named.insert(mission.targetEnemy.enemyID);
        if (mission.fakeEnemies) {
            for (const auto& fake : *mission.fakeEnemies) named.insert(fake.enemyID);
        }
    };
    for (const auto& [id, mission] : Holder::missions) addTargets(mission);
    for (const auto& [id, mission] : Holder::bosses) addTargets(mission);
    for (const auto& [id, mission] : Holder::freelancePreyMissions) addTargets(mission);
    for (const auto& [id, mission] : Holder::freelanceHunterMissions) addTargets(mission);
    for (const auto& [id, mission] : Holder::dailyHuntingMissions) addTargets(mission);
    for (const auto& [id, mission] : Holder::tutorialMissions) addTargets(mission);
    for (const int enemy : named) EXPECT_TRUE(Holder::enemies.ContainsKey(enemy)) << "enemy " << enemy;

    // The game treats kind 1 as its zombie (the zombie pool, combat from the
    // spawn, the zombies' kill count): it must be the table's zombie, never a
    // hunt's target, and every target is the kind its mission's text names.
    ASSERT_TRUE(Holder::enemies.ContainsKey(BasicMission::kZombieEnemyID));
    EXPECT_EQ(Holder::enemies.Find(BasicMission::kZombieEnemyID)->type, TypesOfEnemies::Hunter);
    const auto checkTarget = [](const char* table, int id, const BasicMission& mission) {
        SCOPED_TRACE(std::string(table) + " " + std::to_string(id));
        EXPECT_FALSE(mission.targetEnemy.IsZombie());
        const Enemy* target = Holder::enemies.Find(mission.targetEnemy.enemyID);
        ASSERT_NE(target, nullptr);
        const std::string kind = mission.descriptionNo.substr(0, mission.descriptionNo.find('_'));
        if (kind == "prey" || kind == "hunter") {
            EXPECT_EQ(kind == "hunter", target->type == TypesOfEnemies::Hunter) << mission.descriptionNo;
        }
    };
    for (const auto& [id, mission] : Holder::missions) checkTarget("normal", id, mission);
    for (const auto& [id, mission] : Holder::freelancePreyMissions)
        checkTarget("freelance prey", id, mission);
    for (const auto& [id, mission] : Holder::freelanceHunterMissions)
        checkTarget("freelance hunter", id, mission);
    for (const auto& [id, mission] : Holder::dailyHuntingMissions) checkTarget("daily hunt", id, mission);
    EXPECT_FALSE(Holder::tutorialMissions.Find("basic")->targetEnemy.IsZombie())
        << "the first mission's prey";
    EXPECT_EQ(Holder::enemies.Find(Holder::tutorialMissions.Find("basic")->targetEnemy.enemyID)->type,
              TypesOfEnemies::Prey);
    for (int tier = 0; tier <= 5; ++tier)
        EXPECT_NO_THROW((void)Holder::GetEnemiesList(tier)) << "tier " << tier;

    // The shop's fixed rows and every store product it or an offer names.
    for (int index = -1; index <= 7; ++index) {
        EXPECT_NO_THROW((void)Holder::GetDiamondItem(index, SpecialOfferManager::SpecialOfferType::None));
        EXPECT_NO_THROW(
            (void)Holder::GetDiamondItem(index, SpecialOfferManager::SpecialOfferType::DiamondDiscount));
    }
    for (int order = 0; order < 7; ++order)
        EXPECT_NO_THROW((void)Holder::GetShopItem(ShopItemTypes::ShopGold, order));
    EXPECT_NO_THROW((void)Holder::GetShopItem(ShopItemTypes::ShopEnergy, 1));
    for (int order = 1; order <= 3; ++order)
        EXPECT_NO_THROW((void)Holder::GetShopItem(ShopItemTypes::FreeResources, order));
    EXPECT_TRUE(Holder::shopItems.ContainsKey(1) && Holder::shopItems.ContainsKey(3));
    for (const auto& [id, item] : Holder::shopItems) {
        if (!item->iapID.empty()) {
            EXPECT_NE(Holder::GetIAPData(item->iapID), nullptr) << item->iapID;
        }
    }
    for (const auto& [id, offer] : Holder::specialOffers) {
        if (!offer.iapID.empty()) {
            EXPECT_NE(Holder::GetIAPData(offer.iapID), nullptr) << offer.iapID;
        }
    }

    // The ids other code names.
    for (const char* bounty : {"use_crystal_bullet", "upgrade_weapon_10", "upgrade_weapon"})
        EXPECT_TRUE(Holder::bounties.ContainsKey(bounty)) << bounty;
    for (int id = 0; id < Holder::dailyMissions.Count(); ++id)
        EXPECT_TRUE(Holder::dailyMissions.ContainsKey(id));
    for (const int id : {2, 8, 9, 10, 11}) EXPECT_TRUE(Holder::dailyMissions.ContainsKey(id));
    // The daily features: the calendar's rows from 1, the tutorial pair, and
    // enough weighted random rows for both holders, any two weighing below 100
    // so the draw's re-weighting applies.
    for (int id = 1; id <= Holder::dailyItems.Count(); ++id)
        EXPECT_TRUE(Holder::dailyItems.ContainsKey(id)) << id;
    EXPECT_FALSE(Holder::dailyItems.empty());
    int tutorialRows = 0;
    std::vector<int> weights;
    for (const auto& [id, mission] : Holder::dailyMissions) {
        if (mission.inTutorial) ++tutorialRows;
        if (mission.isRandom && mission.probability >= 1) weights.push_back(mission.probability);
    }
    EXPECT_GE(tutorialRows, 2);
    ASSERT_GE(weights.size(), 3u);
    std::sort(weights.begin(), weights.end(), std::greater<>());
    EXPECT_LT(weights[0] + weights[1], 100);
    EXPECT_FALSE(Holder::dailyQuestMod.empty());
    EXPECT_FALSE(Holder::sensitivities.empty());
    EXPECT_FALSE(Holder::playerRanks.empty());
}

}  // namespace
