// The bounty, daily reward, daily mission and daily quest modificator tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/game_data_holder.h"
#include "tests/data/content_tables_test_support.h"

namespace {

using data_testing::ContentRows;
using data_testing::ErrorOf;
using Holder = GameDataHolder;

using RewardTablesTest = data_testing::ContentTablesTest;

// The columns stand in the order in which Bounty() writes its cells, and two rows written by hand
// in BadBountyRowsNameTableLineAndColumn follow it too. A column added or moved here must change
// in both places.
constexpr const char* kBountyHeader =
    "active\tid\torder\tname_id\tdescription_no\tdescription_params\ttarget_id\tquantity\treward_id\treward_"
    "quantity\t"
    "medal_sprite_id";

// One bounty row with the given active flag, key, order, params and targets.
std::string Bounty(const char* active, const char* id, int order, const char* params = "",
                   const char* targets = "Any") {
    // The cells not passed in are fixed: name 7, text "kill", quantity 5, reward 1 with amount 10,
    // medal 2. BountiesRunByOrderAndSkipInactiveRows checks all of these but the reward id.
    return std::string(active) + "\t" + id + "\t" + std::to_string(order) + "\t7\tkill\t" + params + "\t" +
           targets + "\t5\t1\t10\t2";
}

// The keys come in the order the table iterates, so comparing them tests the loader's sorting.
// Sorting them here would hide a wrong order.
std::vector<std::string> BountyKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, bounty] : Holder::bounties) keys.push_back(key);
    return keys;
}

TEST_F(RewardTablesTest, BountiesRunByOrderAndSkipInactiveRows) {
    // The rows arrive out of order, and "hidden" has order 0, so it would come first if its flag
    // "0" did not drop it. An empty flag and "2" both count as active.
    Holder::LoadBountiesData(ContentRows("Raw/bounties", kBountyHeader,
                                         {Bounty("1", "c", 3), Bounty("0", "hidden", 0), Bounty("", "a", 1),
                                          Bounty("1", "b1", 2), Bounty("2", "b2", 2)}));
    EXPECT_EQ(BountyKeys(), (std::vector<std::string>{"a", "b1", "b2", "c"}))
        << "equal orders keep table order";
    const BountyItem& a = Holder::bounties["a"];
    EXPECT_EQ(a.nameID, 7);
    EXPECT_EQ(a.descriptionID, "kill");
    EXPECT_EQ(a.quantity, 5);
    EXPECT_EQ(a.rewardQuantity, 10);
    EXPECT_EQ(a.medalSpriteID, 2);
}

