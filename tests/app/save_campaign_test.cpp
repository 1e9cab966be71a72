// A kill campaign over the saves of the shipped game round (the first
// mission, then the second run), played on the slowest disk there is: the
// writer puts a save in place only when someone waits for it. The disk is
// taken after every rename of the writer, and every "the record is saved"
// line is checked against the disk at the moment it is written. No save may
// be told before it is on disk, and a restart on the disk as any rename left
// it (a kill just after it) must keep everything told saved before.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/lib/game_program.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/base/log_listener.h"
#include "game/data/text_file.h"
#include "tests/app/program_run_test.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kToldSaved = "[PlayerPrefsController] the record is saved";

// The record's text inside a store file's text; empty when it holds none.
[[nodiscard]] std::string RecordIn(const std::string& store) {
    const nlohmann::json document = nlohmann::json::parse(store);
    return document.contains("FullSnapShot") ? document["FullSnapShot"]["value"].get<std::string>() : "";
}

// What a credit, a claim or a step adds to and nothing takes back: a restart
// must find each at least where a told save had it.
[[nodiscard]] std::vector<std::pair<std::string, long>> Progress(const std::string& record) {
    if (record.empty()) return {};
    const nlohmann::json json = nlohmann::json::parse(record);
    const std::string state = json.value("tutorialState", "0");
    return {{"xp", json.value("xp", 0)},
            {"totalGoldGained", json.value("totalGoldGained", 0)},
            {"latestMissionUnlockedID", json.value("latestMissionUnlockedID", 0)},
            {"lastDailyRewardTier", json.value("lastDailyRewardTier", 0)},
            {"handledTransactions",
             static_cast<long>(json.value("handledTransactions", nlohmann::json::array()).size())},
            {"tutorial step", std::stol(state.substr(0, state.find(';')))}};
}

class SaveCampaignTest : public ProgramRunTest {
protected:
    struct Capture {
        std::string store;      // prefs.json just after the rename
        std::size_t toldCount;  // saves told before it
    };

    SaveCampaignTest() {
        engine::Prefs::HoldWritesForTesting(true);
        engine::Prefs::SetRenameObserverForTesting([this](const fs::path& file) {
            // On the writer's thread, while the only thread that waits for it is waiting.
            captures.push_back({ReadTextFile(file), told.size()});
        });
        engine::SetLogListenerForTesting([this](const engine::LogEntry& entry) {
            if (entry.text.rfind(kToldSaved, 0) != 0) return;
            // The memory holds the record last handed over, which the line tells of.
            const std::string told_record = engine::Prefs::GetString("FullSnapShot");
            const fs::path file = options.dataDir / engine::Prefs::kFileName;
            const std::string disk = fs::exists(file) ? RecordIn(ReadTextFile(file)) : "(no file)";
            if (disk != told_record) early.push_back(entry.text);
            told.push_back(told_record);
        });
    }
    ~SaveCampaignTest() override { StopWatching(); }

    static void StopWatching() {
        engine::SetLogListenerForTesting({});
        engine::Prefs::SetRenameObserverForTesting({});
        engine::Prefs::HoldWritesForTesting(false);
    }

    void Play(const char* script, double seconds) {
        NewProcess();
        options.inputScript = fs::path(HUNT_SOURCE_DIR "/tests/app") / script;
        options.seconds = seconds;
        EXPECT_EQ(hunt::RunGame(options), 0) << script;
    }

    std::vector<Capture> captures;
    std::vector<std::string> told;   // the record each told save held, in order
    std::vector<std::string> early;  // lines written before their save was on disk
};

TEST_F(SaveCampaignTest, NoSaveIsToldBeforeItIsOnDiskAndAKillAfterAnyRenameKeepsWhatWasTold) {
    Play("first_mission.txt", 45);
    Play("second_run.txt", 100);
    NewProcess();
    StopWatching();  // the restarts below are not part of the campaign
    EXPECT_TRUE(early.empty()) << early.size() << " told early, the first: " << early.front();
    ASSERT_GE(told.size(), 10u) << "the round tells of its saves";
    ASSERT_GE(captures.size(), told.size());

    const fs::path restart = folder.path() / "restart";
    for (std::size_t k = 0; k < captures.size(); ++k) {
        const Capture& capture = captures[k];
        if (k > 0 && capture.store == captures[k - 1].store) continue;
        SCOPED_TRACE("the disk after rename " + std::to_string(k + 1));
        fs::remove_all(restart);
        fs::create_directories(restart);
        std::ofstream(restart / engine::Prefs::kFileName, std::ios::binary) << capture.store;

        // The next start reads the store whole, and it keeps what was told.
        NewProcess();
        ASSERT_TRUE(engine::Application::SetPersistentDataPath(restart.string()));
        engine::Prefs::Load();
        const std::string record = engine::Prefs::GetString("FullSnapShot");
        EXPECT_EQ(record, RecordIn(capture.store));
        if (capture.toldCount > 0) {
            const auto kept = Progress(record);
            const auto toldBefore = Progress(told[capture.toldCount - 1]);
            for (std::size_t m = 0; m < toldBefore.size(); ++m) {
                SCOPED_TRACE(toldBefore[m].first);
                ASSERT_LT(m, kept.size());
                EXPECT_GE(kept[m].second, toldBefore[m].second);
            }
        }

        // And the program starts on it and plays on without a fault.
        hunt::ProgramOptions again = options;
        again.dataDir = restart;
        again.inputScript.clear();
        again.seconds = 3;
        NewProcess();
        log.Clear();
        EXPECT_EQ(hunt::RunGame(again), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

}  // namespace
