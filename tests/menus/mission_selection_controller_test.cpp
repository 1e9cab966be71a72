// The map page's draws of each tier's freelance missions: which rows can be
// drawn, the cycle of played rows, the tier that keeps none and the run's
// first draw of every tier.

#include "game/menus/mission_selection_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/math/random.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/mission/game_mission_data.h"
#include "tests/data/prefs_test_support.h"

namespace {

// An upper lock limit far above the highest progress used in these tests, which is 30, so a row
// with it is not ruled out for being outgrown.
constexpr int kAnyProgress = 1000;

// Starts each test from a freshly loaded record with tier 1 at mission 10 and the other tiers at
// 0. The tests add their own mission rows, so the rows that can be drawn are the ones a test
// lists.
class MissionSelectionControllerTest : public prefs_testing::SavedStateTest {
protected:
    MissionSelectionControllerTest() {
        PlayerInMenu();
        LoadFresh();
        record().latestMissionsUnlocked = {10, 0, 0, 0, 0};  // tier 1 at mission 10
        // A fixed seed makes the draws repeat from run to run.
        engine::Random::InitState(3);
        // Cleared so that a test can tell whether the code under test asked for a save.
        PlayerPrefsController::lateSave = false;
    }
    static PrefsContainer& record() { return PlayerData::prefs(); }
    // Rows of the tier with these ids, drawable at any progress of it unless a lock is given.
    static void AddPrey(std::initializer_list<int> ids, int lockFinishID = 0,
                        int lockFinishMaxID = kAnyProgress) {
        for (int id : ids) {
            FreelancePrey row;
            row.id = id;
            row.lockFinishID = lockFinishID;
            row.lockFinishMaxID = lockFinishMaxID;
            // Equal bounds leave only one possible aim count.
            row.enemyAimCountMin = row.enemyAimCountMax = 2;
            GameDataHolder::freelancePreyMissions.Add(id, row);
        }
    }
    static void AddHunters(std::initializer_list<int> ids) {
        for (int id : ids) {
            FreelanceHunter row;
            row.id = id;
            row.lockFinishMaxID = kAnyProgress;
            GameDataHolder::freelanceHunterMissions.Add(id, row);
        }
    }
    // The tier's prey pick after its slot was emptied and drawn again; 0 for none.
    static int RedrawPrey(int tier) {
        // The slot has to be emptied first, because a tier that already holds a pick is left
        // alone. The played list and the last draw stay as they are, so repeated calls walk on
        // through the cycle. Tiers count from 1 and slots from 0.
        PlayerData::freelancePreyMapsRandom[static_cast<std::size_t>(tier - 1)] = nullptr;
        MissionSelectionController::RandomFreelancePreyInTier(tier);
        const auto& pick = PlayerData::freelancePreyMapsRandom[static_cast<std::size_t>(tier - 1)];
        // Zero can stand for "none" because the rows in these tests have ids from 1 up.
        return pick ? pick->id : 0;
    }
    static std::vector<int> PreyPlayed(int tier) {
        // A list that is not set reads as empty, so this helper cannot tell the two apart. The
        // tier's entry itself must exist.
        return record().freelancePreyPlayedMissions[static_cast<std::size_t>(tier - 1)].value_or(
            std::vector<int>{});
    }
};

TEST_F(MissionSelectionControllerTest, DrawAvoidsPlayedRowsAndRecordsItsPick) {
    AddPrey({1, 2, 3});
    // Only row 3 is left unplayed, so the expected pick does not depend on the seed.
    record().freelancePreyPlayedMissions[0] = std::vector<int>{1, 2};
    MissionSelectionController::RandomFreelancePreyInTier(1);
    const auto& pick = PlayerData::freelancePreyMapsRandom[0];
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->id, 3);
    EXPECT_EQ(pick->type, MissionModes::FreelancePrey);
    EXPECT_TRUE(pick->isFreelanceMechanic);
    EXPECT_EQ(PreyPlayed(1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PlayerData::latestRandomedFreelancePrey[0], 3);
    EXPECT_FALSE(PlayerPrefsController::lateSave);  // a draw alone never saves
}

TEST_F(MissionSelectionControllerTest, DrawOnlyTakesAvailableRowsOfTheTiersOwnIds) {
    // Tier 1 stands at mission 10: a row locked until 11 and a tier 2 id are never drawn.
    AddPrey({4}, 11, kAnyProgress);
    // Progress 10 is past this row's upper limit of 9.
    AddPrey({5}, 0, 9);
    // A tier owns 18 prey ids, from 18 * tier - 17 to 18 * tier, so 19 is the first id of tier 2.
    AddPrey({19});
    // Both limits are inclusive: a row open from 10 to 10 can be drawn at progress 10.
    AddPrey({6}, 10, 10);
    EXPECT_EQ(RedrawPrey(1), 6);
    // The only row was drawn last, so the tier has none until the run start forgets the last draw.
    EXPECT_EQ(RedrawPrey(1), 0);
}

TEST_F(MissionSelectionControllerTest, PlayedCycleStartsOverWithoutRepeatingTheLastRow) {
    AddPrey({1, 2, 3});
    std::vector<int> picks;
    // Thirty draws from three rows make ten full cycles.
    for (int i = 0; i < 30; ++i) picks.push_back(RedrawPrey(1));
    for (std::size_t i = 0; i < picks.size(); i += 3) {
        // Each group of three draws has to contain every row once, in whatever order.
        const std::set<int> cycle(picks.begin() + static_cast<std::ptrdiff_t>(i),
                                  picks.begin() + static_cast<std::ptrdiff_t>(i + 3));
        EXPECT_EQ(cycle, (std::set<int>{1, 2, 3})) << "cycle starting at draw " << i;
    }
    // Covers the seam between two cycles, which the sets above cannot see: a cycle ending in 3
    // must not be followed by one starting with 3.
    for (std::size_t i = 1; i < picks.size(); ++i) EXPECT_NE(picks[i], picks[i - 1]) << "draw " << i;
    // The list is still full after the last draw. It is emptied by the next draw that finds
    // nothing unplayed, not by the draw that completes it.
    EXPECT_EQ(PreyPlayed(1).size(), 3U);
}

TEST_F(MissionSelectionControllerTest, TierWithNothingToDrawKeepsNone) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*setUp)();
    };
    const Case cases[] = {
        {"no rows", [] {}},
        {"every row locked",
         [] {
             AddPrey({1, 2}, 11, kAnyProgress);
         }},
        {"the one row was drawn last",
         [] {
             AddPrey({1});
             PlayerData::latestRandomedFreelancePrey[0] = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so the mission table, the last draws and the played list are
        // reset for each.
        GameDataHolder::freelancePreyMissions.Clear();
        PlayerData::latestRandomedFreelancePrey = {};
        // Starting with a played id makes the later check for an empty list meaningful. In the
        // last case, clearing the list frees row 1, but it is still refused as the last one drawn.
        record().freelancePreyPlayedMissions[0] = std::vector<int>{1};
        c.setUp();
        EXPECT_EQ(RedrawPrey(1), 0);
        EXPECT_TRUE(PreyPlayed(1).empty());  // the cycle was started over before giving up
    }
}

TEST_F(MissionSelectionControllerTest, TiersOutsideOneToFiveAndTiersWithAPickAreLeftAlone) {
    // Id 91 is where a sixth tier would begin, as 18 * 6 - 17 = 91. A row is therefore there to be
    // found, and tier 6 must still draw nothing.
    AddPrey({1, 91});
    AddHunters({1});
    const auto before = record().freelancePreyPlayedMissions;
    for (int tier : {6, 0, 7}) {
        SCOPED_TRACE(tier);
        MissionSelectionController::RandomFreelancePreyInTier(tier);
        MissionSelectionController::RandomFreelanceHunterInTier(tier);
    }
    EXPECT_EQ(record().freelancePreyPlayedMissions, before);
    for (const auto& pick : PlayerData::freelancePreyMapsRandom) EXPECT_EQ(pick, nullptr);

    // The same pointer afterwards shows the pick was not replaced, and the unchanged played lists
    // show that no draw was recorded.
    const auto kept = std::make_shared<GameMissionData>();
    PlayerData::freelancePreyMapsRandom[0] = kept;
    MissionSelectionController::RandomFreelancePreyInTier(1);
    EXPECT_EQ(PlayerData::freelancePreyMapsRandom[0], kept);
    EXPECT_EQ(record().freelancePreyPlayedMissions, before);
}

TEST_F(MissionSelectionControllerTest, HunterDrawUsesItsOwnIdsListsAndSlots) {
    record().latestMissionsUnlocked = {30, 4, 0, 0, 0};
    // Ids 21 and 43 lie just outside tier 2, as hunters have 21 ids a tier and tier 2 runs from 22
    // to 42. The prey row that shares id 22 shows the two kinds do not mix.
    AddHunters({21, 22, 43});
    AddPrey({22});
    const auto preyPlayed = record().freelancePreyPlayedMissions;
    MissionSelectionController::RandomFreelanceHunterInTier(2);
    const auto& pick = PlayerData::freelanceHunterMapsRandom[1];
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->id, 22);
    EXPECT_EQ(pick->type, MissionModes::FreelanceHunter);
    EXPECT_EQ(record().freelanceHunterPlayedMissions[1], (std::vector<int>{22}));
    EXPECT_EQ(PlayerData::latestRandomedFreelanceHunter[1], 22);
    EXPECT_EQ(PlayerData::freelancePreyMapsRandom[1], nullptr);
    EXPECT_EQ(record().freelancePreyPlayedMissions, preyPlayed);
}

