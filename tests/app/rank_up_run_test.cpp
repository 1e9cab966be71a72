// A win that crosses a rank, on the shipped results page: the second run's
// mission played on a record a few points of experience short of rank 2. The
// page's bar fills to the rank, the rank rises, the energy refills and the
// rank-up popup opens; the back key claims its two rewards, and the page's
// Continue leads back to the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "game/data/text_file.h"
#include "game/economy/economy_tuning.h"
#include "tests/app/script_run_test.h"

namespace {

namespace fs = std::filesystem;
using script_runs::IntCell;
using script_runs::ShippedRow;
using script_runs::TableRow;

// The record inside a store file's text.
nlohmann::json RankUpRecordOf(const std::string& store) {
    return nlohmann::json::parse(nlohmann::json::parse(store)["FullSnapShot"]["value"].get<std::string>());
}

class RankUpRunTest : public script_runs::ScriptRunTest {
protected:
    // The stored record with `edit` applied, as the next start reads it.
    void EditStoredRecord(const std::function<void(nlohmann::json&)>& edit) {
        const fs::path file = options.dataDir / "prefs.json";
        nlohmann::json settings = nlohmann::json::parse(ReadTextFile(file));
        nlohmann::json record = nlohmann::json::parse(settings["FullSnapShot"]["value"].get<std::string>());
        edit(record);
        settings["FullSnapShot"]["value"] = record.dump();
        std::ofstream(file) << settings.dump();
    }

    // The second run's script up to its last step, the results page's
    // Continue, before which the back key claims the rank-up popup.
    fs::path SecondRunWithClaim() {
        std::istringstream lines(ReadTextFile(fs::path(HUNT_SOURCE_DIR "/tests/app/second_run.txt")));
        std::ostringstream script;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("80.", 0) == 0) continue;  // the Continue, pressed later here
            script << line << '\n';
        }
        script << "76.00 key Escape down\n76.10 key Escape up\n"
                  "82.00 touch 4 down 1230 81\n82.10 touch 4 up 1230 81\n";
        const fs::path path = folder.path() / "rank_up.txt";
        std::ofstream(path) << script.str();
        return path;
    }
};

TEST_F(RankUpRunTest, AWinThatCrossesARankRanksUpRefillsTheEnergyAndPaysTheRanksRewardsOnTheClaim) {
    (void)Play("first_mission.txt", script_runs::kFirstRunSeconds);
    const TableRow rank2 = ShippedRow("playerranks", 2);
    const int missionXp = IntCell(ShippedRow("normalmissions", 1), "xp_success");
    ASSERT_GT(missionXp, 0);
    // The first rank starts at 0: the mission's experience reaches rank 2 exactly.
    const int startXp = IntCell(rank2, "xp") - missionXp;
    EditStoredRecord([startXp](nlohmann::json& record) { record["xp"] = startXp; });
    NewProcess();
    const nlohmann::json before = nlohmann::json::parse(
        nlohmann::json::parse(ReadTextFile(options.dataDir / "prefs.json"))["FullSnapShot"]["value"]
            .get<std::string>());
    ASSERT_EQ(before.value("rank", 0), 1);

    const nlohmann::json after = Play(SecondRunWithClaim(), script_runs::kSecondRunSeconds);
    const std::vector<engine::LogEntry> story = log.Entries();
    const int maximumEnergy = EconomyTuning::kMaximumEnergy.Get();
    const int diamonds = IntCell(rank2, "reward_quantity1");
    const int itemID = IntCell(rank2, "reward_id2");
    const int items = IntCell(rank2, "reward_quantity2");
    ASSERT_EQ(IntCell(rank2, "reward_id1"), 1) << "the first reward is paid in diamonds";
    script_runs::ExpectStory(
        story, {"[GameController] the mission is won", "[PostGameController] rewards credited: ",
                "[ExperienceHelper] rank 2 reached: energy refilled to " + std::to_string(maximumEnergy),
                "[LevelUpPopup] rank 2 rewards claimed: " + std::to_string(diamonds) + " diamonds and " +
                    std::to_string(items) + " of reward " + std::to_string(itemID),
                "[LoadNextMap] loading \"MenuNEW\"", "[Global] page PostGame -> Map"});
    EXPECT_EQ(script_runs::CountLines(story, "rewards claimed"), 1) << "one claim pays once";

    EXPECT_EQ(after.value("rank", 0), 2);
    EXPECT_EQ(after.value("xp", 0), startXp + missionXp);
    EXPECT_EQ(after.value("energy", 0), maximumEnergy) << "the rank-up refilled what the launch spent";
    // The calendar's day 1 pays diamonds and an item too.
    const TableRow day = ShippedRow("dailyrewards", 1);
    ASSERT_EQ(IntCell(day, "reward_id1"), 1);
    EXPECT_EQ(after.value("diamonds", 0),
              before.value("diamonds", 0) + IntCell(day, "reward_quantity1") + diamonds);
    const auto item = static_cast<size_t>(itemID - script_runs::kFirstItemRewardID);
    const int dayItems = IntCell(day, "reward_id2") == itemID ? IntCell(day, "reward_quantity2") : 0;
    EXPECT_EQ(after["usableItems"].at(item).get<int>(),
              before["usableItems"].at(item).get<int>() + items + dayItems);
}