TEST_F(RewardTablesTest, BountyListsAndTargets) {
    struct Case {
        const char* name;
        const char* params;
        const char* targets;
        // An empty params cell gives no list at all, not an empty one, hence the optional. For
        // targets, "Any" and "All" both become the single entry -1.
        std::optional<std::vector<int>> expectedParams;
        std::optional<std::vector<int>> expectedTargets;
    };
    const Case cases[] = {
        {"any target", "10;20", "Any", std::vector<int>{10, 20}, std::vector<int>{-1}},
        {"all targets", "", "All", std::nullopt, std::vector<int>{-1}},
        {"listed targets", "", "4;7", std::nullopt, std::vector<int>{4, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads the key x again, so this relies on a new load not treating the rows of
        // the previous one as repeated keys.
        Holder::LoadBountiesData(
            ContentRows("Raw/bounties", kBountyHeader, {Bounty("1", "x", 1, c.params, c.targets)}));
        EXPECT_EQ(Holder::bounties["x"].desciptionParams, c.expectedParams);
        EXPECT_EQ(Holder::bounties["x"].targetsID, c.expectedTargets);
    }
    // A table without the target_id column loads and leaves the targets unset, whereas an empty
    // cell under that column is an error, as the next test shows.
    Holder::LoadBountiesData(ContentRows("Raw/bounties",
                                         "id\torder\tname_id\tdescription_no\tquantity\treward_id\t"
                                         "reward_quantity\tmedal_sprite_id",
                                         {"x\t1\t1\td\t1\t1\t1\t1"}));
    EXPECT_FALSE(Holder::bounties["x"].targetsID.has_value()) << "no target column";
}

TEST_F(RewardTablesTest, BadBountyRowsNameTableLineAndColumn) {
    const data_testing::BadTableCase cases[] = {
        {"empty target",
         kBountyHeader,
         {Bounty("1", "x", 1, "", "")},
         "Raw/bounties: line 3, column target_id"},
        {"no medal column",
         "id\torder\tname_id\tdescription_no\tquantity\treward_id\treward_quantity",
         {"x\t1\t1\td\t1\t1\t1"},
         "line 3, column medal_sprite_id: the header has no such column"},
        {"repeated key",
         kBountyHeader,
         {Bounty("1", "x", 1), Bounty("1", "x", 2)},
         "line 4, column id: the key \"x\""},
        {"order that is no number",
         kBountyHeader,
         {Bounty("1", "x", 1), "1\ty\tfirst\t7\tk\t\tAny\t5\t1\t10\t2"},
         "line 4, column order"},
        {"reward that pays nothing",
         kBountyHeader,
         {Bounty("1", "x", 1), "1\ty\t2\t7\tk\t\tAny\t5\t2\t10\t2"},
         "line 4, column reward_id: the reward 2 pays nothing"},
    };
    data_testing::ExpectEachErrorNamesItsFault(
        cases, [](const char* header, const std::vector<std::string>& rows) {
            Holder::LoadBountiesData(ContentRows("Raw/bounties", header, rows));
        });
    // The rows before the fault stay, unsorted.
    EXPECT_EQ(BountyKeys(), (std::vector<std::string>{"x"}));
}

TEST_F(RewardTablesTest, DailyRewards) {
    // The header has no reward_quantity2 column, so the second amount falls back to 0. The loop
    // cells 1 and 2 show that the flag is compared with 1 rather than tested for being non-zero.
    Holder::LoadDailyRewardsData(ContentRows("Raw/dailyrewards",
                                             "id\torder\tloop\treward_id1\treward_quantity1\treward_id2",
                                             {"1\t1\t1\t3\t200\t4", "2\t2\t2\t1\t5\t5"}));
    const DailyItem& first = Holder::dailyItems[1];
    EXPECT_TRUE(first.loop);
    EXPECT_EQ(first.day, 1);
    EXPECT_EQ(first.rewardQuant1, 200);
    EXPECT_EQ(first.rewardQuant2, 0) << "no second amount column";
    EXPECT_FALSE(Holder::dailyItems[2].loop) << "only 1 loops";
    EXPECT_NE(ErrorOf([] {
                  Holder::LoadDailyRewardsData(
                      ContentRows("Raw/dailyrewards", "order\treward_id2", {"1\t4", "2\t4"}));
              }).find("Raw/dailyrewards: line 4, column id"),
              std::string::npos);
}

// A claim pays the second reward as the usable item id − 4: any other id
// would read past the item list or pay the wrong thing.
TEST_F(RewardTablesTest, ADailyRewardsSecondRewardIsAUsableItem) {
    // Ids 4, 5 and 6 give the item indexes 0, 1 and 2. The order, loop and amount columns may be
    // left out, as they are here.
    Holder::LoadDailyRewardsData(
        ContentRows("Raw/dailyrewards", "id\treward_id1\treward_id2", {"1\t1\t4", "2\t1\t5", "3\t1\t6"}));
    EXPECT_EQ(Holder::dailyItems[3].rewardID2, 6);
    // The ids 3 and 7 sit just outside the accepted range 4 to 6. Unlike the second amount, the
    // second reward has no fallback, so both a missing column and an empty cell are refused.
    const data_testing::BadTableCase cases[] = {
        {"gold",
         "id\treward_id2",
         {"1\t4", "2\t3"},
         "Raw/dailyrewards: line 4, column reward_id2: the reward 3 is no usable item"},
        {"diamonds", "id\treward_id2", {"1\t1"}, "line 3, column reward_id2: the reward 1"},
        {"energy", "id\treward_id2", {"1\t7"}, "line 3, column reward_id2: the reward 7"},
        {"0 for none", "id\treward_id2", {"1\t0"}, "line 3, column reward_id2: the reward 0"},
        // The claim would store the day and its diamonds, then fail on the item.
        {"no second reward column",
         "id\treward_id1\treward_quantity1",
         {"1\t1\t5"},
         "Raw/dailyrewards: line 3, column reward_id2: the header has no such column"},
        {"an empty second reward", "id\treward_id2", {"1\t"}, "line 3, column reward_id2"},
    };
    data_testing::ExpectEachErrorNamesItsFault(
        cases, [](const char* header, const std::vector<std::string>& rows) {
            Holder::LoadDailyRewardsData(ContentRows("Raw/dailyrewards", header, rows));
        });
}

TEST_F(RewardTablesTest, DailyMissionsReadFilledCellsOnly) {
    struct Case {
        const char* name;
        const char* row;
        int minimum;
        int maximum;
        bool isRandom;
        int imageNo;
    };
    // A single quantity sets both bounds, so "5" gives 5 to 5, and "3;8" gives 3 to 8. Three
    // pieces leave both bounds at 0 without an error. The Random cells "true" and "01" read as
    // false because the text itself must be "1". An empty ImageID leaves -1.
    const Case cases[] = {
        {"one quantity", "0\t5\t1\t3", 5, 5, true, 3},
        {"a range", "0\t3;8\ttrue\t", 3, 8, false, -1},
        {"three pieces set neither", "0\t1;2;3\t01\t1", 0, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Holder::LoadDailyMissions(ContentRows("Raw/dailymissions", "ID\tQUANTITY\tRandom\tImageID", {c.row}));
        const DailyMissionData& mission = Holder::dailyMissions[0];
        EXPECT_EQ(std::pair(mission.missionTargetQuantityMin, mission.missionTargetQuantityMax),
                  std::pair(c.minimum, c.maximum));
        EXPECT_EQ(mission.isRandom, c.isRandom) << "only \"1\" is true";
        EXPECT_EQ(mission.imageNo, c.imageNo);
    }
    // An empty Reward_ID leaves the id at 0 and passes, while a written 0 is refused in the next
    // test. The loader must keep those two cases apart.
    Holder::LoadDailyMissions(ContentRows("Raw/dailymissions", "ID\tReward_ID\tInTutorial", {"2\t\t1"}));
    EXPECT_EQ(Holder::dailyMissions[2].rewardId, 0) << "an empty cell is no error";
    EXPECT_TRUE(Holder::dailyMissions[2].inTutorial);
    EXPECT_EQ(Holder::dailyMissions[2].imageNo, -1) << "no picture column";
    // Only empty cells are skipped; a filled one that is no number still fails, with its column
    // named.
    EXPECT_NE(ErrorOf([] {
                  Holder::LoadDailyMissions(ContentRows("Raw/dailymissions", "ID\tProbability", {"0\tten"}));
              }).find("column Probability"),
              std::string::npos);
}

// A claim marks the mission claimed and pays its reward id: an id that pays
// nothing is refused at load; energy (7) is a reward like the others.
TEST_F(RewardTablesTest, ADailyMissionsRewardIsOneThatPays) {
    // Energy is accepted here although a daily reward's second reward refuses the same id 7, so
    // the two loaders cannot share one check.
    Holder::LoadDailyMissions(ContentRows("Raw/dailymissions", "ID\tReward_ID", {"0\t7", "1\t1", "2\t6"}));
    EXPECT_EQ(Holder::dailyMissions[0].rewardId, 7);
    const data_testing::BadTableCase cases[] = {
        {"unused id 2",
         "ID\tReward_ID",
         {"0\t3", "1\t2"},
         "Raw/dailymissions: line 4, column Reward_ID: the reward 2"},
        {"beyond the ids", "ID\tReward_ID", {"0\t8"}, "line 3, column Reward_ID: the reward 8 pays nothing"},
        {"0", "ID\tReward_ID", {"0\t0"}, "line 3, column Reward_ID: the reward 0"},
    };
    data_testing::ExpectEachErrorNamesItsFault(
        cases, [](const char* header, const std::vector<std::string>& rows) {
            Holder::LoadDailyMissions(ContentRows("Raw/dailymissions", header, rows));
        });
}

TEST_F(RewardTablesTest, DailyQuestModificators) {
    // The mission_id cell ends up in lastMission. The three extra amounts have no column here and
    // must read as 0.
    Holder::LoadDailyQuestModificators(
        ContentRows("Raw/dailyquestsmodificators", "id\tmission_id", {"0\t0", "1\t30"}));
    const DailyQuestMod& second = Holder::dailyQuestMod[1];
    EXPECT_EQ(second.lastMission, 30);
    EXPECT_EQ(second.aditionalQuant1, 0);
    EXPECT_EQ(second.aditionalQuant2, 0);
    EXPECT_EQ(second.additionalRewardQuant, 0);
}

}  // namespace