TEST_F(MissionSelectionControllerTest, PlayedListsMissingFromAnOlderRecordAreMadeEmpty) {
    AddPrey({37});
    record().latestMissionsUnlocked = {30, 30, 1, 0, 0};
    // Only tier 1's list remains, so drawing for tier 3 has to extend the record before it can
    // write at index 2.
    record().freelancePreyPlayedMissions.resize(1);
    EXPECT_EQ(RedrawPrey(3), 37);
    EXPECT_EQ(PreyPlayed(3), (std::vector<int>{37}));
}

TEST_F(MissionSelectionControllerTest, RunStartClearsThePlayedListsDrawsEveryTierAndSavesOnce) {
    record().latestMissionsUnlocked = {30, 30, 30, 30, 30};
    for (int tier = 1; tier <= 5; ++tier) {
        // The first and last prey ids of the tier, with the first marked as played. If the lists
        // were not cleared, the draw would add to that entry, and the one-element list expected
        // below would not match.
        AddPrey({18 * tier - 17, 18 * tier});
        AddHunters({21 * tier});
        record().freelancePreyPlayedMissions[static_cast<std::size_t>(tier - 1)] =
            std::vector<int>{18 * tier - 17};
        record().freelanceHunterPlayedMissions[static_cast<std::size_t>(tier - 1)] =
            std::vector<int>{21 * tier};
    }
    // In tier 1 the only hunter has id 21, so a remembered last draw of 21 would leave that tier
    // without a pick.
    PlayerData::latestRandomedFreelanceHunter.fill(21);  // the run start forgets the last draws too
    // A filled slot normally blocks a draw, so finding another mission here afterwards shows that
    // the run start replaces old picks.
    const auto stale = std::make_shared<GameMissionData>();
    PlayerData::freelanceHunterMapsRandom[0] = stale;

    MissionSelectionController::RandomFreelanceMission();

    for (int tier = 1; tier <= 5; ++tier) {
        SCOPED_TRACE(tier);
        const auto index = static_cast<std::size_t>(tier - 1);
        const auto& prey = PlayerData::freelancePreyMapsRandom[index];
        const auto& hunter = PlayerData::freelanceHunterMapsRandom[index];
        ASSERT_NE(prey, nullptr);
        ASSERT_NE(hunter, nullptr);
        EXPECT_NE(hunter, stale);
        EXPECT_EQ(PreyPlayed(tier), (std::vector<int>{prey->id}));
        EXPECT_EQ(hunter->id, 21 * tier);
        EXPECT_EQ(record().freelanceHunterPlayedMissions[index], (std::vector<int>{21 * tier}));
    }
    // The fixture cleared this flag and a single draw leaves it alone, so it is the run start that
    // raises it.
    EXPECT_TRUE(PlayerPrefsController::lateSave);
}

}  // namespace
