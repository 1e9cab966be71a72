// The gun page's upgrades played on what the two runs before leave: level 2
// of the equipped gun bought with gold, level 3 with diamonds, each shown by
// its upgrade animation with the next level's price, then ten minutes in the
// background that refill the energy, and on to the Map page. The stored
// record must hold what the tables and the log say the run spent.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/core/constants.h"
#include "game/economy/economy_tuning.h"
#include "game/economy/reward_dispatcher.h"
#include "game/services/notification_main.h"
#include "tests/app/scripted_run.h"

namespace {

using scripted_run::CountLines;
using scripted_run::IntCell;
using scripted_run::NumberAfter;
using scripted_run::ShippedRow;
using scripted_run::TableRow;

using scripted_run::kFirstRunSeconds;
using scripted_run::kGunUpgradesSeconds;
using scripted_run::kSecondRunSeconds;
constexpr int kSecondsAway = 600;  // the script's resume

class GunUpgradesTest : public scripted_run::ScriptedRunTest {};

TEST_F(GunUpgradesTest, TheGunPageBuysALevelForGoldAndOneForDiamondsAndTheTimeAwayRefillsEnergy) {
    (void)Play("first_mission.txt", kFirstRunSeconds);
    const nlohmann::json before = Play("second_run.txt", kSecondRunSeconds);
    ASSERT_TRUE(log.Contains("[Global] page PostGame -> Map")) << "the second run is this one's start";
    const int startGold = before.value("gold", 0);
    const int startDiamonds = before.value("diamonds", 0);
    const int startEnergy = before.value("energy", 0);
    const int group = before.value("equippedGunID", 0) / Constants::gunUpgradeCount;
    const int startLevel = before["ownedGuns"].at(group).get<int>();
    ASSERT_GE(startLevel, 1) << "the equipped gun's group is owned";

    const nlohmann::json after = Play("gun_upgrades.txt", kGunUpgradesSeconds);
    const std::vector<engine::LogEntry> story = log.Entries();
    const int goldLevel = group * Constants::gunUpgradeCount + startLevel + 1;
    const int diamondLevel = goldLevel + 1;
    const TableRow goldRow = ShippedRow("guns", goldLevel);
    const TableRow diamondRow = ShippedRow("guns", diamondLevel);
    const TableRow nextRow = ShippedRow("guns", diamondLevel + 1);
    ASSERT_EQ(IntCell(goldRow, "cost_id1"), RewardDispatcher::kGold);
    ASSERT_EQ(IntCell(diamondRow, "cost_id2"), RewardDispatcher::kDiamonds);
    ASSERT_EQ(IntCell(goldRow, "upgr_time"), 0) << "a normal upgrade, no import";
    ASSERT_EQ(IntCell(diamondRow, "upgr_time"), 0) << "a normal upgrade, no import";
    const int goldPrice = IntCell(goldRow, "cost_quant1");
    const int diamondPrice = IntCell(diamondRow, "cost_quant2");
    const auto shown = [](int gun, const TableRow& next) {
        return "upgrade shown: gun " + std::to_string(gun) + ", next level " +
               std::to_string(IntCell(next, "cost_quant1")) + " gold or " +
               std::to_string(IntCell(next, "cost_quant2")) + " diamonds";
    };

    // The run's story, in the order it is played: away, the full-energy reminder
    // is scheduled and the energy refills; back, the reminders are cleared.
    scripted_run::ExpectChaptersInOrder(
        story, {"[MainLoader] loading \"MenuNEW\"", "[Global] page Main -> Gun",
                "[GUN SELECTION] gun " + std::to_string(goldLevel) + " bought for " +
                    std::to_string(goldPrice) + " gold",
                shown(goldLevel, diamondRow),
                "[GUN SELECTION] gun " + std::to_string(diamondLevel) + " bought for " +
                    std::to_string(diamondPrice) + " diamonds",
                shown(diamondLevel, nextRow),
                "[Notification] reminder " + std::to_string(NotificationMain::kFullEnergyId) + " scheduled",
                "[EnergyManager] ", "[Notification] every reminder cleared", "[Global] page Gun -> Map"});
    EXPECT_EQ(CountLines(story, "bought for"), 2) << "each confirm buys once";
    EXPECT_EQ(CountLines(story, "upgrade shown"), 2);

    EXPECT_EQ(after.value("gold", 0), startGold - goldPrice);
    EXPECT_EQ(after.value("diamonds", 0), startDiamonds - diamondPrice);
    EXPECT_EQ(after["ownedGuns"].at(group).get<int>(), startLevel + 2);
    EXPECT_EQ(after.value("equippedGunID", 0), diamondLevel) << "the upgraded gun stays equipped";
    EXPECT_EQ(after.value("lastEquippedGunID", 0), diamondLevel);

    // Ten minutes away refill whole units, as many as the log says, up to the maximum.
    const std::optional<int> refilled = NumberAfter(story, "[EnergyManager] ");
    ASSERT_TRUE(refilled);
    const int refill = std::max(1, EconomyTuning::kEnergyRefillTime.Get());
    EXPECT_GE(*refilled, 1);
    EXPECT_LE(*refilled, kSecondsAway / refill + 1) << "the run's own minute counts too";
    EXPECT_EQ(after.value("energy", 0), startEnergy + *refilled);
    EXPECT_TRUE(log.Contains("energy refilled meanwhile: energy " + std::to_string(startEnergy + *refilled)));
    EXPECT_EQ(after.value("xp", 0), before.value("xp", 0)) << "no mission played";
}

}  // namespace
