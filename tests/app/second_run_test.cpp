// The game going round, played from the two shipped scripts on one data
// folder: the first mission as a new player, then the menu (the calendar's
// claim, the tutorial's gun bought, the Map page), the first main contract
// launched, won and credited, and the way back to the menu's Map page. The
// stored record must hold what the tables and the log say the run earned and
// spent.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/lib/game_program.h"
#include "app/lib/program_options.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/core/static_reset.h"
#include "game/economy/economy_tuning.h"
#include "game/economy/reward_dispatcher.h"
#include "game/ui/tutorial/tutorial_steps.h"
#include "tests/app/script_run_test.h"
#include "tests/engine/app/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using script_runs::CountLines;
using script_runs::IntCell;
using script_runs::kFirstRunSeconds;
using script_runs::kSecondRunSeconds;
using script_runs::NumberAfter;
using script_runs::ShippedRow;
using script_runs::StoredStep;
using script_runs::TableRow;

class SecondRunTest : public script_runs::ScriptRunTest {};

// The record as the disk holds it, not as the memory does.
[[nodiscard]] nlohmann::json RecordOnDisk(const fs::path& data) {
    const nlohmann::json store = nlohmann::json::parse(ReadTextFile(data / engine::Prefs::kFileName));
    return nlohmann::json::parse(store.at("FullSnapShot").at("value").get<std::string>());
}

TEST_F(SecondRunTest, TheMenuRunAfterTheFirstMissionWinsTheFirstContractAndStoresWhatItEarnedAndSpent) {
    const nlohmann::json first = Play("first_mission.txt", kFirstRunSeconds);
    ASSERT_TRUE(log.Contains("[GameController] the mission is won")) << "the first run is the second's start";
    EXPECT_FALSE(log.Contains("the record is saved: a direct write")) << "every save tells why it was made";
    const int startGold = first.value("gold", 0);
    const int startEnergy = first.value("energy", 0);

    const nlohmann::json second = Play("second_run.txt", kSecondRunSeconds);
    const std::vector<engine::LogEntry> story = log.Entries();
    // The run's story, in the order it is played.
    script_runs::ExpectStory(story, {
                                        "[MainLoader] loading \"MenuNEW\"",
                                        "[Global] page Main -> Daily",
                                        "[DailyItemController] day 1 claimed",
                                        "[PlayerPrefsController] the record is saved: the day's claim",
                                        "[ItemBar] item 1 counts up from 1 to 2",
                                        "[Global] page Main -> Gun",
                                        "[GUN SELECTION] gun ",
                                        "[Global] page Gun -> Map",
                                        "[MissionSelection] launching mission ",
                                        "[GameController] play begins: mission ",
                                        "[GameController] the mission is won",
                                        "[PostGameController] rewards credited: ",
                                        "[PlayerPrefsController] the record is saved: the mission's rewards",
                                        "[LoadNextMap] loading \"MenuNEW\"",
                                        "[Global] page PostGame -> Map",
                                    });
    EXPECT_EQ(CountLines(story, "rewards credited"), 1) << "the results page credits once";
    EXPECT_EQ(CountLines(story, "the record is saved: a direct write"), 0)
        << "every save tells why it was made";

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
    // The menu leads the finished contract on to the freelance step, and that
    // step is on disk: the next start does not play the hand-over again.
    const std::string led = std::to_string(static_cast<int>(TutorialStep::ChooseFreelance1Mode));
    EXPECT_EQ(StoredStep(second), led);
    EXPECT_EQ(StoredStep(RecordOnDisk(options.dataDir)), led);
    std::ofstream(folder.path() / "idle.txt") << "# no input: the menu as it opens\n";
    options.inputScript = folder.path() / "idle.txt";
    options.seconds = 20;
    NewProcess();
    log.Clear();
    EXPECT_EQ(hunt::RunGame(options), 0);
    EXPECT_TRUE(log.Contains("[MainLoader] loading \"MenuNEW\""));
    EXPECT_FALSE(log.Contains("[TutorialManager] step")) << "a step replayed at the next start";
}

