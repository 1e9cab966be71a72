// The boss run played from the shipped scripts, on the data folder the first
// mission, the second run, the menu tour, the missions run and the gun
// upgrades left: the Map page's boss mode chosen and launched through the
// tutorial, the boss loader and the boss presentation played, the life
// detection lesson the head-shot boss starts, and the boss killed by head
// shots. The log tells the steps in order and the stored record holds what
// the boss table and the results page say the launch cost and the win paid.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/ui/tutorial/tutorial_steps.h"
#include "tests/app/script_run_test.h"

namespace {

using script_runs::IntCell;
using script_runs::NumberAfter;
using script_runs::ShippedRow;
using script_runs::StoredStep;
using script_runs::TableRow;

using BossRunTest = script_runs::ScriptRunTest;

TEST_F(BossRunTest, TheFirstBossIsLaunchedWithItsPresentationAndLifeDetectionLessonAndWonByHeadShots) {
    const nlohmann::json before = PlayRunsBefore("boss_run.txt");
    ASSERT_EQ(StoredStep(before), std::to_string(static_cast<int>(TutorialStep::ChooseBossMode)))
        << "the second contract's win leads to the boss mode, and a new start finds it";

    const nlohmann::json after = Play("boss_run.txt", script_runs::kBossRunSeconds);
    const std::vector<engine::LogEntry> story = log.Entries();
    const TableRow boss = ShippedRow("bossmissions", 1);
    const std::string target = std::to_string(IntCell(boss, "enemy_id"));
    const int health =
        IntCell(ShippedRow("enemies", IntCell(boss, "enemy_id")), "hp") + IntCell(boss, "mod_hp");
    script_runs::ExpectStory(
        story, {
                   "[Global] page Gun -> Map",
                   "[TutorialManager] step 210 -> 220",
                   "[MissionSelection] launching mission 1 on Map1Harbor",
                   "[BossLoader] boss 1 of 6: enemy " + target,
                   "[Global] page Map -> Ingame",
                   "[LoadNextMap] loading \"Map1Harbor\"",
                   "[BossLoader] the boss presentation begins",
                   "[BossLoader] the boss presentation ends",
                   "[GameController] play begins: mission 1 on Map1Harbor: boss, target 1 x enemy " + target,
                   // The life detection lesson: popup, aim, zoom.
                   "[TutorialManager] infravision step 0 -> 1",
                   "[PopupHelper] popup 18 shown",
                   "[TutorialManager] infravision step 1 -> 2",
                   "[TutorialManager] infravision step 2 -> 4",
                   "[TutorialManager] infravision step 3 -> 5",
                   "[TutorialManager] infravision step 5 -> 6",
                   // Life detection comes on with its start and loop sounds and, as the
                   // scope drops after the shot, goes off with its stop sound. The boss at
                   // its table's health and the mission's bonus.
                   "[InfravisionManager] start and loop sounds on InfravisionManager",
                   "Monolophosaurus hit: hp " + std::to_string(health) + " -> ",
                   "[Weapon] shot ",
                   "[InfravisionManager] stop sound on InfravisionManager",
                   "[Enemy] enemy " + target + " \"Monolophosaurus\" killed by a head shot",
                   "[MissionProgressController] target kill 1 of 1",
                   "[GameController] the mission is won",
                   "[PostGameController] rewards credited: ",
                   "[LoadNextMap] loading \"MenuNEW\"",
                   "[Global] page PostGame -> Map",
               });
    EXPECT_EQ(script_runs::CountLines(story, "the boss presentation ends"), 1)
        << "the presentation ends once";
    EXPECT_EQ(script_runs::CountLines(story, "[InfravisionManager] stop sound on "),
              script_runs::CountLines(story, "[InfravisionManager] start and loop sounds on "))
        << "every switch-on of life detection is switched off again";
    // Every shot meets the head; the last takes the boss's health to nothing.
    const int shots = script_runs::CountLines(story, "[Weapon] shot ");
    EXPECT_EQ(script_runs::CountLines(story, " in the head at "), shots);
    EXPECT_EQ(after.value("headShotsCount", 0), before.value("headShotsCount", 0) + shots);
    EXPECT_EQ(after.value("totalShots", 0), before.value("totalShots", 0) + shots);
    EXPECT_EQ(script_runs::CountLines(story, "Monolophosaurus hit: hp "), shots);
    std::string lastHit;
    for (const engine::LogEntry& entry : story) {
        if (entry.text.find("Monolophosaurus hit: hp ") != std::string::npos) lastHit = entry.text;
    }
    EXPECT_TRUE(lastHit.ends_with(" -> 0")) << lastHit;
    EXPECT_EQ(script_runs::CountLines(story, "the mission is won"), 1);

    // The launch costs the boss row's energy.
    const std::optional<int> energyBefore = NumberAfter(story, "on Map1Harbor (boss): energy ");
    ASSERT_TRUE(energyBefore);
    EXPECT_EQ(*energyBefore, before.value("energy", -1));
    EXPECT_EQ(after.value("energy", -1), *energyBefore - IntCell(boss, "energy_cost"));
    // The win pays what the results page credits, the row's objective gold among it, and
    // opens the next boss.
    const std::optional<int> credited = NumberAfter(story, "rewards credited: ");
    ASSERT_TRUE(credited);
    EXPECT_EQ(after.value("gold", -1), before.value("gold", -2) + *credited);
    EXPECT_EQ(NumberAfter(story, "(objective "), IntCell(boss, "gold_success"));
    EXPECT_EQ(after.value("xp", -1), before.value("xp", -2) + IntCell(boss, "xp_success"));
    EXPECT_EQ(after.value("latestBossUnlockedID", 0), before.value("latestBossUnlockedID", 0) + 1);
    // The life detection lesson took the boss lesson's place at the start of play (the boss
    // kills by head shots only), so the win leaves the tutorial at the boss's play step: the
    // boss lesson, and the daily hunt after it, wait for the next boss mission.
    EXPECT_EQ(StoredStep(after), std::to_string(static_cast<int>(TutorialStep::PlayBossMode)));
}

}  // namespace
