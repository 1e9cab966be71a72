// The player ranks and the look sensitivities, with the device's range
// picked from them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/data/game_data_holder.h"
#include "game/player/sensitivity_manager.h"
#include "tests/data/content_tables_test_support.h"

namespace {

using data_testing::ContentRows;
using data_testing::ErrorOf;

using RankTablesTest = data_testing::ContentTablesTest;

// Checks how the rank and sensitivity tables are read from tab-separated rows into GameDataHolder,
// and how SensitivityManager picks a look range from the second one. The two loaders treat bad
// input differently: a faulty rank row stops the load with an error naming table, line and column,
// while an unreadable sensitivity cell becomes 0. SetSensitivity takes the loaded rows and a
// screen diagonal and leaves its result in the static minimum and maximum, which the tests then
// read.
TEST_F(RankTablesTest, RanksSumTheirExperience) {
    // Every rank-up pays a second reward: its column is required (it once was
    // left out here, which the rank-up claim could not pay).
    GameDataHolder::LoadPlayerRanks(ContentRows("Raw/playerranks",
                                                "id\txp\treward_id1\treward_quantity1\treward_id2",
                                                {"1\t0\t1\t0\t5", "2\t100\t1\t3\t6", "3\t250\t3\t500\t4"}));
    std::vector<int> sums;
    for (const auto& [id, rank] : GameDataHolder::playerRanks) sums.push_back(rank.sumXP);
    // Each sum includes the rank's own experience: 0, then 0 + 100 = 100, then 100 + 250 = 350.
    // xpToGain keeps the single step of 250.
    EXPECT_EQ(sums, (std::vector<int>{0, 100, 350}));
    const PlayerRank third = GameDataHolder::playerRanks[3];
    EXPECT_EQ(third.xpToGain, 250);
    EXPECT_EQ(third.rewardQuant1, 500);
    EXPECT_EQ(third.rewardID2, 4);
    EXPECT_EQ(third.rewardQuant2, 0) << "no second amount column";

    // A second load replaces the first table. Rank 2 had the sum 100 before, so the 0 also shows
    // that the old row is gone.
    GameDataHolder::LoadPlayerRanks(ContentRows("Raw/playerranks", "id\treward_id2", {"1\t4", "2\t4"}));
    EXPECT_EQ(GameDataHolder::playerRanks[2].sumXP, 0) << "without an xp column";
}

TEST_F(RankTablesTest, BadRankCellsNameTableLineAndColumn) {
    const data_testing::BadTableCase cases[] = {
        {"empty second reward", "id\treward_id2", {"1\t"}, "Raw/playerranks: line 3, column reward_id2"},
        {"gold as the second reward",
         "id\treward_id2",
         {"1\t4", "2\t3"},
         "Raw/playerranks: line 4, column reward_id2: the reward 3 is no usable item"},
        {"0 for no second reward", "id\treward_id2", {"1\t0"}, "line 3, column reward_id2: the reward 0"},
        // The rank-up claim would pay the diamonds, then fail on the item.
        {"no second reward column",
         "id\treward_id1\treward_quantity1",
         {"1\t1\t5"},
         "Raw/playerranks: line 3, column reward_id2: the header has no such column"},
        {"repeated rank", "id\txp\treward_id2", {"1\t0\t4", "1\t10\t4"}, "line 4, column id: the key 1"},
        {"no id column", "xp\treward_id2", {"0\t4", "10\t4"}, "line 4, column id"},
    };
    data_testing::ExpectEachErrorNamesItsFault(
        cases, [](const char* header, const std::vector<std::string>& rows) {
            GameDataHolder::LoadPlayerRanks(ContentRows("Raw/playerranks", header, rows));
        });
}

TEST_F(RankTablesTest, SensitivityRowsAreKeptByPositionAndNeverFail) {
    // The column names stand on the second line of the text (index 1) and the rows start on the
    // third (index 2); the first line is not read as a header.
    const TSVData rows = TSVData::GetDataFromTSVText(
        "a\tb\tc\tx\ndiagonal\tMinSensitivity\tMaxSensitivity\t\nlarge\t3\t9\t\n\t\t\t\n4.5\t8\tmany\t", 1, 2,
        "Raw/sensitivities");
    GameDataHolder::LoadSensitivitiesData(rows);
    // The blank row counts too, so the row after it is found at position 2. Dropping it would
    // shift every later position.
    ASSERT_EQ(GameDataHolder::sensitivities.Count(), 3);
    const SensitivityData& first = GameDataHolder::sensitivities[0];
    EXPECT_EQ(first.diagonal, 0.0f) << "a diagonal that is no number";
    // One bad cell does not spoil its row: the diagonal "large" reads 0, and the 3 beside it is
    // kept.
    EXPECT_EQ(first.minSensitivity, 3);
    EXPECT_EQ(GameDataHolder::sensitivities[1].maxSensitivity, 0) << "empty cells read 0";
    const SensitivityData& third = GameDataHolder::sensitivities[2];
    EXPECT_EQ(third.diagonal, 4.5f);
    EXPECT_EQ(third.maxSensitivity, 0);
}

TEST_F(RankTablesTest, TheNearestDiagonalGivesTheRange) {
    // The rows are out of order on purpose of the search: 4.0 comes third, so the nearest row
    // cannot be found by stopping at the first larger diagonal.
    GameDataHolder::LoadSensitivitiesData(
        ContentRows("Raw/sensitivities", "diagonal\tMinSensitivity\tMaxSensitivity",
                    {"5.0\t10\t30", "6.0\t8\t26", "4.0\t12\t36", "7.0\t7\t23", "8.0\t6\t20", "10.0\t5\t16"}));
    struct Case {
        const char* name;
        float diagonal;
        int minimum;
        int maximum;
    };
    // 5.5 is exactly 0.5 from both 5.0 and 6.0, and the earlier row wins. 4.2 is 0.2 from 4.0 but
    // 0.8 from 5.0. An unknown diagonal of 0 is nearest to the smallest, 4.0. Comparisons with NaN
    // are false, so no distance decides that case, and the expected range is that of row 5,
    // counted from 0.
    const Case cases[] = {
        {"equal to a row", 6.0f, 8, 26},
        {"equally near: the earlier row", 5.5f, 10, 30},
        {"nearest", 4.2f, 12, 36},
        {"beyond the last", 13.0f, 5, 16},
        {"no diagonal known (0)", 0.0f, 12, 36},
        {"not a number: row 5", std::nanf(""), 5, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SensitivityManager::SetSensitivity(GameDataHolder::sensitivities, c.diagonal);
        EXPECT_EQ(SensitivityManager::minSensitivity, c.minimum);
        EXPECT_EQ(SensitivityManager::maxSensitivity, c.maximum);
    }
}

// Without rows the look must still have a range: the built-in one, not a failed load.
TEST_F(RankTablesTest, AnEmptySensitivityTableGivesTheBuiltInRange) {
    // An empty error text means that the load went through.
    EXPECT_EQ(ErrorOf([] {
                  GameDataHolder::LoadSensitivitiesData(ContentRows("Raw/sensitivities", "diagonal", {}));
              }),
              "");
    // SetSensitivity is not called here, so this is the range in place after the load alone.
    EXPECT_EQ(SensitivityManager::minSensitivity, SensitivityManager::kDefaultMinSensitivity);
    EXPECT_EQ(SensitivityManager::maxSensitivity, SensitivityManager::kDefaultMaxSensitivity);
}

}  // namespace
