// The Map page's missions played from the shipped scripts, on the data folder
// the first mission and the second run left: the prey tutorial's hunt, lost
// twice to escaped targets and taken up again by the respawn offer (free,
// then paid in diamonds) with its kills kept, until the third kill wins it.
// The log tells the player's steps in order and the stored record holds what
// the tables and the log say the run earned and spent.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/economy/economy_tuning.h"
#include "game/ui/tutorial/tutorial_steps.h"
#include "tests/app/run_story.h"
#include "tests/app/script_run_test.h"

namespace {

using run_story::CountLines;
using run_story::IntCell;
using run_story::NumberAfter;
using run_story::NumbersAfter;
using run_story::ShippedRow;
using run_story::TableRow;

constexpr double kMissionsRunSeconds = 170;

using MissionsRunTest = ScriptRunTest;

[[nodiscard]] int BountyProgress(const nlohmann::json& record, const char* bounty) {
    return record["bountiesData"][bounty].value("progress", 0);
}

TEST_F(MissionsRunTest, ThePreyTutorialIsWonThroughAFreeAndAPaidRespawnThatKeepItsKills) {
    Play("first_mission.txt", kFirstRunSeconds);
    const nlohmann::json second = Play("second_run.txt", kSecondRunSeconds);
    ASSERT_TRUE(log.Contains("[GameController] the mission is won")) << "the second run is this run's start";

    const nlohmann::json missions = Play("missions_run.txt", kMissionsRunSeconds);
    const std::vector<engine::LogEntry> story = log.Entries();
    run_story::ExpectInOrder(story, {
                                        "[Global] page Gun -> Map",
                                        "[TutorialManager] step 150 -> 160",
                                        "[MissionSelection] launching mission 0 on Map1Harbor",
                                        "[GameController] play begins: mission 0 on Map1Harbor",
                                        "[TutorialManager] step 160 -> 170",
                                        "[TutorialManager] step 170 -> 171",
                                        " hit: hp ",
                                        "[MissionProgressController] target kill 1 of ",
                                        "[GameController] the mission is lost",
                                        "[GameController] respawn taken for ",
                                        "[GameController] play begins: mission 0 on Map1Harbor",
                                        "[MissionProgressController] target kill 2 of ",
                                        "[GameController] the mission is lost",
                                        "[GameController] respawn taken for ",
                                        "[GameController] play begins: mission 0 on Map1Harbor",
                                        "[MissionProgressController] target kill 3 of ",
                                        "[GameController] the mission is won",
                                        "[PostGameController] rewards credited: ",
                                        "[TutorialManager] step 171 -> 179",
                                        "[LoadNextMap] loading \"MenuNEW\"",
                                        "[TutorialManager] step 179 -> 180",
                                        "[Global] page PostGame -> Map",
                                    });

    // The tutorial's hunt as its table row and its target's row describe it.
    const TableRow prey = ShippedRow("tutorialmissions", "prey");
    const TableRow target = ShippedRow("enemies", IntCell(prey, "enemy_id"));
    const int kills = IntCell(prey, "aim_mission");
    ASSERT_GT(kills, 0);
    EXPECT_TRUE(log.Contains("target kill " + std::to_string(kills) + " of " + std::to_string(kills)));
    EXPECT_TRUE(log.Contains(" hit: hp " + std::to_string(IntCell(target, "hp")) + " -> "))
        << "the first hit meets a target at its table's health";
    EXPECT_EQ(CountLines(story, "the mission is lost"), 2);
    EXPECT_EQ(CountLines(story, "rewards credited"), 1) << "only the won hunt reaches the results page";

    // The first respawn keeps one kill and costs the row's restart price; the
    // second keeps two and costs more: the difference comes out of the diamonds.
    const std::vector<int> respawns = NumbersAfter(story, "[GameController] respawn taken for ");
    ASSERT_EQ(respawns.size(), 2u);
    EXPECT_EQ(respawns[0], IntCell(prey, "base_restart_cost"));
    EXPECT_GT(respawns[1], respawns[0]) << "every kill kept after the first raises the price";
    EXPECT_EQ(missions.value("diamonds", 0),
              second.value("diamonds", 0) - std::accumulate(respawns.begin(), respawns.end(), 0));
    EXPECT_EQ(BountyProgress(missions, "keep_progress"), BountyProgress(second, "keep_progress") + 2);

    const std::optional<int> credited = NumberAfter(story, "[PostGameController] rewards credited: ");
    ASSERT_TRUE(credited);
    EXPECT_GE(*credited, IntCell(prey, "gold_success"));
    EXPECT_EQ(missions.value("gold", 0), second.value("gold", 0) + *credited);

    // The tutorial's hunt costs no energy; the refill may have given a unit back.
    const int energy = second.value("energy", 0);
    ASSERT_EQ(IntCell(prey, "energy_cost"), 0);
    EXPECT_TRUE(log.Contains("energy " + std::to_string(energy) + " -> " + std::to_string(energy)));
    const int refills =
        static_cast<int>(kMissionsRunSeconds) / std::max(1, EconomyTuning::kEnergyRefillTime.Get());
    EXPECT_GE(missions.value("energy", 0), energy);
    EXPECT_LE(missions.value("energy", 0), energy + refills);

    // Every shot of the run met a target, and the three kills are prey kills.
    const int shots = CountLines(story, "[Weapon] shot ");
    EXPECT_EQ(CountLines(story, " hit: hp "), shots);
    EXPECT_EQ(missions.value("totalShots", 0), second.value("totalShots", 0) + shots);
    EXPECT_EQ(missions.value("shotsInTarget", 0), second.value("shotsInTarget", 0) + shots);
    EXPECT_EQ(missions.value("totalPreyKilled", 0), second.value("totalPreyKilled", 0) + kills);
    EXPECT_EQ(StoredStep(missions), std::to_string(static_cast<int>(TutorialStep::CompletedFreelance1)));
}

}  // namespace
