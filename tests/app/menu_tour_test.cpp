// The third run's menu tour, played after the two runs of `make run` on one
// data folder, online on a German phone: every page of the shop, the free
// diamonds' video, both daily missions claimed, the three items bought, the
// bounty they complete claimed, the profile panel with its statistics and
// the language switch there and back, the options, the quit popup declined
// and the gold plus button live after it. The stored record must hold what
// the tables and the log say the tour earned and spent.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/data/prefs_container.h"
#include "game/economy/reward_dispatcher.h"
#include "game/menus/profile_manager.h"
#include "tests/app/script_run_test.h"

namespace {

using script_runs::CountLines;
using script_runs::IntCell;
using script_runs::NumberAfter;
using script_runs::ShippedRow;
using script_runs::TableRow;

using script_runs::kFirstRunSeconds;
using script_runs::kMenuTourSeconds;
using script_runs::kSecondRunSeconds;

// Checks a whole tour of the menus by bookkeeping. The two earlier runs leave a record that serves
// as the opening balance, the tour is played on top of it, and the closing record must equal the
// opening one plus what was earned, minus what was spent. Amounts come from the shipped tables,
// apart from the video's, which is read from the log. The log also shows that each step was
// reached. The fixture adds nothing to its base, which supplies the log, the options and the Play
// call the test relies on.
class MenuTourTest : public script_runs::ScriptRunTest {};

// The shop row of a usable item (the cheapest pack of one) by its place on the items page.
[[nodiscard]] TableRow ItemRow(int number) {
    // Both columns must match, as order numbers alone do not say which group a row is in.
    // ItemRow(2) looks for SpecialItems with orderID "2", the row whose iap_item_id is expected
    // below to be 6.
    return ShippedRow("shopitems", {{"group", "SpecialItems"}, {"orderID", std::to_string(number)}});
}

TEST_F(MenuTourTest, TheTourAfterTheTwoRunsReachesEveryMenuPageAndStoresWhatItEarnedAndSpent) {
    (void)Play("first_mission.txt", kFirstRunSeconds);
    // This record is the baseline for every difference checked below, so it has to be taken after
    // the second run and before the tour.
    const nlohmann::json before = Play("second_run.txt", kSecondRunSeconds);
    ASSERT_TRUE(log.Contains("[Global] page PostGame -> Map")) << "the second run is the tour's start";

    // Set only now, so that the tour alone starts on a German phone. The story still expects the
    // first switch to read en -> de, so the phone's language must not replace the one in use.
    options.language = engine::SystemLanguage::German;
    const nlohmann::json after = Play("menu_tour.txt", kMenuTourSeconds, true);
    const std::vector<engine::LogEntry> story = log.Entries();
    // Entries that end before an amount match whatever the amount is; the sums are checked against
    // the tables further down.
    script_runs::ExpectStory(story, {
                                        "[Global] page Main -> Shop",
                                        "[Global] page Shop -> ShopGold",
                                        "[Global] page ShopGold -> Shop",
                                        "[Global] page Shop -> ShopEnergy",
                                        "[Global] page ShopEnergy -> Shop",
                                        "[Global] page Shop -> ShopDiamonds",
                                        "[Global] page ShopDiamonds -> Shop",
                                        "[Global] page Shop -> ShopFreeResources",
                                        "[AdManager] the rewarded video's reward is paid",
                                        "[FreeResources] card 1 paid: ",
                                        "[Global] page ShopFreeResources -> Shop",
                                        "[Global] page Shop -> Main",
                                        "[Global] page Main -> DailyMissions",
                                        "[DailyMission] mission 8 claimed: ",
                                        "[DailyMission] mission 9 claimed: ",
                                        "[Global] page DailyMissions -> Main",
                                        "[Global] page Main -> Items",
                                        "[PopupHelper] popup 3 shown",
                                        "[UsableItems] item 0 bought for ",
                                        "[PopupHelper] popup 3 shown",
                                        "[UsableItems] item 1 bought for ",
                                        "[PopupHelper] popup 3 shown",
                                        "[UsableItems] item 2 bought for ",
                                        "[Global] page Items -> Main",
                                        "[Global] page Main -> Bounties",
                                        "[Bounties] bounty buy_items claimed: ",
                                        "[Global] page Bounties -> Main",
                                        "[ProfileManager] profile shown: ",
                                        "[LangPopup] language en -> de",
                                        "[LangPopup] language de -> en",
                                        "[ProfileManager] profile hidden",
                                        "[PopupHelper] options shown",
                                        "[PopupHelper] popup closed",
                                        "[PopupHelper] popup 14 shown",
                                        "[PopupHelper] popup closed",
                                        "[Global] page Main -> ShopGold",
                                        "[Global] page ShopGold -> Main",
                                    });
    EXPECT_EQ(CountLines(story, "the rewarded video's reward is paid"), 1) << "one video, paid once";
    // The text matches daily missions and bounties alike, so an extra claim of either kind fails
    // here. The video's line says "paid" and is not counted.
    EXPECT_EQ(CountLines(story, "claimed: "), 3) << "two daily missions and one bounty";

    // What the tour earned, from the tables and the log.
    int diamonds = before.value("diamonds", 0);
    int gold = before.value("gold", 0);
    // Moves the expected balances. A reward of any other kind changes neither, so the final
    // comparison then requires both to be untouched by it.
    const auto pay = [&](int reward, int amount) {
        if (reward == RewardDispatcher::kDiamonds) diamonds += amount;
        if (reward == RewardDispatcher::kGold) gold += amount;
    };
    // The amount is taken from the log, and the assert below stops the test before an empty
    // optional is read.
    const std::optional<int> video = NumberAfter(story, "[FreeResources] card 1 paid: ");
    ASSERT_TRUE(video.has_value());
    // The log line is only searched for its number, so the table row has to confirm that the card
    // pays diamonds.
    EXPECT_EQ(IntCell(ShippedRow("shopitems", 1), "iap_item_id"), RewardDispatcher::kDiamonds);
    pay(RewardDispatcher::kDiamonds, *video);
    for (int mission : {8, 9}) {
        SCOPED_TRACE("daily mission " + std::to_string(mission));
        const TableRow row = ShippedRow("dailymissions", mission);
        const int reward = IntCell(row, "Reward_ID");
        const int amount = IntCell(row, "RewardQuantity");
        // Ties the log to the table: both the amount and the reward's number must be the row's
        // own.
        EXPECT_TRUE(log.Contains("[DailyMission] mission " + std::to_string(mission) + " claimed: " +
                                 std::to_string(amount) + " of reward " + std::to_string(reward)));
        pay(reward, amount);
    }
    for (int number = 0; number < 3; ++number) {
        SCOPED_TRACE("item " + std::to_string(number));
        const TableRow row = ItemRow(number);
        ASSERT_EQ(row.at("group"), "SpecialItems");
        // The shop numbers the three items 4, 5 and 6, while the page, the log and the stored
        // array count them 0, 1 and 2.
        EXPECT_EQ(IntCell(row, "iap_item_id"), 4 + number) << "the page's cards in the items' order";
        const int cost = IntCell(row, "cost_quant");
        EXPECT_TRUE(log.Contains("[UsableItems] item " + std::to_string(number) + " bought for " +
                                 std::to_string(cost) + " diamonds"));
        // Items are paid for in diamonds only, so gold must not move here.
        diamonds -= cost;
        EXPECT_EQ(after["usableItems"][number].get<int>(), before["usableItems"][number].get<int>() + 1);
    }
    const TableRow bounty = ShippedRow("bounties", {{"id", "buy_items"}});
    EXPECT_EQ(IntCell(bounty, "quantity"), 3) << "the three kinds bought complete it";
    const int bountyReward = IntCell(bounty, "reward_id");
    const int bountyAmount = IntCell(bounty, "reward_quantity");
    EXPECT_TRUE(log.Contains("[Bounties] bounty buy_items claimed: " + std::to_string(bountyAmount) +
                             " of reward " + std::to_string(bountyReward)));
    pay(bountyReward, bountyAmount);
    // The default of -1 makes a missing field fail even when the expected balance is 0. Anything
    // else on the tour that earned or spent diamonds would show up here too.
    EXPECT_EQ(after.value("diamonds", -1), diamonds);
    EXPECT_EQ(after.value("gold", -1), gold);

    // The claims are stored.
    EXPECT_EQ(after["bountiesData"]["buy_items"]["unlockState"].get<int>(),
              PrefsContainer::BountyState::kRewardClaimed);
    // Covers every stored mission, not just 8 and 9, and a missing flag counts as unclaimed.
    for (const nlohmann::json& mission : after["dailyMissionData"])
        EXPECT_TRUE(mission.value("claimed", false));

    // The profile showed the stored statistics.
    const int shots = after.value("totalShots", 0);
    // With no shots the accuracy is 0 instead of a division by zero. The casts keep the fraction:
    // 3 hits in 4 shots give 0.75, where integer division would give 0.
    const float accuracy =
        shots == 0 ? 0.0f : static_cast<float>(after.value("shotsInTarget", 0)) / static_cast<float>(shots);
    const int zombies = after.value("totalZombieKilled", 0);
    const int dinosaurs = after.value("totalDinoKilled", 0);
    // The panel was logged partway through the tour but is compared with the final record, which
    // works only while no later step changes these totals. Hunts are the sum of both kinds: 2
    // zombies and 7 dinosaurs read as 9.
    EXPECT_TRUE(log.Contains("[ProfileManager] profile shown: " + std::to_string(zombies + dinosaurs) +
                             " hunts, " + ProfileManager::FormatAccuracy(accuracy) + " accuracy, " +
                             std::to_string(after.value("heartShotsCount", 0)) + " heart shots, " +
                             std::to_string(zombies) + " zombies and " + std::to_string(dinosaurs) +
                             " dinosaurs killed"));
    EXPECT_EQ(engine::Prefs::GetString("Lang"), "en") << "switched there and back";
}

}  // namespace
