// The retry run played from the shipped script, on the data folder the runs
// before it in `make run` leave: the next main contract is lost to its clock
// and started again from the Map page; the HUD's pause button opens the pause
// and its resume button closes it; the target carries its arrow, the enemy
// under the crosshair shows its card, and the head shot that wins the
// contract shows its blood.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/app/script_run_test.h"

namespace {

using script_runs::CountLines;
using script_runs::IntCell;
using script_runs::ShippedRow;

using RetryRunTest = script_runs::ScriptRunTest;

TEST_F(RetryRunTest, ALostContractIsStartedAgainPausedFromTheHudAndWonByAHeadShot) {
    const nlohmann::json before = PlayRunsBefore("retry_run.txt");
    const int contract = before.value("latestMissionUnlockedID", 0);
    ASSERT_GT(contract, 0) << "a main contract is open";
    const script_runs::TableRow row = ShippedRow("normalmissions", contract);
    const std::string seconds = std::to_string(IntCell(row, "time"));

    const nlohmann::json after = Play("retry_run.txt", script_runs::kRetryRunSeconds);
    const std::vector<engine::LogEntry> story = log.Entries();
    const std::string launch = "[MissionSelection] launching mission " + std::to_string(contract) + " on ";
    const std::string enemy = "enemy " + row.at("enemy_id");
    script_runs::ExpectStory(story, {
                                        launch,
                                        ", " + seconds + " s to kill",
                                        "[GameController] the mission is lost",
                                        "[Global] page PostGame -> Map",
                                        launch,
                                        "[GameController] play begins: mission ",
                                        "[ArrowPointer] target arrow over ",
                                        "[PopupHelper] popup \"ExitPopup",
                                        "[PopupHelper] popup closed",
                                        "[EnemyGUIInfo] card of ",
                                        " in the head at ",
                                        "[EnemyProperties] ",
                                        "[Enemy] " + enemy + " \"",
                                        "[GameController] the mission is won",
                                        "[Global] page PostGame -> Map",
                                    });
    EXPECT_EQ(CountLines(story, "[PopupHelper] popup \"ExitPopup"), 2) << "the pause opened once and closed";
    EXPECT_EQ(CountLines(story, "play begins: mission "), 2);
    // The won contract opens the next.
    EXPECT_EQ(after.value("latestMissionUnlockedID", 0), contract + 1);
}

}  // namespace
