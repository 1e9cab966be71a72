#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/lib/game_program.h"
#include "app/lib/program_options.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"

namespace {

TEST(ProgramOptionsTest, ParsesTheCommandLine) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool ok;
        std::optional<int64_t> frames;
        std::optional<double> seconds;
        std::optional<int> seed;
    };
    const Case cases[] = {
        {"defaults", {}, true, {}, {}, {}},
        {"limits and seed", {"--frames", "120", "--seconds", "2.5", "--seed", "7"}, true, 120, 2.5, 7},
        {"missing value", {"--frames"}, false, {}, {}, {}},
        {"bad number", {"--seconds", "soon"}, false, {}, {}, {}},
        {"seconds not a number", {"--seconds", "nan"}, false, {}, {}, {}},
        {"seconds without end", {"--seconds", "Infinity"}, false, {}, {}, {}},
        {"seconds beyond the double range", {"--seconds", "1e400"}, false, {}, {}, {}},
        {"seconds with a decimal comma", {"--seconds", "1,5"}, false, {}, {}, {}},
        {"negative seconds", {"--seconds", "-2"}, false, {}, {}, {}},
        {"seconds with an exponent", {"--seconds", "2.5e1"}, true, {}, 25.0, {}},
        {"negative frames", {"--frames", "-1"}, false, {}, {}, {}},
        {"unknown option", {"--fast"}, false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = hunt::ParseOptions(c.arguments);
        ASSERT_EQ(std::holds_alternative<hunt::ProgramOptions>(parsed), c.ok);
        if (!c.ok) continue;
        const auto& options = std::get<hunt::ProgramOptions>(parsed);
        EXPECT_EQ(options.frames, c.frames);
        EXPECT_EQ(options.seconds, c.seconds);
        EXPECT_EQ(options.seed, c.seed);
    }
    auto help = hunt::ParseOptions({"--help", "--realtime", "--data-dir", "/tmp/x", "--input", "taps.txt"});
    ASSERT_TRUE(std::holds_alternative<hunt::ProgramOptions>(help));
    EXPECT_TRUE(std::get<hunt::ProgramOptions>(help).help);
    EXPECT_TRUE(std::get<hunt::ProgramOptions>(help).realtime);
    EXPECT_EQ(std::get<hunt::ProgramOptions>(help).dataDir, "/tmp/x");
    EXPECT_EQ(std::get<hunt::ProgramOptions>(help).inputScript, "taps.txt");
}

TEST(GameProgramTest, RunsTheFirstSceneToItsLimitAndStoresTheSettings) {
    const auto folder = std::filesystem::temp_directory_path() / "hunt-program-test";
    std::filesystem::remove_all(folder);
    engine::Application::ResetForTesting();
    engine::Prefs::ResetForTesting();
    hunt::ProgramOptions options;
    options.dataDir = folder;
    options.contentDir = HUNT_SOURCE_DIR "/content";
    options.seconds = 2;
    engine::LogCapture log;
    engine::SetLogToStandardError(false);
    const int code = hunt::RunGame(options);
    engine::SetLogToStandardError(true);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(log.Contains("[Boot] first frame"));
    EXPECT_TRUE(log.Contains("[hunt] ran 120 frames"));
    EXPECT_TRUE(std::filesystem::exists(folder / engine::Prefs::kFileName));
    engine::Prefs::ResetForTesting();
    engine::Application::ResetForTesting();
    std::filesystem::remove_all(folder);
}

TEST(GameProgramTest, ABadInputScriptStopsTheProgramWithItsLine) {
    const auto script = std::filesystem::temp_directory_path() / "hunt-bad-input.txt";
    {
        std::ofstream out(script);
        out << "0.5 touch 0 down 10 20\n1.0 tuch 0 up 10 20\n";
    }
    hunt::ProgramOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "hunt-bad-input-data";
    options.inputScript = script;
    options.frames = 1;
    engine::LogCapture log;
    engine::SetLogToStandardError(false);
    const int code = hunt::RunGame(options);
    engine::SetLogToStandardError(true);
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(log.Contains("line 2"));
    std::filesystem::remove(script);
}

}  // namespace
