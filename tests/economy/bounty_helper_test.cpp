// The bounty logic's follow-ups of a progress change: the completed marker,
// set once and never over a claimed reward, the update event and the
// games-service achievements, queued during a mission and sent after it; and
// the gun upgrades that feed the two upgrade bounties through it.

#include "game/economy/bounty_helper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/json_fields.h"
#include "engine/core/resources.h"
#include "engine/sdk/games_services.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container_json.h"
#include "game/mission/game_status_holder.h"
#include "game/services/games_services_settings.h"
#include "tests/data/energy_test_support.h"
#include "tests/engine/app/temp_folder.h"
#include "tests/services/services_test_support.h"

namespace {

using State = PrefsContainer::BountyState;

using engine::GamesServices;

// Runs the bounty logic against the base fixture's table and record, with the games service
// replaced by its call log. Bounty1 and Bounty2 both get a quantity of 3, the number the marker
// cases are built around.
class BountyHelperTest : public energy_testing::EnergyTest {
protected:
    BountyHelperTest() {
        // Sign-in and recorded calls are static and outlive a test, so they are reset here and
        // again in the destructor.
        services_testing::ResetServiceStatics();
        GameDataHolder::bounties.Find(std::string("Bounty1"))->quantity = 3;
        GameDataHolder::bounties.Find(std::string("Bounty2"))->quantity = 3;
        // Every update event appends its key, so the list keeps both order and repeats. Tests that
        // run several cases clear it themselves.
        BountyHelper::onBountyUpdated.Add(*this, [this](const std::string& key) { updated.push_back(key); });
    }
    ~BountyHelperTest() override { services_testing::ResetServiceStatics(); }

    // The shipped games-service id of a bounty's achievement.
    static std::string Id(const std::string& key) {
        // Loaded once, from whatever content root is set at the first call, and kept from then on.
        // A test that changes the root must therefore not use this helper for its own ids. A key
        // missing from the settings makes at() throw.
        static const GamesServicesSettings shipped = GamesServicesSettings::Load();
        return shipped.achievementIds.at(key);
    }
    // Builds the exact text the service logs for a step, name, id and step count parted by single
    // spaces, so tests can compare whole calls.
    static std::string Increment(const std::string& key, int steps) {
        return "IncrementAchievement " + Id(key) + " " + std::to_string(steps);
    }
    static std::string Unlock(const std::string& key) { return "UnlockAchievement " + Id(key); }
    // The achievement calls that reached the service, in order; sign-ins left out.
    static std::vector<std::string> AchievementCalls() {
        std::vector<std::string> calls;
        for (const std::string& call : GamesServices::Calls()) {
            if (call.starts_with("IncrementAchievement ") || call.starts_with("UnlockAchievement "))
                calls.push_back(call);
        }
        return calls;
    }
    static void SignIn() {
        // The sign-in answer is delivered at once, so the player is already authenticated when the
        // next call returns and no frames are needed.
        GamesServices::SetSilentSignIn({true, engine::Delivery::AtOnce()});
        GooglePlayManager::AuthenticatePlayer(true);
        ASSERT_TRUE(GooglePlayManager::IsPlayerAuthenticated());
    }
    // Adds a row with nothing but a quantity set. Without a row a key still gathers progress but
    // has no quantity to reach, so it is never marked completed.
    static void AddBounty(const std::string& key, int quantity) {
        BountyItem bounty;
        bounty.quantity = quantity;
        GameDataHolder::bounties.Add(key, bounty);
    }

