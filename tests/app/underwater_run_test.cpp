// The underwater run played from the shipped script, on the data folder the
// runs before it in `make run` leave: the night passes with the phone in the
// background, and the new day's daily hunt, the second of the daily hunts'
// first order, lies under water. It is launched past the weak-gun warning,
// loads the underwater map, and is won by head shots on two swimmers. The log
// tells the steps in order and the stored record holds what the hunt's row
// and the results page say the launch cost and the win paid.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/app/script_run_test.h"

namespace {

using script_runs::CountLines;
using script_runs::HealthLeft;
using script_runs::IntCell;
using script_runs::NumberAfter;
using script_runs::ShippedRow;
using script_runs::TableRow;

using UnderwaterRunTest = script_runs::ScriptRunTest;

constexpr int kUnderwaterLevel = 100;  // the map group of the underwater map

// The quoted enemy name a "play begins" line ends with.
[[nodiscard]] std::string TargetName(const std::vector<engine::LogEntry>& story) {
    for (const engine::LogEntry& entry : story) {
        if (entry.text.find("[GameController] play begins: ") == std::string::npos) continue;
        const size_t open = entry.text.find('"');
        return entry.text.substr(open + 1, entry.text.find('"', open + 1) - open - 1);
    }
    return "";
}

TEST_F(UnderwaterRunTest, TheNextDaysDailyHuntIsUnderWaterAndWonByHeadShots) {
    const nlohmann::json before = PlayRunsBefore("underwater_run.txt");
    const int huntID = before.value("currentDailyHuntingMission", 0);
    const TableRow hunt = ShippedRow("dailyhuntingmissions", huntID);
    ASSERT_EQ(before.value("dailyHuntLocked", 0), 1) << "the daily run won the day's hunt";
    ASSERT_EQ(IntCell(hunt, "map_group_id"), kUnderwaterLevel) << "the order's next hunt lies under water";

    const nlohmann::json after = Play("underwater_run.txt", script_runs::kUnderwaterRunSeconds);
    const std::vector<engine::LogEntry> story = log.Entries();
    const std::string id = std::to_string(huntID);
    const std::string target = hunt.at("enemy_id");
    const std::string name = TargetName(story);
    script_runs::ExpectStory(
        story, {
                   // The daily missions' track, saved before its cloud, shows it again.
                   "[TutorialNotifierHelper] cloud \"tutorial_9\" at position 14",
                   "[Global] page Gun -> Map",
                   "[PopupHelper] popup layout 8: \"Warning! This hunt will be a challenge.\"",
                   "[MissionSelection] launching mission " + id + " on MapUnderwater",
                   "[LoadNextMap] loading \"MapUnderwater\"",
                   "[GameController] play begins: mission " + id + " on MapUnderwater: daily hunt, target " +
                       hunt.at("aim_mission") + " x enemy " + target + " \"" + name + "\", no time limit",
                   "[Enemy] enemy " + target + " \"" + name + "\" killed by a head shot",
                   "[MissionProgressController] target kill 1 of " + hunt.at("aim_mission"),
                   "[Enemy] enemy " + target + " \"" + name + "\" killed by a head shot",
                   "[MissionProgressController] target kill 2 of " + hunt.at("aim_mission"),
                   "[GameController] the mission is won",
                   "[PostGameController] rewards credited: ",
                   "[LoadNextMap] loading \"MenuNEW\"",
                   "[Global] page PostGame -> Map",
                   // The hunt's kills ready a bounty: the bounty track starts with its cloud.
                   "[TutorialNotifierHelper] cloud \"tutorial_9\" at position 10",
               });
    EXPECT_EQ(CountLines(story, "the mission is won"), 1);
    // Every shot meets a head, and each swimmer falls from its row's health to nothing.
    const int shots = CountLines(story, "[Weapon] shot ");
    EXPECT_EQ(CountLines(story, " in the head at "), shots);
    const std::vector<int> left = HealthLeft(story, name);
    ASSERT_EQ(left.size(), static_cast<size_t>(shots));
    EXPECT_EQ(std::count(left.begin(), left.end(), 0), 2);
    EXPECT_EQ(left.back(), 0);
    const int health =
        IntCell(ShippedRow("enemies", IntCell(hunt, "enemy_id")), "hp") + IntCell(hunt, "mod_hp");
    EXPECT_EQ(CountLines(story, name + " hit: hp " + std::to_string(health) + " -> "), 2)
        << "two fresh swimmers";
    EXPECT_EQ(after.value("headShotsCount", 0), before.value("headShotsCount", 0) + shots);
    // Each head shot shows its cloud with the head's bonus, but the last, which
    // the kill camera follows; under water each swimmer keeps one blood effect
    // on its body, renewed at every hit.
    const int followed = CountLines(story, ": the kill camera follows the bullet");
    EXPECT_EQ(CountLines(story, "[HitInfoCloud] HitCloud(Clone): \"hit_cloud_headshot\" with a bonus of "),
              shots - followed);
    EXPECT_EQ(CountLines(story, "[EnemyProperties] " + name + ": blood at a hit, kept on the body"), shots);

    // The launch costs the row's energy; the win pays what the results page
    // credits, the row's experience, and the row's reward item.
    const std::optional<int> energyBefore = NumberAfter(story, "on MapUnderwater (daily hunt): energy ");
    ASSERT_TRUE(energyBefore);
    EXPECT_EQ(after.value("energy", -1), *energyBefore - IntCell(hunt, "energy_cost"));
    const std::vector<script_runs::Credit> credits = script_runs::CreditsOf(story);
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(after.value("gold", -1), before.value("gold", 0) + credits[0].gold);
    EXPECT_EQ(credits[0].experience, IntCell(hunt, "xp_success"));
    EXPECT_EQ(after.value("xp", -1), before.value("xp", 0) + credits[0].experience);
    const int item = IntCell(hunt, "reward_id") - script_runs::kFirstItemRewardID;
    ASSERT_GE(item, 0) << "the underwater hunt pays a usable item";
    const auto entry = static_cast<size_t>(item);
    EXPECT_EQ(after["usableItems"].at(entry).get<int>(),
              before["usableItems"].at(entry).get<int>() + IntCell(hunt, "reward_quant"));

    // The day's hunt won and locked again, the first order done: the next
    // hunt is a random one of the tier's.
    EXPECT_EQ(after.value("dailyHuntLocked", 0), 1);
    EXPECT_EQ(after.value("dailyHuntForceState", 0), before.value("dailyHuntForceState", 0) + 1);
    EXPECT_NE(after.value("dailyHuntUnlockDate", ""), before.value("dailyHuntUnlockDate", ""));
}

}  // namespace
