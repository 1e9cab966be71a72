/*
 * These tests drive the program at three depths: the option parser alone, the command-line entry
 * with its output streams, and whole game runs. The game runs share the fixture's options, log and
 * temporary folder: a test fills in the options, calls RunGame, then judges the run by its status,
 * its log lines and the settings it stored. Engine and game state lives in statics, so a test that
 * plays several runs resets them between runs to stand for a new process. Which files stay in the
 * data folder decides whether the next run meets a new or a returning player.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/lib/game_program.h"
#include "app/lib/program_options.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/core/static_reset.h"
#include "tests/app/age_window_answer.h"
#include "tests/app/program_run_test.h"
#include "tests/engine/app/linked_folder.h"
#include "tests/engine/app/temp_folder.h"

namespace {

TEST(ProgramOptionsTest, ParsesTheCommandLine) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool ok;
        // An empty optional means the option was not given. It compares equal only to another
        // empty one, so the accepted rows also prove that the parser leaves the limits and the
        // seed unset rather than filling in a number.
        std::optional<int64_t> frames;
        std::optional<double> seconds;
        std::optional<int> seed;
    };
    // The rejected seconds are texts that a lenient number reader could let through: "nan" and
    // "Infinity" are valid floating-point spellings, 1e400 lies past the largest double (about
    // 1.8e308), and "1,5" would read as 1 if the rest were ignored. An exponent is accepted: 2.5e1
    // is 2.5 times 10, so 25.0.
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
        {"a language by its English name", {"--language", "German"}, true, {}, {}, {}},
        {"a language the phone has no name for", {"--language", "Klingon"}, false, {}, {}, {}},
        {"no language", {"--language", "Unknown"}, false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = hunt::ParseOptions(c.arguments);
        // This has to be an assertion that ends the test, since std::get below throws when the
        // variant holds the other alternative. A rejected row stops at the continue, so its empty
        // optionals are never compared.
        ASSERT_EQ(std::holds_alternative<hunt::ProgramOptions>(parsed), c.ok);
        if (!c.ok) continue;
        const auto& options = std::get<hunt::ProgramOptions>(parsed);
        EXPECT_EQ(options.frames, c.frames);
        EXPECT_EQ(options.seconds, c.seconds);
        EXPECT_EQ(options.seed, c.seed);
    }
    // --help comes first on purpose: the options after it must still be read. No language is given
    // here, which makes the check further down one of the default, English.
    auto help = hunt::ParseOptions({"--help", "--realtime", "--data-dir", "/tmp/x", "--input", "taps.txt"});
    ASSERT_TRUE(std::holds_alternative<hunt::ProgramOptions>(help));
    EXPECT_TRUE(std::get<hunt::ProgramOptions>(help).help);
    EXPECT_TRUE(std::get<hunt::ProgramOptions>(help).realtime);
    EXPECT_EQ(std::get<hunt::ProgramOptions>(help).dataDir, "/tmp/x");
    EXPECT_EQ(std::get<hunt::ProgramOptions>(help).inputScript, "taps.txt");
    EXPECT_EQ(std::get<hunt::ProgramOptions>(help).language, engine::SystemLanguage::English);
    auto german = hunt::ParseOptions({"--language", "German"});
    ASSERT_TRUE(std::holds_alternative<hunt::ProgramOptions>(german));
    EXPECT_EQ(std::get<hunt::ProgramOptions>(german).language, engine::SystemLanguage::German);
}

// A mistyped option gets its fault and a hint, not the whole usage, which
// would push the fault off the screen.
TEST(ProgramTest, ACommandLineThatDoesNotReadGetsOneLineAndAHint) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* error;
    };
    // An option without a value and an option with an empty value are different faults with
    // different texts. The last row also sets a limit of one frame, which would bound the run if
    // the empty folder were ever accepted.
    const Case cases[] = {
        {"unknown option", {"--fast"}, "hunt: unknown option --fast\ntry --help\n"},
        {"missing value", {"--frames"}, "hunt: --frames needs a value\ntry --help\n"},
        {"bad number",
         {"--seconds", "soon"},
         "hunt: --seconds needs a number of seconds, not soon\ntry --help\n"},
        {"an empty input script name", {"--input", ""}, "hunt: --input needs a file name\ntry --help\n"},
        {"empty data folder",
         {"--data-dir", "", "--frames", "1"},
         "hunt: --data-dir needs a folder, not an empty text\ntry --help\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream err;
        // A command line that is refused ends with status 2 and writes to the error stream alone.
        // Help is the opposite: status 0, with the usage on the normal output and no errors.
        EXPECT_EQ(hunt::RunProgram(c.arguments, out, err), 2);
        EXPECT_EQ(err.str(), c.error);
        EXPECT_EQ(out.str(), "");
    }
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(hunt::RunProgram({"--help"}, out, err), 0);
    EXPECT_EQ(out.str(), hunt::UsageText());
    EXPECT_EQ(err.str(), "");
}

class GameProgramTest : public ProgramRunTest {
protected:
    [[nodiscard]] std::filesystem::path WriteScript(const std::string& text) const {
        const auto script = folder.path() / "input.txt";
        // The stream is a temporary, so it is closed and its text flushed at the end of this
        // statement, before a run opens the file. The name is fixed: a second call within a test
        // overwrites the first script.
        std::ofstream(script) << text;
        return script;
    }
};

TEST_F(GameProgramTest, RunsTheFirstSceneToItsLimitAndStoresTheSettings) {
    // Two seconds come to the 120 frames expected below, 60 for each second. Four of the five
    // script lines fall within them; the one at 5 seconds is never reached, hence 4 lines played.
    options.seconds = 2;
    // The last event comes after the run's end; the application's lines count.
    options.inputScript = WriteScript(
        "0.5 touch 0 down 10 20\n1.0 touch 0 up 10 20\n1.2 app pause\n1.3 app resume 5\n5 key Escape down\n");
    EXPECT_EQ(hunt::RunGame(options), 0);
    EXPECT_TRUE(log.Contains("[MainLoader] start-up"));
    EXPECT_TRUE(log.Contains("[hunt] ran 120 frames"));
    EXPECT_TRUE(log.Contains("[hunt] played 4 lines of the input script"));
    EXPECT_TRUE(std::filesystem::exists(options.dataDir / engine::Prefs::kFileName));
}

// A fresh data folder is a new player: the start-up asks for the player's
// birth date, whatever the network, and then runs its whole way to the
// tutorial map, whose set-up opens the stones. The script gives the date
// once the window is open on both paths (the sign-in takes the online one
// longer).
TEST_F(GameProgramTest, ANewPlayersStartUpRunsToTheTutorialMap) {
    options.inputScript = WriteScript(app_testing::AgeWindowAnswer(20));
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // Without this the second pass would find the data of the first and would no longer be a
        // new player.
        std::filesystem::remove_all(options.dataDir);
        options.online = online;
        options.seconds = 30;
        // The log gathers lines across runs, so the offline pass's lines could otherwise satisfy
        // or break the online pass's checks.
        log.Clear();
        ResetGameStatics();  // a new process
        EXPECT_EQ(hunt::RunGame(options), 0);
        EXPECT_TRUE(log.Contains("[MainLoader] asking for the player's age"));
        // Comparing with the flag checks both directions: the line must appear online and must be
        // absent offline.
        EXPECT_EQ(log.Contains("[MainLoader] signing in"), online);
        EXPECT_TRUE(
            log.Contains(online ? "[MainLoader] signed in" : "[MainLoader] sign-in not tried: no network"))
            << "the sign-in's outcome is told";
        EXPECT_TRUE(log.Contains("[MainLoader] new player: the stored settings are wiped"));
        EXPECT_TRUE(log.Contains("[MainLoader] loading \"Map1Harbor\" for the tutorial"));
        EXPECT_FALSE(log.Contains("did not answer"));
        engine::Prefs::ResetForTesting();
        engine::Application::ResetForTesting();
        ResetGameStatics();
    }
}

// The shipped script plays the first mission as a new player does: the HUD's
// lessons, the shot from afar, the kill camera, the results page. The win is
// stored; the next start on the same data goes to the menu, the tutorial's
// basics being behind the player.
TEST_F(GameProgramTest, TheFirstMissionPlayedFromItsScriptIsWonAndStored) {
    // The macro has to expand to a string literal, because it is joined to the path by literal
    // concatenation.
    options.inputScript = HUNT_SOURCE_DIR "/tests/app/first_mission.txt";
    options.seconds = 45;
    EXPECT_EQ(hunt::RunGame(options), 0);
    for (const char* chapter :
         {"[MainLoader] loading \"Map1Harbor\" for the tutorial", "[GameController] play begins",
          "[Weapon] shot 1: the kill camera follows the bullet", "[GameController] the mission is won",
          "[TutorialManager] step 75 -> 80", "[PostGameController] rewards credited",
          "[PlayerPrefsController] the record is saved"}) {
        EXPECT_TRUE(log.Contains(chapter)) << chapter;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    // The settings can still be read through Prefs after RunGame has returned, so these checks
    // must come before the reset below.
    EXPECT_EQ(engine::Prefs::GetInt("GamePadEnabled"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("SWRVEtotalWins"), 1);
    // parse throws on malformed text, which fails the test. A missing key yields the default given
    // to value, and each default differs from the number or text expected, so an absent entry
    // cannot pass.
    const auto record = nlohmann::json::parse(engine::Prefs::GetString("FullSnapShot"));
    EXPECT_EQ(record.value("tutorialState", ""), "80;0;0;0;0;0;0")
        << "the basics are done, the reward is next";
    EXPECT_EQ(record.value("gold", 0), 645) << "the start gold and the mission's reward";
    EXPECT_EQ(record.value("totalShots", 0), 1);
    EXPECT_EQ(record.value("sessionCnt", 0), 1);

    // Only the state in memory is dropped; the data folder stays, so the next run has to get the
    // record back from what was stored. The log is cleared too, or the first run's wipe line would
    // fail the check that nothing is wiped this time.
    engine::Prefs::ResetForTesting();
    engine::Application::ResetForTesting();
    ResetGameStatics();  // a new process on the same data
    log.Clear();
    // The tutorial path wiped the stored settings but kept the age: the
    // window stays shut and the start-up goes straight on.
    options.inputScript = WriteScript("");
    options.seconds = 25;
    EXPECT_EQ(hunt::RunGame(options), 0);
    EXPECT_TRUE(log.Contains("[MainLoader] loading \"MenuNEW\""));
    EXPECT_FALSE(log.Contains("the stored settings are wiped"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    const auto kept = nlohmann::json::parse(engine::Prefs::GetString("FullSnapShot"));
    EXPECT_EQ(kept.value("tutorialState", ""), "80;0;0;0;0;0;0");
    // The same 645 as after the first run: starting again neither credits the reward a second time
    // nor returns to the start gold.
    EXPECT_EQ(kept.value("gold", 0), 645);
    EXPECT_EQ(kept.value("sessionCnt", 0), 2) << "the second session is counted";
}

TEST_F(GameProgramTest, ABadInputScriptStopsTheProgramWithItsLine) {
    options.inputScript = WriteScript("0.5 touch 0 down 10 20\n1.0 tuch 0 up 10 20\n");
    // One frame keeps the test short should the script be accepted after all.
    options.frames = 1;
    EXPECT_EQ(hunt::RunGame(options), 2);
    EXPECT_TRUE(log.Contains("line 2"));
}

// A mistyped --content would otherwise start a game with no tables at all.
TEST_F(GameProgramTest, RefusesAContentFolderWithoutTables) {
    struct Case {
        const char* name;
        // This member hides the fixture's folder only inside Case; the rows below still use the
        // fixture's.
        std::filesystem::path folder;
        const char* error;
    };
    std::filesystem::create_directories(folder.path() / "empty");
    std::filesystem::create_directories(folder.path() / "no-tables" / "Raw");
    // A Raw folder that holds some file is not enough: readme.md does not match *.txt, so this row
    // must give the same error as the empty folder.
    std::ofstream(folder.path() / "no-tables" / "Raw" / "readme.md") << "not a table";
    const Case cases[] = {
        {"no such folder", folder.path() / "missing", ": no such folder"},
        {"an empty folder", folder.path() / "empty", ": no content tables (Raw/*.txt)"},
        {"a Raw folder without tables", folder.path() / "no-tables", ": no content tables (Raw/*.txt)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.contentDir = c.folder;
        options.frames = 1;
        EXPECT_EQ(hunt::RunGame(options), 2);
        // The log is not cleared between rows, but the message holds the row's own path, so an
        // earlier row's line cannot satisfy it.
        EXPECT_TRUE(log.Contains("[hunt] --content " + c.folder.string() + c.error));
        EXPECT_FALSE(std::filesystem::exists(options.dataDir)) << "refused before anything is written";
    }
}

// The pack's own files are linked in, one of them replaced by a broken copy.
TEST_F(GameProgramTest, AContentFileThatDoesNotReadStopsTheProgramWithItsName) {
    const auto pack = folder.path() / "pack";
    // The pack must be linked before contentDir is pointed at the copy, as contentDir is still the
    // source here. The file named last is the one replaced.
    engine::testing::LinkFolder(options.contentDir, pack, "Popups/PopupDataSO.json");
    // The text breaks off inside an array, so it cannot be read as JSON. An output stream creates
    // no folders, so Popups must already exist in the linked pack.
    std::ofstream(pack / "Popups" / "PopupDataSO.json") << "{\"popupData\": [";
    options.contentDir = pack;
    options.frames = 1;
    EXPECT_EQ(hunt::RunGame(options), 2);
    EXPECT_TRUE(log.Contains("[hunt] --content " + pack.string() + ": Popups/PopupDataSO.json: "));
    // Exactly one error: the fault is told once, with no further errors following from it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