    std::vector<std::string> updated;
};

TEST_F(BountyHelperTest, ReachingTheQuantityMarksATableBountyCompletedOnce) {
    struct Case {
        const char* name;
        const char* key;
        // The value 1 stands for "no entry", which works only as long as no marker used in the
        // cases has that value.
        int stateBefore;  // 1: no entry
        int progressBefore;
        bool set;  // SetBountyProgress with 3, else AddBountyProgress of 1
        int stateAfter;
    };
    // The add cases go up by 1: 2 becomes 3 and completes, 1 becomes 2 and doesn't. kill_enemy_5
    // has no row in this table, so going from 7 to 8 leaves its marker at -1.
    const Case cases[] = {
        {"an add reaching the quantity", "Bounty1", 0, 2, false, State::kCompletedReported},
        {"a set reaching the quantity", "Bounty1", 0, 0, true, State::kCompletedReported},
        {"an add below the quantity", "Bounty1", 0, 1, false, 0},
        {"an entry made by the change", "Bounty2", 1, 0, true, State::kCompletedReported},
        {"progress after completion", "Bounty1", State::kCompletedReported, 5, false,
         State::kCompletedReported},
        {"a claimed reward stays claimed", "Bounty1", State::kRewardClaimed, 5, false, State::kRewardClaimed},
        {"a key outside the table", "kill_enemy_5", 1, 7, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the map with an empty one, so no entry from the case before survives.
        PlayerData::prefs().bountiesData.emplace();
        // Progress can't be stored without an entry, so a case that has progress but no marker
        // gets one with -1. Only when both are absent does the change itself have to make the
        // entry.
        if (c.stateBefore != 1)
            PlayerData::prefs().bountiesData->emplace(c.key, State{c.progressBefore, c.stateBefore});
        else if (c.progressBefore != 0)
            PlayerData::prefs().bountiesData->emplace(c.key, State{c.progressBefore, -1});
        updated.clear();

        if (c.set) {
            BountyHelper::SetBountyProgress(c.key, 3);
        } else {
            BountyHelper::AddBountyProgress(c.key, 1);
        }
        EXPECT_EQ(PlayerData::GetBountyState(c.key), c.stateAfter);
        EXPECT_EQ(PlayerData::GetBountyProgress(c.key), c.set ? 3 : c.progressBefore + 1);
        // Each change fires exactly one event, also when the marker stays as it was.
        EXPECT_EQ(updated, std::vector<std::string>{c.key});
    }
}

// A bounty's marker over a run of changes: fresh (0) or made by a change (−1),
// completed once the quantity (3) is reached, claimed by the page, and never
// back to completed after the claim.
TEST_F(BountyHelperTest, TheMarkerFollowsEachStepOfAProgressSequence) {
    // Claim writes the marker directly, as the page does when it pays, and ignores the number
    // beside it.
    enum class Step { Add, Set, Claim };
    struct Case {
        const char* name;
        bool freshEntry;  // the record's {0, 0}, else no entry
        std::vector<std::pair<Step, int>> steps;
        std::vector<int> states;  // after each step
    };
    // Without an entry, adding 2 gives 2 of 3 and the marker -1; adding 2 more gives 4 and
    // completes. Setting 5 and then 1, or adding 3 and then -3, takes the progress below 3 again,
    // but a marker once set is not taken back.
    const Case cases[] = {
        {"adds from a fresh entry",
         true,
         {{Step::Add, 1}, {Step::Add, 1}, {Step::Add, 1}, {Step::Add, 1}},
         {0, 0, State::kCompletedReported, State::kCompletedReported}},
        {"adds without an entry", false, {{Step::Add, 2}, {Step::Add, 2}}, {-1, State::kCompletedReported}},
        {"a set past the quantity, then a set below it",
         true,
         {{Step::Set, 5}, {Step::Set, 1}},
         {State::kCompletedReported, State::kCompletedReported}},
        {"claimed, then more progress",
         true,
         {{Step::Add, 3}, {Step::Claim, 0}, {Step::Add, 1}, {Step::Set, 9}},
         {State::kCompletedReported, State::kRewardClaimed, State::kRewardClaimed, State::kRewardClaimed}},
        {"a negative add keeps the marker",
         false,
         {{Step::Add, 3}, {Step::Add, -3}},
         {State::kCompletedReported, State::kCompletedReported}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::prefs().bountiesData.emplace();
        if (c.freshEntry) PlayerData::prefs().bountiesData->emplace("Bounty1", State{0, 0});
        std::vector<int> states;
        for (const auto& [step, value] : c.steps) {
            switch (step) {
                case Step::Add:
                    BountyHelper::AddBountyProgress("Bounty1", value);
                    break;
                case Step::Set:
                    BountyHelper::SetBountyProgress("Bounty1", value);
                    break;
                case Step::Claim:
                    PlayerData::SetBountyState("Bounty1", State::kRewardClaimed);
                    break;
            }
            // Read after every step and not just at the end, so a marker that is wrong for one
            // step and put right by the next still fails.
            states.push_back(PlayerData::GetBountyState("Bounty1"));
        }
        EXPECT_EQ(states, c.states);
    }
}

// The steps of a mission are part of the saved record: a run killed before
// its results page sends them from the next results page.
TEST_F(BountyHelperTest, TheQueueIsSavedWithTheRecordAndSentAfterARestart) {
    // Signed in from the start, so it is the running mission and not a missing sign-in that holds
    // the steps back.
    SignIn();
    GameStatusHolder::gameStatus = GameStatus::Ingame;
    BountyHelper::AddBountyKillProgress(5, 2);
    BountyHelper::AddBountyProgress("kill_head_5", 1);
    BountyHelper::AddBountyKillProgress(5, 1);
    const std::string stored = engine::ToJson(PlayerData::prefs());
    // Kills of 2 and 1 are summed under one key to 3. Both sides are compared as parsed JSON, so
    // spacing in the stored text doesn't matter.
    EXPECT_EQ(engine::ParseJson(stored)["queuedAchievements"],
              engine::ParseJson(R"({"kill_enemy_5":3,"kill_head_5":1})"));

    // A restart: the record read back from its text, nothing in memory.
    PlayerData::prefs() = engine::FromJson<PrefsContainer>(stored, engine::JsonReading::Strict);
    GameStatusHolder::gameStatus = GameStatus::Postgame;
    BountyHelper::CheckQueuedAchievements();
    EXPECT_EQ(AchievementCalls(),
              (std::vector<std::string>{Increment("kill_enemy_5", 3), Increment("kill_head_5", 1)}));
    // The queue is removed once sent and not left as an empty map.
    EXPECT_FALSE(PlayerData::prefs().queuedAchievements.has_value());

    // An older text has no queue: nothing to send.
    PlayerData::prefs() = engine::FromJson<PrefsContainer>(R"({"xp":5})", engine::JsonReading::Strict);
    BountyHelper::CheckQueuedAchievements();
    // Still the two calls from before: a record without a queue adds none.
    EXPECT_EQ(AchievementCalls().size(), 2u);
}

TEST_F(BountyHelperTest, GunUpgradesFeedTheUpgradeBountiesThroughTheBountyLogic) {
    BountyItem upgrade;
    upgrade.quantity = 15;
    GameDataHolder::bounties.Add("upgrade_weapon", upgrade);
    // One upgrade feeds two keys: upgrade_weapon_10 goes up by 1 and upgrade_weapon takes the
    // level, 15. Only the second has its row's quantity checked here, and 15 of 15 completes it.
    PlayerData::SetOwnedGun(2, 15);
    EXPECT_EQ(PlayerData::GetOwnedGun(2), 15);
    EXPECT_EQ(PlayerData::GetBountyProgress("upgrade_weapon_10"), 1);
    EXPECT_EQ(PlayerData::GetBountyProgress("upgrade_weapon"), 15);
    EXPECT_EQ(PlayerData::GetBountyState("upgrade_weapon"), State::kCompletedReported);
    EXPECT_EQ(updated, (std::vector<std::string>{"upgrade_weapon_10", "upgrade_weapon"}));

    updated.clear();
    // The progress of upgrade_weapon is the highest level reached and not a sum: after 15 on gun
    // 2, level 3 on gun 3 leaves it at 15 and fires no event for either key.
    PlayerData::SetOwnedGun(3, 3);  // below the stored upgrade progress
    EXPECT_EQ(PlayerData::GetOwnedGun(3), 3);
    EXPECT_EQ(PlayerData::GetBountyProgress("upgrade_weapon"), 15);
    EXPECT_TRUE(updated.empty());
}

TEST_F(BountyHelperTest, TheKeyTableHoldsTheBountiesInOrderWithTheirKindsAndShippedIds) {
    const std::vector<std::string> keys = {
        "buy_items",          "kill_enemy_1",      "kill_enemy_2",        "kill_enemy_3",
        "kill_enemy_4",       "kill_enemy_5",      "kill_enemy_6",        "kill_enemy_7",
        "kill_enemy_8",       "kill_enemy_9",      "kill_enemy_10",       "kill_enemy_11",
        "kill_enemy_12",      "kill_enemy_13",     "kill_enemy_14",       "kill_enemy_15",
        "kill_enemy_16",      "kill_enemy_17",     "kill_enemy_18",       "kill_enemy_19",
        "kill_enemy_20",      "kill_enemy_21",     "kill_brain_5",        "kill_heart_5",
        "kill_lung_5",        "kill_head_5",       "kill_brain_50",       "kill_heart_50",
        "kill_lung_50",       "kill_head_50",      "use_power_recharger", "use_stun_grenade",
        "use_crystal_bullet", "keep_progress",     "complete_map_1",      "complete_map_2",
        "complete_map_3",     "complete_map_4",    "complete_map_5",      "play_row_7",
        "play_row_21",        "upgrade_weapon",    "upgrade_weapon_10",   "time_bonus_15",
        "noscope_bonus_15",   "accuracy_bonus_15", "time_bonus_50",       "noscope_bonus_50",
        "accuracy_bonus_50",  "beat_bosses_3",     "beat_bosses_6",       "beat_bosses_9",
        "beat_bosses_12",     "beat_bosses_15",    "beat_bosses_18",      "beat_bosses_21",
        "beat_bosses_24",     "beat_bosses_27",    "beat_bosses_30"};
    // Guards the list above against a dropped or doubled line before it is used as the reference.
    ASSERT_EQ(keys.size(), 59u);

    // The ids are read at the first send.
    BountyHelper::TryAddOnlineAchievement("buy_items", 1);
    std::vector<std::string> tableKeys;
    for (const auto& [key, achievement] : BountyHelper::achievements) {
        SCOPED_TRACE(key);
        tableKeys.push_back(key);
        // The 5 map keys and the 10 boss keys are unlocked in one go; the other 44 count steps.
        const bool isUnlock = key.starts_with("complete_map_") || key.starts_with("beat_bosses_");
        EXPECT_EQ(achievement.isIncrement, !isUnlock);
        // Id() throws for a key the settings lack, so this also requires an entry for each of the
        // 59 keys, even where its id is empty.
        EXPECT_EQ(achievement.id, Id(key));
    }
    EXPECT_EQ(tableKeys, keys);
}

TEST_F(BountyHelperTest, KillsInAMissionAreStoredAtOnceAndSentAsOneIncrementAfterIt) {
    // The base table has no such row, and without it the third kill could not set the completed
    // marker.
    AddBounty("kill_enemy_5", 3);
    SignIn();
    GameStatusHolder::gameStatus = GameStatus::Ingame;
    BountyHelper::AddBountyKillProgress(5, 1);
    BountyHelper::AddBountyProgress("kill_head_5", 1);
    BountyHelper::AddBountyKillProgress(5, 1);
    BountyHelper::AddBountyKillProgress(5, 1);

    // Progress, marker and events are immediate even during the mission: kills of 1, 1 and 1 reach
    // 3 of 3. Only the service calls wait, although the player is signed in.
    EXPECT_EQ(PlayerData::GetBountyProgress("kill_enemy_5"), 3);
    EXPECT_EQ(PlayerData::GetBountyState("kill_enemy_5"), State::kCompletedReported);
    EXPECT_EQ(updated,
              (std::vector<std::string>{"kill_enemy_5", "kill_head_5", "kill_enemy_5", "kill_enemy_5"}));
    EXPECT_TRUE(AchievementCalls().empty());

    // The post-game page: one summed step per key, in the order first queued.
    GameStatusHolder::gameStatus = GameStatus::Postgame;
    BountyHelper::CheckQueuedAchievements();
    EXPECT_EQ(AchievementCalls(),
              (std::vector<std::string>{Increment("kill_enemy_5", 3), Increment("kill_head_5", 1)}));
    EXPECT_FALSE(PlayerData::prefs().queuedAchievements.has_value());

    // A second visit finds no queue, so nothing is sent twice.
    BountyHelper::CheckQueuedAchievements();
    EXPECT_EQ(AchievementCalls().size(), 2u);
}

TEST_F(BountyHelperTest, ASendMadeWhileTheMissionStillRunsKeepsTheQueue) {
    SignIn();
    GameStatusHolder::gameStatus = GameStatus::Ingame;
    BountyHelper::AddBountyKillProgress(5, 2);
    // Called during the mission, the check neither sends nor clears. The 2 kills must still be
    // there for the call after it.
    BountyHelper::CheckQueuedAchievements();
    EXPECT_TRUE(AchievementCalls().empty());

    GameStatusHolder::gameStatus = GameStatus::Postgame;
    BountyHelper::CheckQueuedAchievements();
    EXPECT_EQ(AchievementCalls(), std::vector<std::string>{Increment("kill_enemy_5", 2)});
}

TEST_F(BountyHelperTest, AnUpdateOutsideAMissionGoesOutAtOnce) {
    struct Case {
        const char* name;
        const char* key;
        int progressBefore;
        bool isSignedIn;
        // A kill case always goes to enemy 2, so its key has to be kill_enemy_2 for the progress
        // check at the end of the loop to read the right entry.
        bool isKill;  // AddBountyKillProgress of enemy 2, else AddBountyProgress
        std::vector<std::string> calls;
    };
    // complete_map_1 needs 4 and each case adds 2: from 0 it stops at 2 and sends nothing, from 2
    // it reaches 4 and unlocks. A step achievement sends the amount added, 2, in a single call.
    const Case cases[] = {
        {"a step achievement", "kill_head_5", 0, true, false, {Increment("kill_head_5", 2)}},
        {"a step achievement while signed out", "kill_head_5", 0, false, false, {}},
        {"an unlock achievement below the quantity", "complete_map_1", 0, true, false, {}},
        {"an unlock achievement reaching the quantity",
         "complete_map_1",
         2,
         true,
         false,
         {Unlock("complete_map_1")}},
        {"an unlock achievement while signed out", "complete_map_1", 2, false, false, {}},
        {"a bounty without an achievement id sends nothing", "kill_enemy_2", 0, true, true, {}},
        {"a key without an achievement", "Bounty1", 0, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the sign-in and the calls of the case before, which the signed-out cases and the
        // exact call lists depend on.
        services_testing::ResetServiceStatics();
        PlayerData::prefs().bountiesData.emplace();
        // The table is not reset between cases, so the row is added only the first time round.
        if (!GameDataHolder::bounties.ContainsKey("complete_map_1")) AddBounty("complete_map_1", 4);
        // Written through PlayerData and not BountyHelper, so the starting progress sends nothing
        // and queues nothing.
        PlayerData::SetBountyProgress(c.key, c.progressBefore);
        if (c.isSignedIn) SignIn();

        if (c.isKill) {
            BountyHelper::AddBountyKillProgress(2, 2);
        } else {
            BountyHelper::AddBountyProgress(c.key, 2);
        }
        EXPECT_EQ(AchievementCalls(), c.calls);
        // Progress is stored whether or not a call went out, so being signed out doesn't cost the
        // player the bounty.
        EXPECT_EQ(PlayerData::GetBountyProgress(c.key), c.progressBefore + 2);
    }
}

TEST_F(BountyHelperTest, ASetSendsOneStepWhateverTheNewValue) {
    struct Case {
        const char* name;
        const char* key;
        int before;
        int value;
    };
    // Neither the new value nor the difference is sent: 12 down to 1 sends one step, and so does 3
    // up to 12.
    const Case cases[] = {
        {"a streak reset", "play_row_7", 5, 1},
        {"a streak reset in the long streak", "play_row_21", 12, 1},
        {"a gun level", "upgrade_weapon", 3, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services_testing::ResetServiceStatics();
        SignIn();
        PlayerData::SetBountyProgress(c.key, c.before);
        BountyHelper::SetBountyProgress(c.key, c.value);
        EXPECT_EQ(PlayerData::GetBountyProgress(c.key), c.value);
        EXPECT_EQ(AchievementCalls(), std::vector<std::string>{Increment(c.key, 1)});
    }
}

TEST_F(BountyHelperTest, TheBossCheckReportsEveryThirdBeatenBoss) {
    struct Case {
        const char* name;
        // A value of 4 means three bosses beaten, the first that reports anything. At 8, seven are
        // beaten, which covers 3 and 6 but not yet 9.
        int latestBoss;  // the latest unlocked boss id: one more than the bosses beaten
        bool isSignedIn;
        std::vector<std::string> reported;  // "beat_bosses_" keys
    };
    const Case cases[] = {
        {"a new record", 1, true, {}},
        {"two beaten", 3, true, {}},
        {"three beaten", 4, true, {"beat_bosses_3"}},
        {"seven beaten", 8, true, {"beat_bosses_3", "beat_bosses_6"}},
        {"seven beaten, signed out", 8, false, {}},
        {"all beaten",
         31,
         true,
         {"beat_bosses_3", "beat_bosses_6", "beat_bosses_9", "beat_bosses_12", "beat_bosses_15",
          "beat_bosses_18", "beat_bosses_21", "beat_bosses_24", "beat_bosses_27", "beat_bosses_30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services_testing::ResetServiceStatics();
        // Stored outside the record that the fixture sets up, so it is put back to 0 for each
        // case. Otherwise the value left by one case would carry over to the next.
        engine::Prefs::SetInt(PlayerData::kBossCompletedKey, 0);
        PlayerData::prefs().latestBossUnlockedID = c.latestBoss;
        if (c.isSignedIn) SignIn();

        BountyHelper::CheckBossAchievements();
        std::vector<std::string> expected;
        for (const std::string& key : c.reported) expected.push_back(Unlock(key));
        EXPECT_EQ(AchievementCalls(), expected);
        // The stored id is brought up to latestBoss in each case, including the one that is signed
        // out and reports nothing.
        EXPECT_EQ(engine::Prefs::GetInt(PlayerData::kBossCompletedKey, 0), c.latestBoss);
    }
}

// A build whose settings leave an achievement's id empty has no such
// achievement: neither a step, an unlock nor a boss report goes out for it.
TEST_F(BountyHelperTest, AnEmptyIdInTheSettingsSendsNothing) {
    engine::testing::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the settings are read.
    std::ofstream(folder.path() / "games-services-settings.json")
        << R"({"achievementIds": {"kill_head_5": "", "complete_map_1": "", "beat_bosses_3": "",)"
        << R"( "beat_bosses_6": "B6", "kill_lung_5": "L5"}})";
    // The content root is shared by the whole program. It is kept here and put back at the end, so
    // later tests don't look in the temporary folder.
    const std::filesystem::path shipped = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(folder.path());
    // The ids are read at the first send and then kept, so ones from an earlier test must be
    // dropped. This has to come after the root is changed and before the first send.
    BountyHelper::ResetForTesting();
    // With a quantity of 1 the single add below completes the bounty, so only the empty id keeps
    // its unlock from going out.
    AddBounty("complete_map_1", 1);
    SignIn();

    BountyHelper::AddBountyProgress("kill_head_5", 1);
    BountyHelper::AddBountyProgress("complete_map_1", 1);
    BountyHelper::AddBountyProgress("kill_lung_5", 1);
    // Six beaten bosses make both 3 and 6 due. The first has an empty id, so B6 alone is reported.
    PlayerData::prefs().latestBossUnlockedID = 7;  // six beaten
    BountyHelper::CheckBossAchievements();
    // The ids are written out here because Id() gives the shipped ones. L5 and B6 going through
    // shows that an empty id silences its own key and not those after it.
    EXPECT_EQ(AchievementCalls(),
              (std::vector<std::string>{"IncrementAchievement L5 1", "UnlockAchievement B6"}));
    engine::Resources::SetContentRoot(shipped);
}

}  // namespace
