#pragma once
// The fixture of the tests that play shipped scripts one after another on one
// data folder, each run as a new start of the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/lib/game_program.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "tests/app/program_run_test.h"

class ScriptRunTest : public ProgramRunTest {
protected:
    // The game time of the first mission's and the second run's scripts, as
    // `make run` plays them.
    static constexpr double kFirstRunSeconds = 45;
    static constexpr double kSecondRunSeconds = 100;

    // One program run of the shipped script on the test's data folder; the
    // stored record it leaves.
    nlohmann::json Play(const char* script, double seconds) {
        NewProcess();
        log.Clear();
        options.inputScript = std::filesystem::path(HUNT_SOURCE_DIR "/tests/app") / script;
        options.seconds = seconds;
        EXPECT_EQ(hunt::RunGame(options), 0) << script;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << script;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << script;
        return nlohmann::json::parse(engine::Prefs::GetString("FullSnapShot"));
    }

    // The tutorial step a record keeps.
    [[nodiscard]] static std::string StoredStep(const nlohmann::json& record) {
        const std::string state = record.value("tutorialState", "");
        return state.substr(0, state.find(';'));
    }
};
