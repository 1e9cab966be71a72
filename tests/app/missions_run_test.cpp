// The Map page's missions played from the shipped scripts, on the data folder
// the first mission and the second run left: the prey tutorial's hunt, lost
// twice to escaped targets and taken up again by the respawn offer (free,
// then paid in diamonds) with its kills kept, until the third kill wins it;
// then the predator tutorial, lost once and taken up again, won by the QTE of
// a charging raptor; then the second main contract, launched past the gun
// warning and won with a crystal bullet used on the way; and a freelance
// hunt of three Parasaurolophus; last a freelance hunt of raptors, lost to a
// QTE no tap answers and taken up again by a respawn paid in diamonds. The
// log tells the player's steps in order
// and the stored record holds what the tables and the log say the run earned
// and spent.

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
#include "tests/app/script_run_test.h"

namespace {

using namespace script_runs::reading;

using script_runs::kFirstRunSeconds;
using script_runs::kMissionsRunSeconds;
using script_runs::kSecondRunSeconds;
using script_runs::StoredStep;
using MissionsRunTest = script_runs::ScriptRunTest;

[[nodiscard]] int BountyProgress(const nlohmann::json& record, const char* bounty) {
    return record["bountiesData"][bounty].value("progress", 0);
}

TEST_F(MissionsRunTest, TheMapPagesHuntsAreWonLostToAQTEAndTakenUpByRespawnsAndStored) {
    Play("first_mission.txt", kFirstRunSeconds);
    const nlohmann::json second = Play("second_run.txt", kSecondRunSeconds);
    ASSERT_TRUE(log.Contains("[GameController] the mission is won")) << "the second run is this run's start";

    const nlohmann::json missions = Play("missions_run.txt", kMissionsRunSeconds);
    const std::vector<engine::LogEntry> story = log.Entries();
    script_runs::ExpectStory(story, {
                                        "[Global] page Gun -> Map",
                                        "[TutorialManager] step 150 -> 160",
                                        "[MissionSelection] launching mission 0 on Map1Harbor",
                                        "[GameController] play begins: mission 0 on Map1Harbor",
                                        "[TutorialManager] step 160 -> 170",
                                        "[TutorialManager] step 170 -> 171",
                                        "Gallimimus hit: hp ",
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
                                        // The predator tutorial.
                                        "[TutorialManager] step 180 -> 190",
                                        "[GameController] play begins: mission 0 on Map1Harbor",
                                        "[TutorialManager] step 190 -> 200",
                                        "Velociraptor hit: hp ",
                                        "[MissionProgressController] target kill 1 of ",
                                        "[GameController] the mission is lost",
                                        "[GameController] respawn taken for ",
                                        "[GameController] play begins: mission 0 on Map1Harbor",
                                        "Velociraptor hit: hp ",
                                        "[QTEManager] Velociraptor attacks: the QTE begins",
                                        "[QTEManager] the QTE is won",
                                        "[MissionProgressController] target kill 2 of ",
                                        "[GameController] the mission is won",
                                        "[PostGameController] rewards credited: ",
                                        "[TutorialManager] step 200 -> 201",
                                        "[TutorialManager] step 201 -> 205",
                                        "[Global] page PostGame -> Map",
                                        // The second main contract.
                                        "[TutorialManager] step 205 -> 206",
                                        "[MissionSelection] launching mission 2 on Map1Harbor",
                                        "[GameController] play begins: mission 2 on Map1Harbor",
                                        "[ItemsActivateHelper] CrystalBullet used, mission type Mission",
                                        "[MissionProgressController] target kill 1 of 1",
                                        "[GameController] the mission is won",
                                        "[TutorialManager] step 206 -> 210",
                                        "[PostGameController] rewards credited: ",
                                        "[Global] page PostGame -> Map",
                                        // The freelance hunt.
                                        "[MissionSelection] launching mission ",
                                        "[GameController] play begins: mission ",
                                        "Parasaurolophus hit: hp ",
                                        "[MissionProgressController] target kill 1 of ",
                                        "[MissionProgressController] target kill 2 of ",
                                        "[MissionProgressController] target kill 3 of 3",
                                        "[GameController] the mission is won",
                                        "[PostGameController] rewards credited: ",
                                        "[Global] page PostGame -> Map",
                                        // The freelance hunt of raptors.
                                        "[MissionSelection] launching mission ",
                                        "[GameController] play begins: mission ",
                                        "Velociraptor hit: hp ",
                                        "[MissionProgressController] target kill 1 of ",
                                        "[QTEManager] Velociraptor attacks: the QTE begins",
                                        "[QTEManager] the QTE is lost",
                                        "[PlayAni] the claw scratches across DeathCamera",
                                        "[GameController] the mission is lost",
                                        "[GameController] respawn taken for ",
                                        "[GameController] play begins: mission ",
                                    });
    EXPECT_EQ(CountLines(story, "the mission is lost"), 4);
    EXPECT_EQ(CountLines(story, "rewards credited"), 4) << "only the won hunts reach the results page";
    EXPECT_EQ(CountLines(story, "the QTE begins"), 2) << "no attack after the winning kill";
    EXPECT_EQ(CountLines(story, "the QTE is won"), 1);
    EXPECT_EQ(CountLines(story, "the QTE is lost"), 1);
    EXPECT_EQ(CountLines(story, "[PlayAni] the claw scratches"), 1) << "only the lost QTE claws";

    // The tutorials' hunts as their table rows and their targets' rows describe them.
    const TableRow prey = ShippedRowWhere("tutorialmissions", "", "prey");
    const TableRow predator = ShippedRowWhere("tutorialmissions", "", "predator");
    for (const TableRow* row : {&prey, &predator}) {
        const TableRow target = ShippedRow("enemies", IntCell(*row, "enemy_id"));
        const int kills = IntCell(*row, "aim_mission");
        ASSERT_GT(kills, 0);
        EXPECT_TRUE(log.Contains("target kill " + std::to_string(kills) + " of " + std::to_string(kills)));
        EXPECT_TRUE(log.Contains(" hit: hp " + std::to_string(IntCell(target, "hp")) + " -> "))
            << "a first hit meets a target at its table's health";
        ASSERT_EQ(IntCell(*row, "energy_cost"), 0) << "a tutorial's hunt costs no energy";
    }

    // Each respawn keeps the kills and costs the row's restart price, more for
    // every kill kept after the first: the prices come out of the diamonds.
    const std::vector<int> launched = NumbersAfter(story, "[MissionSelection] launching mission ");
    ASSERT_EQ(launched.size(), 5u) << "two tutorials' hunts, the contract and two freelance hunts";
    const TableRow hunters = ShippedRow("freelancehuntermissions", launched[4]);
    const std::vector<int> respawns = NumbersAfter(story, "[GameController] respawn taken for ");
    ASSERT_EQ(respawns.size(), 4u);
    EXPECT_EQ(respawns[0], IntCell(prey, "base_restart_cost")) << "one prey kill kept";
    EXPECT_GT(respawns[1], respawns[0]) << "two prey kills kept";
    EXPECT_EQ(respawns[2], IntCell(predator, "base_restart_cost")) << "one raptor kill kept";
    EXPECT_EQ(respawns[3], IntCell(hunters, "base_restart_cost")) << "one kill kept in the freelance hunt";
    EXPECT_GT(respawns[3], 0) << "a paid respawn";
    EXPECT_EQ(missions.value("diamonds", 0),
              second.value("diamonds", 0) - std::accumulate(respawns.begin(), respawns.end(), 0));
    EXPECT_EQ(BountyProgress(missions, "keep_progress"), BountyProgress(second, "keep_progress") + 4);

    const TableRow contract = ShippedRow("normalmissions", launched[2]);
    const TableRow freelance = ShippedRow("freelancepreymissions", launched[3]);
    const std::vector<int> credited = NumbersAfter(story, "[PostGameController] rewards credited: ");
    ASSERT_EQ(credited.size(), 4u);
    EXPECT_GE(credited[0], IntCell(prey, "gold_success"));
    EXPECT_GE(credited[1], IntCell(predator, "gold_success"));
    EXPECT_GE(credited[2], IntCell(contract, "gold_success"));
    EXPECT_GE(credited[3], IntCell(freelance, "gold_success"));
    EXPECT_EQ(missions.value("gold", 0),
              second.value("gold", 0) + std::accumulate(credited.begin(), credited.end(), 0));

    // The tutorials' hunts cost no energy, the contract its row's; the refill
    // may have given units back.
    const int energy = second.value("energy", 0);
    const int cost = IntCell(contract, "energy_cost") + IntCell(freelance, "energy_cost") +
                     IntCell(hunters, "energy_cost");
    ASSERT_GT(IntCell(contract, "energy_cost"), 0);
    EXPECT_EQ(CountLines(story, "energy " + std::to_string(energy) + " -> " + std::to_string(energy)), 2);
    EXPECT_TRUE(log.Contains("energy " + std::to_string(energy) + " -> " +
                             std::to_string(energy - IntCell(contract, "energy_cost"))));
    const int refills =
        static_cast<int>(kMissionsRunSeconds) / std::max(1, EconomyTuning::kEnergyRefillTime.Get());
    EXPECT_GE(missions.value("energy", 0), energy - cost);
    EXPECT_LE(missions.value("energy", 0), energy - cost + refills);
    EXPECT_EQ(missions.value("latestMissionUnlockedID", 0), launched[2] + 1) << "the next contract is open";

    // The freelance hunt: its target at its table's health, and as many kills
    // as the hunt drew from its row's range.
    const TableRow freelanceTarget = ShippedRow("enemies", IntCell(freelance, "enemy_id"));
    EXPECT_TRUE(log.Contains(" hit: hp " + std::to_string(IntCell(freelanceTarget, "hp")) + " -> "));
    int freelanceKills = 0;  // the N of "target kill K of N" in the fourth launch's hunt
    int launches = 0;
    for (const engine::LogEntry& entry : story) {
        launches += entry.text.find("[MissionSelection] launching mission ") != std::string::npos;
        const size_t at = entry.text.find("target kill ");
        if (launches == 4 && at != std::string::npos)
            freelanceKills = std::stoi(entry.text.substr(entry.text.find(" of ", at) + 4));
    }
    const std::string range = freelance.at("aim_mission");  // "min;max"
    EXPECT_GE(freelanceKills, std::stoi(range.substr(0, range.find(';'))));
    EXPECT_LE(freelanceKills, std::stoi(range.substr(range.find(';') + 1)));
    EXPECT_TRUE(log.Contains("target kill " + std::to_string(freelanceKills) + " of " +
                             std::to_string(freelanceKills)));

    // The crystal bullet used in the contract.
    constexpr size_t kCrystalBullet = 2;
    EXPECT_EQ(missions["usableItems"][kCrystalBullet].get<int>(),
              second["usableItems"][kCrystalBullet].get<int>() - 1);
    EXPECT_EQ(BountyProgress(missions, "use_crystal_bullet"),
              BountyProgress(second, "use_crystal_bullet") + 1);

    // The shots and hits the log tells, the kills of each kind and the QTE won.
    EXPECT_EQ(missions.value("totalShots", 0),
              second.value("totalShots", 0) + CountLines(story, "[Weapon] shot "));
    EXPECT_EQ(missions.value("shotsInTarget", 0),
              second.value("shotsInTarget", 0) + CountLines(story, " hit: hp "));
    EXPECT_EQ(missions.value("totalPreyKilled", 0), second.value("totalPreyKilled", 0) +
                                                        IntCell(prey, "aim_mission") +
                                                        IntCell(contract, "aim_mission") + freelanceKills);
    EXPECT_EQ(missions.value("totalHunterKilled", 0),
              second.value("totalHunterKilled", 0) + IntCell(predator, "aim_mission") + 1);
    EXPECT_EQ(missions.value("totalQteWon", 0), second.value("totalQteWon", 0) + 1);
    EXPECT_EQ(missions.value("qteFailCnt", 0), 0);
    // The second contract's win leads the tutorial to the boss mode, and the record keeps it.
    EXPECT_EQ(StoredStep(missions), std::to_string(static_cast<int>(TutorialStep::ChooseBossMode)));
}

}  // namespace
