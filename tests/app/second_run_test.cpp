// The game going round, played from the two shipped scripts on one data
// folder: the first mission as a new player, then the menu (the calendar's
// claim, the tutorial's gun bought, the Map page), the first main contract
// launched, won and credited, and the way back to the menu's Map page. The
// stored record must hold what the tables and the log say the run earned and
// spent.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/economy/economy_tuning.h"
#include "game/economy/reward_dispatcher.h"
#include "game/ui/tutorial/tutorial_steps.h"
#include "tests/app/run_story.h"
#include "tests/app/script_run_test.h"

namespace {

using run_story::CountLines;
using run_story::IntCell;
using run_story::NumberAfter;
using run_story::ShippedRow;
using run_story::TableRow;

using SecondRunTest = ScriptRunTest;

TEST_F(SecondRunTest, TheMenuRunAfterTheFirstMissionWinsTheFirstContractAndStoresWhatItEarnedAndSpent) {
    const nlohmann::json first = Play("first_mission.txt", kFirstRunSeconds);
    ASSERT_TRUE(log.Contains("[GameController] the mission is won")) << "the first run is the second's start";
    const int startGold = first.value("gold", 0);
    const int startEnergy = first.value("energy", 0);

    const nlohmann::json second = Play("second_run.txt", kSecondRunSeconds);
    const std::vector<engine::LogEntry> story = log.Entries();
    // The run's story, in the order it is played.
    run_story::ExpectInOrder(story, {
                                        "[MainLoader] loading \"MenuNEW\"",
                                        "[Global] page Main -> Daily",
                                        "[DailyItemController] day 1 claimed",
                                        "[Global] page Main -> Gun",
                                        "[GUN SELECTION] gun ",
                                        "[Global] page Gun -> Map",
                                        "[MissionSelection] launching mission ",
                                        "[GameController] play begins: mission ",
                                        "[GameController] the mission is won",
                                        "[PostGameController] rewards credited: ",
                                        "[LoadNextMap] loading \"MenuNEW\"",
                                        "[Global] page PostGame -> Map",
                                    });
    EXPECT_EQ(CountLines(story, "rewards credited"), 1) << "the results page credits once";

    const std::optional<int> missionID = NumberAfter(story, "[MissionSelection] launching mission ");
    const std::optional<int> gunID = NumberAfter(story, "[GUN SELECTION] gun ");
    const std::optional<int> credited = NumberAfter(story, "[PostGameController] rewards credited: ");
    ASSERT_TRUE(missionID && gunID && credited);

    const TableRow day = ShippedRow("dailyrewards", 1);
    int dayGold = 0;
    for (const auto& [id, quantity] :
         {std::pair{"reward_id1", "reward_quantity1"}, std::pair{"reward_id2", "reward_quantity2"}}) {
        if (IntCell(day, id) == RewardDispatcher::kGold) dayGold += IntCell(day, quantity);
    }
    const TableRow gun = ShippedRow("guns", *gunID);
    ASSERT_EQ(IntCell(gun, "cost_id1"), RewardDispatcher::kGold) << "the tutorial's gun is bought for gold";
    const int gunPrice = IntCell(gun, "cost_quant1");
    EXPECT_TRUE(
        log.Contains("gun " + std::to_string(*gunID) + " bought for " + std::to_string(gunPrice) + " gold"));
    EXPECT_EQ(second.value("gold", 0), startGold + dayGold - gunPrice + *credited);

    EXPECT_EQ(second.value("equippedGunID", 0), *gunID);
    const auto group = static_cast<size_t>(IntCell(gun, "gun") - 1);
    ASSERT_LT(group, second["ownedGuns"].size());
    EXPECT_GE(second["ownedGuns"][group].get<int>(), 1) << "the gun's group is owned";

    // The refill may have given back a unit for the time the two runs played.
    const int cost = IntCell(ShippedRow("normalmissions", *missionID), "energy_cost");
    ASSERT_GT(cost, 0);
    const int refills =
        static_cast<int>(kSecondRunSeconds) / std::max(1, EconomyTuning::kEnergyRefillTime.Get());
    EXPECT_GE(second.value("energy", 0), startEnergy - cost);
    EXPECT_LE(second.value("energy", 0), startEnergy - cost + refills);
    EXPECT_TRUE(
        log.Contains("energy " + std::to_string(startEnergy) + " -> " + std::to_string(startEnergy - cost)));

    EXPECT_EQ(second.value("lastDailyRewardTier", 0), 1) << "the streak's first day is stored";
    EXPECT_FALSE(second.value("lastDailyRewardClaimDate", "").empty());
    EXPECT_EQ(second.value("latestMissionUnlockedID", 0), *missionID + 1) << "the next mission is open";
    EXPECT_EQ(engine::Prefs::GetInt("SWRVEtotalWins"), 2);
    EXPECT_EQ(StoredStep(second), std::to_string(static_cast<int>(TutorialStep::CompletedMainContract)));
}

}  // namespace
