// A restart on a record with progress whose tutorial state does not read (cut
// short, or of a type the record's reader drops): the start-up must not take
// the player for a new one and wipe what they hold. The tutorial is taken as
// done, the text the record was read from is kept beside it, and a kill at
// any rename of the writer during that start keeps everything.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/lib/game_program.h"
#include "engine/app/prefs.h"
#include "game/data/text_file.h"
#include "tests/app/script_run_test.h"

namespace {

namespace fs = std::filesystem;

// The record inside a store file's text.
nlohmann::json MemberRunRecordOf(const std::string& store) {
    return nlohmann::json::parse(nlohmann::json::parse(store)["FullSnapShot"]["value"].get<std::string>());
}

// The store's text with the record's member `tutorialState` replaced.
std::string WithTutorialState(const std::string& store, const nlohmann::json& state) {
    nlohmann::json settings = nlohmann::json::parse(store);
    nlohmann::json record = MemberRunRecordOf(store);
    record["tutorialState"] = state;
    settings["FullSnapShot"]["value"] = record.dump();
    return settings.dump();
}

class UnreadableMemberRunTest : public script_runs::ScriptRunTest {
protected:
    // A start on the folder with no input, until the menu is in.
    int Restart() {
        NewProcess();
        log.Clear();
        options.inputScript.clear();
        options.online = false;
        options.seconds = 20;  // past the start-up, into the menu
        return hunt::RunGame(options);
    }

    [[nodiscard]] fs::path StoreFile() const { return options.dataDir / engine::Prefs::kFileName; }
};

// What a wipe would take: every one must be where it was, on every disk.
void ExpectProgressKept(const nlohmann::json& record, const nlohmann::json& before) {
    for (const char* member :
         {"gold", "diamonds", "xp", "totalGoldGained", "rank", "latestMissionUnlockedID"})
        EXPECT_EQ(record.value(member, -1), before.value(member, -2)) << member;
    EXPECT_EQ(record["ownedGuns"], before["ownedGuns"]);
    EXPECT_EQ(record["usableItems"], before["usableItems"]);
}

TEST_F(UnreadableMemberRunTest, ARecordWithProgressKeepsItAllAndTheTutorialIsTakenAsDone) {
    (void)Play("first_mission.txt", script_runs::kFirstRunSeconds);
    const std::string played = ReadTextFile(StoreFile());
    const nlohmann::json before = MemberRunRecordOf(played);
    ASSERT_GT(before.value("xp", 0), 0) << "the first mission's rewards are progress";

    const struct {
        const char* name;
        nlohmann::json state;
    } cases[] = {
        {"cut short", "80;0"},
        {"a number", 80},
        {"an object", nlohmann::json::object()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string damaged = WithTutorialState(played, c.state);
        std::ofstream(StoreFile(), std::ios::binary) << damaged;

        std::vector<std::string> disks;
        engine::Prefs::HoldWritesForTesting(true);
        engine::Prefs::SetRenameObserverForTesting(
            [&disks](const fs::path& file) { disks.push_back(ReadTextFile(file)); });
        const int exit = Restart();
        engine::Prefs::SetRenameObserverForTesting({});
        engine::Prefs::HoldWritesForTesting(false);
        ASSERT_EQ(exit, 0);
        EXPECT_FALSE(log.Contains("new player: the stored settings are wiped"));
        EXPECT_TRUE(log.Contains("the tutorial is taken as done"));

        const std::string stored = ReadTextFile(StoreFile());
        const nlohmann::json after = MemberRunRecordOf(stored);
        ExpectProgressKept(after, before);
        EXPECT_EQ(script_runs::StoredStep(after), "590");
        EXPECT_EQ(nlohmann::json::parse(stored)["FullSnapShotUnreadable"]["value"].get<std::string>(),
                  nlohmann::json::parse(damaged)["FullSnapShot"]["value"].get<std::string>())
            << "the text as it was read is kept beside the record";

        // Killed after any rename of that start: the disk keeps it all, and
        // the start after it runs on it without wiping either.
        ASSERT_FALSE(disks.empty());
        for (size_t k = 0; k < disks.size(); ++k) {
            SCOPED_TRACE("the disk after rename " + std::to_string(k + 1));
            ExpectProgressKept(MemberRunRecordOf(disks[k]), before);
        }
        std::ofstream(StoreFile(), std::ios::binary) << disks.front();
        ASSERT_EQ(Restart(), 0);
        EXPECT_FALSE(log.Contains("new player: the stored settings are wiped"));
        ExpectProgressKept(MemberRunRecordOf(ReadTextFile(StoreFile())), before);
    }
}

}  // namespace
