// The retry run played from the shipped script, on the data folder the runs
// before it in `make run` leave: the next main contract is lost, in this
// order, through the target's arrow, a lung shot's hit cloud with its bonus
// and the blood, the enemy's card under the crosshair, a shot from the hip
// with its kick, the scope's sway, infravision switched on and off with its
// sounds, and the target's attack whose untapped QTE ends in the claw; it is
// started again from the Map page; the HUD's pause button opens the pause and
// its resume button closes it; the target carries its arrow, the enemy under
// the crosshair shows its card, and the head shot that wins the contract
// shows its blood.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/app/script_run_test.h"

namespace {

using script_runs::CountLines;
using script_runs::IntCell;
using script_runs::ShippedRow;

using RetryRunTest = script_runs::ScriptRunTest;

constexpr double kBoostLessonSeconds = 262;
constexpr size_t kCrystalBullet = 2;  // the usable items' slot
constexpr size_t kBoostField = 4;     // of the stored tutorial state

// The fields of the tutorial state a record keeps, in their stored order.
std::vector<std::string> TutorialFields(const nlohmann::json& record) {
    std::vector<std::string> state;
    std::istringstream fields(record.value("tutorialState", ""));
    for (std::string field; std::getline(fields, field, ';');) state.push_back(field);
    return state;
}

// The stored record with its boost lesson taken back: the boost sub-step (the
// tutorial state's fifth number) at 0 and the lesson's completion (event 6)
// gone, as for a player who has spent no boost yet; the record it now holds.
nlohmann::json TakeBackTheBoostLesson(const std::filesystem::path& dataDir) {
    return script_runs::EditStoredRecord(dataDir, [](nlohmann::json& record) {
        std::vector<std::string> state = TutorialFields(record);
        state.at(kBoostField) = "0";
        std::string joined;
        for (const std::string& field : state) joined += (joined.empty() ? "" : ";") + field;
        record["tutorialState"] = joined;
        std::string events;
        std::istringstream completed(record["tutorialEvents"].get<std::string>());
        for (std::string event; std::getline(completed, event, ';');)
            if (event != "6") events += (events.empty() ? "" : ";") + event;
        record["tutorialEvents"] = events;
    });
}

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
    script_runs::ExpectStory(story,
                             {
                                 launch,
                                 ", " + seconds + " s to kill",
                                 "[ArrowPointer] target arrow over ",
                                 " in the lung at ",
                                 "[HitInfoCloud] HitCloud(Clone): \"hit_cloud_lungshot\" with a bonus of ",
                                 ": blood at a hit",
                                 "[EnemyGUIInfo] card of ",
                                 "[ShakeFPSCamera] hip-shot kick on ",
                                 "[CamSway] FPSCamera: the scoped view sways, amount ",
                                 "[InfravisionManager] start and loop sounds on ",
                                 "[InfravisionManager] stop sound on ",
                                 "[QTEManager] the QTE is lost",
                                 "[PlayAni] the claw scratches across ",
                                 "[GameController] the mission is lost",
                                 "lung shots ",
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
    EXPECT_EQ(CountLines(story, "[InfravisionManager] start and loop sounds on "), 1)
        << "infravision came on once, in the lost hunt";
    EXPECT_EQ(CountLines(story, "[ShakeFPSCamera] hip-shot kick on "), 1) << "one shot from the hip";
    EXPECT_EQ(CountLines(story, "[PlayAni] the claw scratches across "), 1) << "one lost QTE";
    // The won contract opens the next.
    EXPECT_EQ(after.value("latestMissionUnlockedID", 0), contract + 1);
}

}  // namespace

namespace {

// The same start on a record whose boost lesson is still ahead: the second
// start of the lost contract opens the lesson, one tap on open ground moves
// it on and gives the crystal bullet (marked given in the same record), the
// lesson's button spends it and the hunt goes on; the HUD's pause button then
// opens the pause even so soon after the lesson. Back in the menu after the
// hunt, the lesson's track moves on to the items page's hint: its cloud
// follows the bounty cloud of the start, one cloud a menu visit.
TEST_F(RetryRunTest, WithTheBoostLessonAheadATapPassesItAndGivesTheLessonsCrystalBullet) {
    PlayRunsBefore("retry_run.txt");
    const nlohmann::json before = TakeBackTheBoostLesson(options.dataDir);
    ASSERT_FALSE(before.value("addTutorialCrystalBullet", true)) << "the lesson's bullet is still to give";

    const nlohmann::json after = Play("boost_lesson_run.txt", kBoostLessonSeconds);
    const std::vector<engine::LogEntry> story = log.Entries();
    script_runs::ExpectStory(story, {
                                        "[TutorialNotifierHelper] cloud \"tutorial_9\" at position 10",
                                        "[GameController] the mission is lost",
                                        "[GameController] play begins: mission ",
                                        "[TutorialManager] boost step 0 -> 1",
                                        "[TutorialManager] boost step 1 -> 2",
                                        "[ItemsActivateHelper] CrystalBullet used",
                                        "[TutorialManager] boost step 2 -> 3",
                                        "[PopupHelper] popup \"ExitPopup",
                                        "[PopupHelper] popup closed",
                                        "[GameController] the mission is lost",
                                        "[LoadNextMap] loading \"MenuNEW\"",
                                        "[TutorialNotifierHelper] boost step 3 -> 4",
                                        "[TutorialNotifierHelper] cloud \"tutorial_23\" at position 12",
                                    });
    EXPECT_EQ(CountLines(story, "[TutorialManager] boost step "), 3) << "one tap moves the lesson once";
    EXPECT_EQ(CountLines(story, "[TutorialNotifierHelper] cloud "), 2) << "one cloud a menu visit";
    // The items page's hint is saved one step back, so a new start shows it again.
    EXPECT_EQ(TutorialFields(after).at(kBoostField), "3");
    EXPECT_TRUE(after.value("addTutorialCrystalBullet", false));
    EXPECT_EQ(after["usableItems"].at(kCrystalBullet).get<int>(),
              before["usableItems"].at(kCrystalBullet).get<int>())
        << "the lesson's bullet given and spent";
}

}  // namespace