// A store whose counters stand at the int maximum (edited or damaged) plays
// the round and keeps them there: a wrap would be undefined and would turn
// every "at least n" rule false. Each row is a counter the round counts.
TEST_F(SecondRunTest, CountersStoredAtTheIntMaximumStayThereThroughTheRound) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Play("first_mission.txt", kFirstRunSeconds);
    NewProcess();
    ASSERT_TRUE(engine::Application::SetPersistentDataPath(options.dataDir.string()));

    const char* const members[] = {"sessionCnt",      "sessionCntRater",   "totalShots",     "shotsInTarget",
                                   "heartShotsCount", "totalZombieKilled", "totalPreyKilled"};
    const char* const keys[] = {"SWRVEtotalMissionPlays", "SWRVEnonQTEShoots", "SWRVEzoomUsed"};
    const char* const adCounters[] = {"gameplay", "session", "session_time"};
    nlohmann::json record = nlohmann::json::parse(engine::Prefs::GetString("FullSnapShot"));
    for (const char* member : members) record[member] = kMax;
    engine::Prefs::SetString("FullSnapShot", record.dump());
    for (const char* key : keys) engine::Prefs::SetInt(key, kMax);
    nlohmann::json counters = nlohmann::json::parse(engine::Prefs::GetString("AdM_Counters"));
    for (const char* name : adCounters)
        counters["counters"][name] = {{"name", name}, {"value", kMax}, {"sessionOnly", false}};
    engine::Prefs::SetString("AdM_Counters", counters.dump());
    ASSERT_TRUE(engine::Prefs::WaitFor(engine::Prefs::Save()));

    const nlohmann::json after = Play("second_run.txt", kSecondRunSeconds);
    ASSERT_TRUE(log.Contains("[GameController] the mission is won")) << "the round counted what it plays";
    for (const char* member : members) EXPECT_EQ(after.value(member, 0), kMax) << member;
    for (const char* key : keys) EXPECT_EQ(engine::Prefs::GetInt(key), kMax) << key;
    const nlohmann::json stored = nlohmann::json::parse(engine::Prefs::GetString("AdM_Counters"));
    for (const char* name : adCounters) EXPECT_EQ(stored["counters"][name].value("value", 0), kMax) << name;
}

// A new player's first menu session: each menu hint's arrow points at the
// anchor on the button the hint is about, in the tutorial's order.
TEST_F(SecondRunTest, TheFirstMenuSessionsHintsPointAtTheirAnchorsButtons) {
    (void)Play("first_mission.txt", kFirstRunSeconds);
    (void)Play("second_run.txt", kSecondRunSeconds);
    struct Hint {
        const char* step;
        const char* text;
        const char* anchor;
        const char* button;
    };
    const Hint hints[] = {
        {"step 80 -> 90", "tutorial_9", "MenuPlayBtn", "MapButton"},
        {"step 90 -> 100", "tutorial_10", "BuyGunGoldBtn", "GoldButton"},
        {"step 100 -> 110", "tutorial_9", "MenuPlayBtn", "MapButton"},
        {"step 110 -> 120", "tutorial_12", "MainContractMode", "MainContracts"},
        {"step 120 -> 130", "tutorial_9", "MissionPagePlay", "MapPlayBtn"},
        {"step 149 -> 150", "tutorial_12", "FreelancePreyMode", "PreyHunting"},
    };
    std::vector<std::string> story;
    for (const Hint& hint : hints) {
        story.push_back(std::string("[TutorialManager] ") + hint.step);
        story.push_back(std::string("[MenuTutorialController] hint \"") + hint.text + "\" points at \"" +
                        hint.anchor + "\" on \"" + hint.button + "\"");
    }
    script_runs::ExpectStory(log.Entries(), story);
    EXPECT_EQ(CountLines(log.Entries(), "[MenuTutorialController] hint "), static_cast<int>(std::size(hints)))
        << "each anchored hint of the session once";
}

}  // namespace
