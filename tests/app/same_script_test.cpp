// Same script, same game: the program played from one input script on rolling
// ground, several times at once in separate processes with their own data
// folders and no --seed, writes the same log and the same record byte for
// byte. The harbour is flat by its layout; here it rolls, so the target
// stands on a slope, its body leans with the ground, and the hits of the
// crosshair's body ray and of the shot depend on that pose.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "tests/app/program_process.h"
#include "tests/engine/app/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 6;

using app_testing::ReadFile;

// The shipped content with the harbour's ground rolling gently: the target
// stands on a slope and just within the crosshair, so its exact pose decides
// whether the body ray finds it and the shot hits.
fs::path RollingContent(const fs::path& folder) {
    const fs::path content = folder / "content";
    fs::copy(HUNT_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    const fs::path layout = content / "spawners" / "map1.json";
    nlohmann::json map = nlohmann::json::parse(ReadFile(layout));
    map["hills"] = 0.2;
    std::ofstream(layout, std::ios::trunc) << map.dump();
    return content;
}

TEST(SameScriptTest, RunsOnRollingGroundInParallelWriteTheSameLogAndRecord) {
    engine::testing::TempFolder folder;
    const fs::path content = RollingContent(folder.path());
    std::array<pid_t, kRuns> runs{};
    for (int i = 0; i < kRuns; ++i) {
        const fs::path run = folder.path() / ("run" + std::to_string(i));
        fs::create_directories(run);
        runs[static_cast<size_t>(i)] = app_testing::StartProgram(
            {"--content", content.string(), "--data-dir", (run / "data").string(), "--seconds", "45",
             "--input", HUNT_SOURCE_DIR "/tests/app/first_mission.txt"},
            run / "log.txt");
        ASSERT_GT(runs[static_cast<size_t>(i)], 0) << "started " << HUNT_PROGRAM;
    }
    for (const pid_t pid : runs) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    // The closing line names each run's own data folder.
    const auto logOf = [&](int i) {
        const fs::path run = folder.path() / ("run" + std::to_string(i));
        std::string text = ReadFile(run / "log.txt");
        const std::string data = (run / "data").string();
        if (const size_t at = text.find(data); at != std::string::npos) text.replace(at, data.size(), "DATA");
        return text;
    };
    const auto recordOf = [&](int i) {
        return ReadFile(folder.path() / ("run" + std::to_string(i)) / "data" / engine::Prefs::kFileName);
    };
    const std::string log = logOf(0);
    const std::string record = recordOf(0);
    ASSERT_NE(log.find("[GameController] play begins: mission 0 on Map1Harbor"), std::string::npos) << log;
    ASSERT_NE(log.find("[TutorialManager] step 50 -> 60"), std::string::npos) << "the lessons ran: " << log;
    ASSERT_FALSE(record.empty());
    for (int i = 1; i < kRuns; ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(logOf(i), log);
        EXPECT_EQ(recordOf(i), record);
    }
}

}  // namespace