// The rank-up killed at any moment: the disk after each rename of the writer
// (the writer puts a save in place only when someone waits for it), from the
// rank-up's fill to the claim and after. No disk holds the rank without its
// two rewards, and a restart on each disk pays nothing twice.
TEST_F(RankUpRunTest, AKillAtAnyMomentOfTheRankUpNeverKeepsTheRankWithoutItsRewards) {
    (void)Play("first_mission.txt", script_runs::kFirstRunSeconds);
    const TableRow rank2 = ShippedRow("playerranks", 2);
    const int startXp = IntCell(rank2, "xp") - IntCell(ShippedRow("normalmissions", 1), "xp_success");
    EditStoredRecord([startXp](nlohmann::json& record) { record["xp"] = startXp; });
    const nlohmann::json before = RankUpRecordOf(ReadTextFile(options.dataDir / engine::Prefs::kFileName));

    std::vector<std::string> disks;
    engine::Prefs::HoldWritesForTesting(true);
    engine::Prefs::SetRenameObserverForTesting(
        [&disks](const fs::path& file) { disks.push_back(ReadTextFile(file)); });
    (void)Play(SecondRunWithClaim(), script_runs::kSecondRunSeconds);
    engine::Prefs::SetRenameObserverForTesting({});
    engine::Prefs::HoldWritesForTesting(false);

    const TableRow day = ShippedRow("dailyrewards", 1);
    const auto item = static_cast<size_t>(IntCell(rank2, "reward_id2") - script_runs::kFirstItemRewardID);
    const bool dayPaysTheItem = IntCell(day, "reward_id2") == IntCell(rank2, "reward_id2");
    int ranked = 0;
    for (size_t k = 0; k < disks.size(); ++k) {
        SCOPED_TRACE("the disk after rename " + std::to_string(k + 1));
        const nlohmann::json record = RankUpRecordOf(disks[k]);
        const bool dayPaid = record.value("lastDailyRewardTier", 0) > before.value("lastDailyRewardTier", 0);
        const int rankPaid = record.value("rank", 0) - before.value("rank", 0);
        ASSERT_GE(rankPaid, 0);
        ranked += rankPaid;
        EXPECT_EQ(record.value("diamonds", 0), before.value("diamonds", 0) +
                                                   (dayPaid ? IntCell(day, "reward_quantity1") : 0) +
                                                   rankPaid * IntCell(rank2, "reward_quantity1"));
        EXPECT_EQ(record["usableItems"].at(item).get<int>(),
                  before["usableItems"].at(item).get<int>() +
                      (dayPaid && dayPaysTheItem ? IntCell(day, "reward_quantity2") : 0) +
                      rankPaid * IntCell(rank2, "reward_quantity2"));
    }
    ASSERT_GT(ranked, 0) << "some disk holds the rank";

    // A start on the disk the rank-up's own save left, killed before the
    // claim: the rank is not owed again, and nothing is paid twice.
    const auto rankedDisk = std::find_if(disks.begin(), disks.end(), [&before](const std::string& disk) {
        return RankUpRecordOf(disk).value("rank", 0) > before.value("rank", 0);
    });
    std::ofstream(options.dataDir / engine::Prefs::kFileName, std::ios::binary) << *rankedDisk;
    const nlohmann::json kept = RankUpRecordOf(*rankedDisk);
    NewProcess();
    log.Clear();
    options.inputScript.clear();
    options.seconds = 5;
    ASSERT_EQ(hunt::RunGame(options), 0);
    const nlohmann::json after = nlohmann::json::parse(engine::Prefs::GetString("FullSnapShot"));
    EXPECT_EQ(after.value("rank", 0), kept.value("rank", 0));
    EXPECT_EQ(after.value("diamonds", 0), kept.value("diamonds", 0));
    EXPECT_EQ(after["usableItems"], kept["usableItems"]);
    EXPECT_EQ(script_runs::CountLines(log.Entries(), "rewards credited: "), 0);
}

}  // namespace
