// The daily run played from the shipped scripts, online, on the data folder
// the runs before it in `make run` leave: the Map page's second boss launched
// through the tutorial, its boss lesson, its heart shots, its charge and the
// QTE the taps win, whose shot kills it; the rank-up its win brings, claimed;
// the starter pack the win starts, shown on the Map page and bought for real
// money; then the daily hunt the tutorial leads to, won by two head shots,
// the first a crystal bullet's. The log tells the steps in order and the
// stored record holds what the tables, the offer's row and the results pages
// say the run cost and paid.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/economy/economy_tuning.h"
#include "game/ui/tutorial/tutorial_steps.h"
#include "tests/app/script_run_test.h"

namespace {

using script_runs::CountLines;
using script_runs::HealthLeft;
using script_runs::IntCell;
using script_runs::NumberAfter;
using script_runs::ShippedRow;
using script_runs::StoredStep;
using script_runs::TableRow;

using DailyRunTest = script_runs::ScriptRunTest;

constexpr int kStarterPack = 1;       // the offer table's row
constexpr size_t kCrystalBullet = 2;  // the usable items' entry
constexpr int kNoOffer = 4;           // the offer container's "none running"

[[nodiscard]] std::string Step(TutorialStep step) {
    return std::to_string(static_cast<int>(step));
}

TEST_F(DailyRunTest, TheSecondBossFallsToItsQteTheOfferIsBoughtAndTheDailyHuntIsWonByHeadShots) {
    const nlohmann::json before = PlayRunsBefore("daily_run.txt");
    ASSERT_EQ(StoredStep(before), Step(TutorialStep::PlayBossMode))
        << "the first boss's win left the boss lesson to the next boss";
    ASSERT_EQ(before.value("rank", 0), 1);
    ASSERT_EQ(before["specialOfferContainer"].value("activeOffer", -1), kNoOffer) << "no offer runs yet";

    const nlohmann::json after = Play("daily_run.txt", script_runs::kDailyRunSeconds, true);
    const std::vector<engine::LogEntry> story = log.Entries();

    const int bossID = before.value("latestBossUnlockedID", 0);
    const TableRow boss = ShippedRow("bossmissions", bossID);
    const TableRow bossEnemy = ShippedRow("enemies", IntCell(boss, "enemy_id"));
    const std::string target = std::to_string(IntCell(boss, "enemy_id"));
    const std::string bossName = "Monolophosaurus";
    const int health = IntCell(bossEnemy, "hp") + IntCell(boss, "mod_hp");
    const TableRow rank2 = ShippedRow("playerranks", 2);
    const TableRow offer = ShippedRow("specialoffers", kStarterPack);
    const std::string product = offer.at("iap_id");
    // The day's hunt, the first of the fixed order, chosen when the menu first showed the Map page.
    const int huntID = before.value("currentDailyHuntingMission", 0);
    const TableRow hunt = ShippedRow("dailyhuntingmissions", huntID);
    const TableRow prey = ShippedRow("enemies", IntCell(hunt, "enemy_id"));
    const int maximumEnergy = EconomyTuning::kMaximumEnergy.Get();
    script_runs::ExpectStory(
        story,
        {
            "[Global] page Gun -> Map",
            "[MissionSelection] launching mission " + std::to_string(bossID) + " on Map1Harbor",
            "[BossLoader] boss " + std::to_string(bossID) + " of 6: enemy " + target,
            "[BossLoader] the boss presentation ends",
            "[GameController] play begins: mission " + std::to_string(bossID) +
                " on Map1Harbor: boss, target 1 x enemy " + target,
            // The boss lesson starts with the mission, the life detection lesson done.
            "[TutorialManager] step 220 -> 230 (PlayBossMode -> ReadBossInfo)",
            bossName + " hit: hp " + std::to_string(health) + " -> ",
            "\"" + bossName + "\" in the heart at ",
            "[QTEManager] " + bossName + " attacks: the QTE begins",
            "[QTEManager] the QTE is won",
            "[Enemy] enemy " + target + " \"" + bossName + "\" killed by a heart shot",
            "[GameController] the mission is won",
            "[PostGameController] rewards credited: ",
            "[TutorialManager] step 230 -> 231 (ReadBossInfo -> CompletedBoss)",
            "[ExperienceHelper] rank 2 reached: energy refilled to " + std::to_string(maximumEnergy),
            "[LevelUpPopup] rank 2 rewards claimed: " + rank2.at("reward_quantity1") + " diamonds and " +
                rank2.at("reward_quantity2") + " of reward " + rank2.at("reward_id2"),
            "[LoadNextMap] loading \"MenuNEW\"",
            "[TutorialManager] step 231 -> 310 (CompletedBoss -> ChooseDailyHuntMode)",
            "[Global] page PostGame -> Map",
            // The offer the win started, shown on the Map page and bought.
            "[SpecialOfferManager] offer " + std::to_string(kStarterPack) + " shown",
            "\"" + product + "\" delivered",
            "[SpecialOfferManager] offer " + std::to_string(kStarterPack) + " bought",
            "[Purchaser] \"" + product + "_v1\"",
            "[Global] page Gun -> Map",
            // The daily hunt the tutorial leads to.
            "[TutorialManager] step 310 -> 320 (ChooseDailyHuntMode -> PlayDailyHuntMode)",
            "[TutorialManager] step 320 -> 340 (PlayDailyHuntMode -> CompletedDailyHunt)",
            "[MissionSelection] launching mission " + std::to_string(huntID) +
                " on Map1Harbor (daily hunt): energy " + std::to_string(maximumEnergy) + " -> " +
                std::to_string(maximumEnergy - IntCell(hunt, "energy_cost")),
            "[GameController] play begins: mission " + std::to_string(huntID) +
                " on Map1Harbor: daily hunt, target " + hunt.at("aim_mission") + " x enemy " +
                hunt.at("enemy_id") + " \"Gallimimus\", " + hunt.at("time") + " s to kill",
            "[ItemsActivateHelper] CrystalBullet used, mission type DailyHunting",
            "[Weapon] shot ",  // told before the hit it makes
            "Gallimimus hit: hp " + prey.at("hp") + " -> 0",
            "[MissionProgressController] target kill 1 of " + hunt.at("aim_mission"),
            "the kill camera follows the bullet; hit enemy " + hunt.at("enemy_id") +
                " \"Gallimimus\" in the head",
            "[MissionProgressController] target kill 2 of " + hunt.at("aim_mission"),
            "[GameController] the mission is won",
            "[PostGameController] rewards credited: ",
            "[LoadNextMap] loading \"MenuNEW\"",
            "[Global] page PostGame -> Map",
            // The main track done, the daily missions' track starts with its cloud.
            "[TutorialNotifierHelper] cloud \"tutorial_9\" at position 14",
        });
    EXPECT_EQ(CountLines(story, "[TutorialNotifierHelper] cloud "), 1);
    EXPECT_EQ(CountLines(story, "the mission is won"), 2);
    EXPECT_EQ(CountLines(story, "the mission is lost"), 0);
    EXPECT_EQ(CountLines(story, "the QTE begins"), 1);
    EXPECT_EQ(CountLines(story, "[SpecialOfferManager] offer"), 2) << "shown and bought once";
    EXPECT_EQ(CountLines(story, " delivered: "), 1) << "no other purchase";

    // The boss: every shot meets its heart, and the shots leave it less
    // health than one of them takes, so the won QTE's shot kills it.
    const size_t bossWon = [&story] {
        size_t k = 0;
        while (k < story.size() && story[k].text.find("the mission is won") == std::string::npos) ++k;
        return k;
    }();
    const std::vector<engine::LogEntry> bossPart(story.begin(), story.begin() + static_cast<long>(bossWon));
    const int shots = CountLines(bossPart, "[Weapon] shot ");
    EXPECT_EQ(CountLines(bossPart, "\" in the heart at "), shots);
    const std::vector<int> left = HealthLeft(bossPart, bossName);
    ASSERT_EQ(left.size(), static_cast<size_t>(shots) + 1) << "the shots and the QTE's";
    const int perShot = health - left.front();
    EXPECT_GT(left[left.size() - 2], 0);
    EXPECT_LE(left[left.size() - 2], perShot) << "one shot's worth left for the QTE";
    EXPECT_EQ(left.back(), 0);

    // The launches: the boss row's energy, then the daily row's from the
    // energy the rank-up refilled.
    EXPECT_EQ(NumberAfter(story, "on Map1Harbor (boss): energy "), before.value("energy", -1));
    EXPECT_EQ(after.value("energy", -1), maximumEnergy - IntCell(hunt, "energy_cost"));

    // What the two wins, the rank and the offer paid.
    const std::vector<script_runs::Credit> credits = script_runs::CreditsOf(story);
    ASSERT_EQ(credits.size(), 2u);
    EXPECT_EQ(NumberAfter(story, "(objective "), IntCell(boss, "gold_success"));
    EXPECT_EQ(credits[0].experience, IntCell(boss, "xp_success"));
    EXPECT_EQ(credits[1].experience, IntCell(hunt, "xp_success"));
    ASSERT_EQ(IntCell(hunt, "reward_id"), script_runs::kDiamondReward) << "the daily hunt pays diamonds";
    EXPECT_EQ(credits[1].diamonds, IntCell(hunt, "reward_quant"));
    const std::optional<script_runs::Delivery> bought = script_runs::DeliveryOf(story, product);
    ASSERT_TRUE(bought);
    const script_runs::Delivery goods = script_runs::OfferGoods(offer);
    EXPECT_EQ(bought->gold, goods.gold);
    EXPECT_EQ(bought->diamonds, goods.diamonds);
    ASSERT_EQ(IntCell(rank2, "reward_id1"), script_runs::kDiamondReward);
    EXPECT_EQ(after.value("gold", -1),
              before.value("gold", 0) + credits[0].gold + goods.gold + credits[1].gold);
    EXPECT_EQ(after.value("diamonds", -1), before.value("diamonds", 0) + credits[0].diamonds +
                                               IntCell(rank2, "reward_quantity1") + goods.diamonds +
                                               credits[1].diamonds);
    EXPECT_EQ(after.value("xp", -1), before.value("xp", 0) + credits[0].experience + credits[1].experience);
    EXPECT_LT(before.value("xp", 0), IntCell(rank2, "xp"));
    EXPECT_EQ(after.value("rank", 0), 2);
    // The crystal bullet used, the rank's item reward added.
    const int rankItems =
        IntCell(rank2, "reward_id2") - script_runs::kFirstItemRewardID == static_cast<int>(kCrystalBullet)
            ? IntCell(rank2, "reward_quantity2")
            : 0;
    EXPECT_EQ(after["usableItems"].at(kCrystalBullet).get<int>(),
              before["usableItems"].at(kCrystalBullet).get<int>() + rankItems - 1);

    // The progress: the next boss open, the boss lesson and the daily hunt's
    // step done, the day's hunt won and locked until the next day, the
    // offer's purchase handled and its gun equipped.
    EXPECT_EQ(after.value("latestBossUnlockedID", 0), bossID + 1);
    EXPECT_EQ(StoredStep(after), Step(TutorialStep::CompletedDailyHunt));
    EXPECT_EQ(after.value("dailyHuntLocked", 0), 1);
    EXPECT_EQ(after.value("dailyHuntForceState", 0), before.value("dailyHuntForceState", 0) + 1)
        << "the win moves the fixed order on";
    EXPECT_EQ(after.value("totalQteWon", 0), before.value("totalQteWon", 0) + 1);
    EXPECT_EQ(after["specialOfferContainer"].value("activeOffer", -1), kNoOffer) << "no offer runs any more";
    const std::vector<std::string> handled = after.value("handledTransactions", std::vector<std::string>{});
    EXPECT_EQ(handled.size(), before.value("handledTransactions", std::vector<std::string>{}).size() + 1);
    const int packGunEntry = std::stoi(offer.at("iap_items").substr(0, offer.at("iap_items").find(';')));
    EXPECT_EQ(after.value("equippedGunID", 0) / script_runs::kGunsPerGroup, packGunEntry - 1);
}

}  // namespace
