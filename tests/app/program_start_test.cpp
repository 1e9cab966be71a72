// What the program says and how it ends before and after the game itself: a
// content pack or a data folder that cannot work stops it at start with exit
// 2; a run without a script or a limit says what it does and runs at the
// phone's pace; a signal runs the game's quit step before the program ends;
// the last lines sum the run up, and every line carries the game time.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/lib/data_folder_lock.h"
#include "app/lib/game_program.h"
#include "engine/app/prefs.h"
#include "game/services/sheets/sheet_access_settings.h"
#include "tests/app/age_window_answer.h"
#include "tests/app/program_process.h"
#include "tests/app/program_run_test.h"
#include "tests/engine/app/linked_folder.h"

namespace {

namespace fs = std::filesystem;

using StartTest = ProgramRunTest;

// The text of a table with one cell of one line replaced (both from 0).
std::string WithCell(const std::string& table, size_t line, size_t column, const std::string& cell) {
    std::vector<std::string> lines;
    std::istringstream in(table);
    for (std::string text; std::getline(in, text, '\n');) lines.push_back(text);
    std::vector<std::string> cells;
    std::istringstream row(lines.at(line));
    for (std::string text; std::getline(row, text, '\t');) cells.push_back(text);
    cells.at(column) = cell;
    std::string joined;
    for (size_t i = 0; i < cells.size(); ++i) joined += (i == 0 ? "" : "\t") + cells[i];
    lines[line] = joined;
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
    return text;
}

// A change of a JSON file: the document edited in place.
std::function<std::string(const std::string&)> WithJson(void (*edit)(nlohmann::json& document)) {
    return [edit](const std::string& text) {
        auto document = nlohmann::json::parse(text);
        edit(document);
        return document.dump();
    };
}

// Every kind of content file, broken as an author might break it: the start
// stops before the first scene with the file, the line where the reader knows
// it, and exit 2 (these hung the start-up, failed mid-session, or named no file).
TEST_F(StartTest, AContentFileThatDoesNotReadStopsTheStartWithItsFileAndLine) {
    struct Case {
        const char* name;
        const char* file;
        std::function<std::string(const std::string&)> change;
        const char* error;  // after "[hunt] --content <pack>: "; empty: the run goes on
    };
    const Case cases[] = {
        {"one final line break is accepted", "Raw/guns.txt", [](const auto& text) { return text + "\n"; },
         ""},
        {"a short row of a table", "Raw/shopitems.txt", [](const auto& text) { return text + "\n\n"; },
         "Raw/shopitems.txt: line "},
        {"a value a table loader refuses", "Raw/guns.txt",
         [](const auto& text) { return WithCell(text, 2, 8, "many"); },
         "Raw/guns.txt: line 3, column cost_quant2: \"many\" is not a whole number"},
        {"a short row of a translation table", "Raw/Translations - de.txt",
         [](const auto& text) { return text + "\n\nx"; }, "Raw/Translations - de.txt: line "},
        {"offer-wall settings that are no object", "offerwall-settings.json",
         [](const auto&) { return std::string("[]"); }, "offerwall-settings.json: not a JSON object"},
        {"games-service settings read only at first use", "games-services-settings.json",
         [](const auto&) { return std::string(R"({"leaderboardIds": {"nope": "x"}})"); },
         "games-services-settings.json: no leaderboard \"nope\""},
        {"a store catalogue that does not parse", "store-catalogue.json",
         [](const auto&) { return std::string("{\n\"products\": ["); },
         "store-catalogue.json: Not a JSON text: [json.exception.parse_error.101] parse error at line 2"},
        {"a store catalogue without products", "store-catalogue.json",
         [](const auto&) { return std::string(R"({"items": []})"); },
         "store-catalogue.json: not a catalogue"},
        {"an age window layout that is no layout", "ui/age-tag-window.json",
         [](const auto&) { return std::string("[]"); },
         "the first scene \"Boot\" cannot be built: ui/age-tag-window.json: "},
        {"kill camera settings that are no settings", "sequences/KillCam.json",
         [](const auto&) { return std::string("[]"); }, "sequences/KillCam.json: "},
        {"a sound list that does not parse", "Audio/sounds.json",
         [](const auto&) { return std::string("{\"clips\": [\n"); }, "Audio/sounds.json: Not a JSON text: "},
        {"project parameters without an advert unit", "project-plugin-params-config-and.json",
         WithJson([](nlohmann::json& document) { document.at("parameters").erase("ads_admob_fs_video"); }),
         "project-plugin-params-config-and.json: The given key 'ads_admob_fs_video' was not present"},
        {"an empty triangle tag list", "DRCSTagsTXT.txt", [](const auto&) { return std::string(); },
         "DRCSTagsTXT.txt: line 3: nothing where the enemies' meshes carry the zone BodyShot"},
        {"a triangle tag list with a zone misnamed", "DRCSTagsTXT.txt",
         [](const auto& text) { return std::regex_replace(text, std::regex("HeartShot"), "Heart"); },
         "DRCSTagsTXT.txt: line 6: \"Heart\" where the enemies' meshes carry the zone HeartShot"},
        {"a menu layout whose button place is no number", "ui/menu-layout.json",
         WithJson([](nlohmann::json& document) { document.at("buttons").at(1)["x"] = "left"; }),
         "ui/menu-layout.json: JSON value at $.buttons[1].x is string, expected a number"},
        {"a map's route linked to no point", "spawners/map1.json",
         WithJson([](nlohmann::json& document) { document["routes"][0]["points"][0]["next"] = {"p99"}; }),
         "spawners/map1.json: Map1Harbor route 1 point p0: no point \"p99\""},
        {"a map layout without its spawners", "spawners/map1.json",
         WithJson([](nlohmann::json& document) { document.erase("spawners"); }),
         "spawners/map1.json: no \"spawners\""},
        {"a map's spawner of no kind", "spawners/map2.json",
         WithJson([](nlohmann::json& document) { document.at("spawners").at(1)["kind"] = "wave"; }),
         "spawners/map2.json: spawner "},
        {"a map layout that is an empty object", "spawners/map1.json",
         [](const auto&) { return std::string("{ }"); },
         "spawners/map1.json: an empty object, where its reader needs its keys"},
        {"a map layout that is an empty object after a long run of blanks", "spawners/map2.json",
         [](const auto&) { return "{" + std::string(300, ' ') + "\n}\n"; },
         "spawners/map2.json: an empty object, where its reader needs its keys"},
        {"a map layout that starts as an empty object and goes on", "spawners/map3.json",
         [](const auto&) { return "{}" + std::string(300, '\t') + "}"; },
         "spawners/map3.json: Not a JSON text: [json.exception.parse_error.101] parse error at line 1"},
        {"a QTE file that is no configuration", "sequences/qte-configuration.json",
         [](const auto&) { return std::string("[]"); }, "sequences/qte-configuration.json: "},
        {"a QTE file without the rig's times", "sequences/qte-configuration.json",
         WithJson([](nlohmann::json& document) { document.erase("times"); }),
         "sequences/qte-configuration.json: no \"times\""},
        {"a QTE file without one time", "sequences/qte-configuration.json",
         WithJson([](nlohmann::json& document) { document.at("times").erase("aimFollowDamp"); }),
         "sequences/qte-configuration.json: No \"aimFollowDamp\""},
        {"a sound list without its mixer", "Audio/sounds.json",
         WithJson([](nlohmann::json& document) { document.erase("mixer"); }),
         "Audio/sounds.json: no \"mixer\""},
        {"a sound list without a mixer group", "Audio/sounds.json",
         WithJson([](nlohmann::json& document) { document.at("mixer").at("groups").erase("sfxNormal"); }),
         "Audio/sounds.json: no mixer group \"sfxNormal\""},
        {"a sound list without the underwater ambience", "Audio/sounds.json",
         [](const auto& text) {
             return std::regex_replace(text, std::regex("\"mapudenrwater\""), "\"mapunder\"");
         },
         "Audio/sounds.json: no ambience of mapudenrwater"},
        {"a sound list with a value of the wrong type", "Audio/sounds.json",
         WithJson([](nlohmann::json& document) { document.at("clips").at(3) = 7; }),
         "Audio/sounds.json: JSON value at $.clips[3] is number"},
        {"a gun table that is empty", "Raw/guns.txt", [](const auto&) { return std::string(); },
         "Raw/guns.txt: no rows under the header"},
        {"a gun table without its damage", "Raw/guns.txt",
         [](const auto& text) { return std::regex_replace(text, std::regex("\tdmg\t"), "\tdamage\t"); },
         "Raw/guns.txt: line 3, column dmg: the header has no such column, and every row needs it"},
        {"a tuning table without its content version", "Raw/modificators-and.txt",
         [](const auto& text) {
             return std::regex_replace(text, std::regex("\nContentVersion\t"), "\nVersion\t");
         },
         "Raw/modificators-and.txt: "},
        {"a tuning table that is missing", "Raw/modificators-and.txt", nullptr,
         "Raw/modificators-and.txt: no such table"},
        {"a translation's size that is no number", "Raw/Translations - de.txt",
         [](const auto& text) {
             return std::regex_replace(text, std::regex("\nbutton_ok\tOK\t"), "\nbutton_ok\tOK\tbig");
         },
         "Raw/Translations - de.txt: line 3, column size_mod: \"big\" is not a decimal number"},
        // The read's own fault wins over a row's, wherever the two are.
        {"a translation with a size that is no number and a short last line", "Raw/Translations - de.txt",
         [](const auto& text) {
             return std::regex_replace(text, std::regex("\nbutton_ok\tOK\t"), "\nbutton_ok\tOK\tbig") + "\nx";
         },
         "Raw/Translations - de.txt: line 536, column 2: the line has 1 cell where the first line sets 3"},
        {"an age window without its day list", "ui/age-tag-window.json",
         WithJson([](nlohmann::json& document) { document.erase("day"); }),
         "the first scene \"Boot\" cannot be built: ui/age-tag-window.json: no \"day\""},
        {"a menu panel sliding with a misspelt clip", "ui/menu-panels.json",
         WithJson([](nlohmann::json& document) {
             document.at("panels").at(0).at("lowering").at(0) = "SlideInTo";
         }),
         "ui/menu-panels.json: No clip \"SlideInTo\""},
        {"kill camera settings with an unknown wrap mode", "sequences/KillCam.json",
         WithJson([](nlohmann::json& document) {
             document.at("firstPartCurve").at("curve")["preWrapMode"] = "Spin";
         }),
         "sequences/KillCam.json: "},
        {"a store catalogue that is missing", "store-catalogue.json", nullptr,
         "store-catalogue.json: is missing"},
        {"a store catalogue with a title of the wrong type", "store-catalogue.json",
         WithJson([](nlohmann::json& document) { document.at("products").at(0)["title"] = 5; }),
         "store-catalogue.json: does not read: [json.exception.type_error.302]"},
        {"games-service settings without a board", "games-services-settings.json",
         WithJson([](nlohmann::json& document) { document.at("leaderboardIds").erase("qteWon"); }),
         "games-services-settings.json: no leaderboard id of \"qteWon\""},
        {"camera shakes without a curve", "Effects/ShakeFPSCamera.json",
         WithJson([](nlohmann::json& document) { document.erase(document.begin()); }),
         "Effects/ShakeFPSCamera.json: no \""},
        {"games-service settings without their achievements", "games-services-settings.json",
         WithJson([](nlohmann::json& document) { document.erase("achievementIds"); }),
         "games-services-settings.json: no \"achievementIds\""},
        {"games-service settings whose board list is null", "games-services-settings.json",
         WithJson([](nlohmann::json& document) { document["leaderboardIds"] = nullptr; }),
         "games-services-settings.json: \"leaderboardIds\" is not an object"},
        {"games-service settings that are missing", "games-services-settings.json", nullptr,
         "games-services-settings.json: is missing"},
        {"a table of served documents without the advert rules' address", "web/answers.json",
         WithJson([](nlohmann::json& document) { document.erase(document.begin()); }),
         "web/answers.json: no copy of \"https://ads.corvanta.example/hunt/AdConfig.json\", which "
         "AdConfig.json names"},
        {"privacy settings naming an address the pack does not serve", "privacy-policy-settings.json",
         WithJson([](nlohmann::json& document) { document["url"] = "https://elsewhere.example/p.txt"; }),
         "web/answers.json: no copy of \"https://elsewhere.example/p.txt\", which "
         "privacy-policy-settings.json names"},
        {"parameters naming an age gate the pack does not serve", "project-plugin-params-config-and.json",
         WithJson([](nlohmann::json& document) {
             document.at("parameters")["ad_tag_url"] = "https://elsewhere.example/age.json";
         }),
         "web/answers.json: no copy of \"https://elsewhere.example/age.json\", which "
         "project-plugin-params-config-and.json names"},
        {"a table of served documents that is missing", "web/answers.json", nullptr,
         "web/answers.json: is missing"},
        {"rater rules with an event that does not read", "project-plugin-params-config-and.json",
         WithJson(
             [](nlohmann::json& document) { document.at("parameters")["apprater_analytics_later"] = "x"; }),
         "project-plugin-params-config-and.json: Analytics event without \"|\": x"},
        {"a menu layout with a button on no panel", "ui/menu-layout.json",
         WithJson([](nlohmann::json& document) { document.at("buttons").at(0)["panel"] = "nowhere"; }),
         "ui/menu-layout.json: No panel \"nowhere\" for button "},
    };
    const fs::path shipped = options.contentDir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path pack = folder.path() / c.name;
        engine::testing::LinkFolder(shipped, pack, c.file);
        // No change: the file is deleted.
        if (c.change)
            std::ofstream(pack / c.file, std::ios::binary)
                << c.change(app_testing::ReadFile(shipped / c.file));
        NewProcess();
        log.Clear();
        options.contentDir = pack;
        options.frames = 1;
        const std::string error = c.error;
        EXPECT_EQ(hunt::RunGame(options), error.empty() ? 0 : 2);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), error.empty() ? 0 : 1);
        if (!error.empty()) {
            EXPECT_TRUE(log.Contains("[hunt] --content " + pack.string() + ": " + error))
                << log.Entries().back().text;
            EXPECT_FALSE(log.Contains("[MainLoader] start-up")) << "stopped before the first scene";
        }
    }
}

// Root, as the tests run, writes through permission bits: the kernel's own
// folder takes no files from anyone, and a path below a file cannot be made.
TEST_F(StartTest, ADataFolderThatCannotTakeTheRecordIsRefusedAtStart) {
    const fs::path file = folder.path() / "file";
    std::ofstream(file) << "x";
    struct Case {
        fs::path data;
        const char* reason;
    };
    const Case cases[] = {{"/sys", "cannot be written: "}, {file / "data", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.string());
        NewProcess();
        log.Clear();
        options.dataDir = c.data;
        options.frames = 1;
        EXPECT_EQ(hunt::RunGame(options), 2);
        EXPECT_TRUE(log.Contains("[Application] Cannot use \"" + c.data.string() +
                                 "\" as the persistent data folder: " + c.reason));
        EXPECT_FALSE(log.Contains("[MainLoader] start-up"));
    }
}

// A second program on a data folder in use is refused with one line and exit
// 2 before it reads or writes the record: two runs would each report their
// saves while only the last writer's record stays. The lock goes with its
// holder, so the next start on the folder runs.
TEST_F(StartTest, ASecondProgramOnADataFolderInUseIsRefusedAndTheNextStartRuns) {
    options.frames = 1;
    ASSERT_EQ(hunt::RunGame(options), 0);  // a record on the folder
    const fs::path record = options.dataDir / engine::Prefs::kFileName;
    const std::string stored = app_testing::ReadFile(record);
    {
        std::string problem;
        const auto holder = hunt::DataFolderLock::Take(options.dataDir, problem);
        ASSERT_TRUE(holder.has_value()) << problem;

        // Another process, as a user starts it, and another run in this one.
        const fs::path second = folder.path() / "second.txt";
        const pid_t run =
            app_testing::StartProgram({"--data-dir", options.dataDir.string(), "--frames", "30"}, second);
        ASSERT_GT(run, 0);
        EXPECT_EQ(app_testing::WaitForProgram(run).exitCode, 2);
        const std::string text = app_testing::ReadFile(second);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find("--data-dir " + options.dataDir.string() + ": another program is using it"),
                  std::string::npos)
            << text;

        NewProcess();
        log.Clear();
        EXPECT_EQ(hunt::RunGame(options), 2);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_FALSE(log.Contains("[MainLoader] start-up"));
        EXPECT_EQ(app_testing::ReadFile(record), stored) << "the refused runs left the record alone";
    }
    NewProcess();
    EXPECT_EQ(hunt::RunGame(options), 0) << "the lock went with its holder";
}

// A script that cannot be played is refused before the game starts, with its
// name and, where one is to blame, the line: a folder read as an empty script,
// and a time away that takes the calendar past its last day failed the dates
// of the quit step with the run reported as a success. A device is read as a
// file is.
TEST_F(StartTest, AnInputScriptThatCannotBePlayedIsRefusedAtStart) {
    const fs::path away = folder.path() / "away.txt";
    std::ofstream(away) << "0.5 app pause\n1 app resume 1e300\n";
    struct Case {
        const char* name;
        fs::path script;
        int exitCode;
        std::string error;
    };
    const Case cases[] = {
        {"a folder", folder.path(), 2,
         "[hunt] " + folder.path().string() + ": the input script " + folder.path().string() +
             " is a folder"},
        {"a time away past the calendar", away, 2,
         "[hunt] " + away.string() +
             ": line 2: the time away takes the calendar past its last day, 9999-12-31"},
        {"a device", "/dev/null", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProcess();
        log.Clear();
        options.inputScript = c.script;
        options.frames = 1;
        EXPECT_EQ(hunt::RunGame(options), c.exitCode);
        if (c.exitCode != 0) {
            EXPECT_TRUE(log.Contains(c.error)) << (log.Entries().empty() ? "" : log.Entries().back().text);
            EXPECT_FALSE(log.Contains("[MainLoader] start-up"));
        }
    }
}

// The deployment hands the sheet-access key's password over in the
// environment; the pack holds none.
TEST_F(StartTest, TheSheetKeysPasswordComesFromTheEnvironment) {
    ASSERT_EQ(setenv(hunt::kSheetPasswordVariable, "plumcrater", 1), 0);
    options.frames = 1;
    EXPECT_EQ(hunt::RunGame(options), 0);
    unsetenv(hunt::kSheetPasswordVariable);
    EXPECT_EQ(Vexmo::GoogleDriveAccess::SheetAccessSettings::CertificatePassword(), "plumcrater");
    EXPECT_FALSE(log.Contains("plumcrater")) << "never logged";
}

// A bare run says first that it runs at the phone's pace until a signal, and
// a SIGTERM then runs the game's quit step. (Which frames wait is counted in
// frame_pacer_test; the processor time a paced run takes is paced_run_bench's.)
TEST(ProgramProcessTest, ABareRunSaysItIsPacedAndEndsOnSigterm) {
    engine::testing::TempFolder folder;
    const fs::path log = folder.path() / "log.txt";
    const pid_t run = app_testing::StartProgram({"--data-dir", (folder.path() / "data").string()}, log);
    ASSERT_GT(run, 0);
    // The start-up then waits for seconds (the saved state, the fonts, the
    // age window) with nothing to do.
    ASSERT_TRUE(app_testing::WaitForLogLine(log, "[MainLoader] start-up")) << app_testing::ReadFile(log);
    kill(run, SIGTERM);
    const app_testing::ProgramEnd end = app_testing::WaitForProgram(run);
    EXPECT_EQ(end.exitCode, 128 + SIGTERM);
    const std::string text = app_testing::ReadFile(log);
    EXPECT_EQ(text.find("[hunt] no --input and no limit: "), text.find('[')) << "the first line: " << text;
    EXPECT_NE(text.find("Ctrl-C"), std::string::npos);
    EXPECT_NE(text.find("[hunt] SIGTERM: the game quits"), std::string::npos) << text;
    EXPECT_NE(text.find("[hunt] end of run: "), std::string::npos) << text;
}

// Interrupted in the menu after the first mission: the quit step runs (the
// reminders are scheduled, the record is stored with the session's play
// time), the run sums itself up, and the program ends with 128 + SIGINT.
TEST(ProgramProcessTest, CtrlCRunsTheQuitStepAndEndsWith130) {
    engine::testing::TempFolder folder;
    const fs::path data = folder.path() / "data";
    const fs::path first = folder.path() / "first.txt";
    ASSERT_EQ(app_testing::WaitForProgram(
                  app_testing::StartProgram({"--data-dir", data.string(), "--seconds", "45", "--input",
                                             HUNT_SOURCE_DIR "/tests/app/first_mission.txt"},
                                            first))
                  .exitCode,
              0);
    const auto stored = [&data] {
        return nlohmann::json::parse(app_testing::ReadFile(data / engine::Prefs::kFileName));
    };
    const auto playTimeBefore = stored().at("TimeSpentInGamePrefs");

    // The second run without a limit: it goes on in the menu until the signal.
    // A minute of game time in, the back key opens the quit popup: its line
    // tells that the play-time clock has counted well beyond its last store,
    // however fast the machine runs the frames.
    const fs::path script = folder.path() / "quiet.txt";
    std::ofstream(script) << "60.00 key Escape down\n60.10 key Escape up\n";
    const fs::path log = folder.path() / "log.txt";
    const pid_t run =
        app_testing::StartProgram({"--data-dir", data.string(), "--input", script.string()}, log);
    ASSERT_GT(run, 0);
    ASSERT_TRUE(app_testing::WaitForLogLine(log, "[PopupHelper] popup ")) << app_testing::ReadFile(log);
    // Played out, the rest of the run waits for the wall clock instead of spinning.
    ASSERT_TRUE(
        app_testing::WaitForLogLine(log, "[hunt] the input script is played out and there is no limit: "))
        << app_testing::ReadFile(log);
    kill(run, SIGINT);
    EXPECT_EQ(app_testing::WaitForProgram(run).exitCode, 128 + SIGINT);

    const std::string text = app_testing::ReadFile(log);
    const size_t signal = text.find("[hunt] SIGINT: the game quits");
    ASSERT_NE(signal, std::string::npos) << text;
    EXPECT_NE(text.find("[Notification] reminder ", signal), std::string::npos)
        << "scheduled on quit: " << text;
    EXPECT_NE(text.find("[hunt] end of run: 645 gold, ", signal), std::string::npos) << text;
    EXPECT_NE(text.find("[hunt] end of run: stored in " + data.string(), signal), std::string::npos) << text;
    const auto after = stored();
    EXPECT_GT(after.at("TimeSpentInGamePrefs").at("value").get<double>(),
              playTimeBefore.at("value").get<double>())
        << "the session's play time is stored";
    const auto record = nlohmann::json::parse(after.at("FullSnapShot").at("value").get<std::string>());
    EXPECT_EQ(record.value("sessionCnt", 0), 2);

    // Every line of both runs starts with the game time.
    const std::regex stamped(R"(^\d+\.\d\d (error: |warning: )?\[)");
    for (const std::string& whole : {app_testing::ReadFile(first), text}) {
        std::istringstream lines(whole);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_TRUE(std::regex_search(line, stamped)) << line;
        }
    }
}

}  // namespace

namespace {

// The log of `make run`'s two runs names what happened: the tutorial's steps,
// the mission's mode, target and time, each shot's target, zone, distance and
// kill, the reward's rows, the day's item, the popups and the reminders, and
// the run ends with where the player stands.
TEST(ProgramProcessTest, TheLogOfTheShippedRunsTellsThePlayersStory) {
    engine::testing::TempFolder folder;
    const fs::path data = folder.path() / "data";
    std::string story;
    for (const auto& [script, seconds] :
         {std::pair{"first_mission.txt", "45"}, std::pair{"second_run.txt", "100"}}) {
        const fs::path log = folder.path() / (std::string(script) + ".log");
        const pid_t run =
            app_testing::StartProgram({"--data-dir", data.string(), "--seconds", seconds, "--input",
                                       HUNT_SOURCE_DIR "/tests/app/" + std::string(script)},
                                      log);
        ASSERT_EQ(app_testing::WaitForProgram(run).exitCode, 0) << app_testing::ReadFile(log);
        story += app_testing::ReadFile(log);
    }
    for (const char* line : {
             "[TutorialManager] step 31 -> 40 (TouchZoomKnob -> ZoomIn)",
             "[GameController] play begins: mission 0 on Map1Harbor: main contract, target 1 x enemy 16 "
             "\"Parasaurolophus\", 300 s to kill",
             "[Weapon] shot 1: the kill camera follows the bullet; hit enemy 16 \"Parasaurolophus\" in the "
             "body at ",
             "[ShakeFPSCamera] the kill camera's shake on ShakeFPSCamera(Clone)",
             "[Enemy] enemy 16 \"Parasaurolophus\" killed by a body shot",
             "[ShakeFPSCamera] the death shake on ShakeFPSCamera(Clone)",
             "[PostGameController] rewards credited: 145 gold, 0 diamonds, 10 experience (objective 100, "
             "time and "
             "accuracy bonus 45)",
             "[Notification] reminder 8 scheduled for 2026-01-08 18:00: \"Extra cash is waiting\"",
             "[DailyItemController] day 1 claimed: 2 diamonds and 1 of reward 5 (Stun Grenade)",
             "[PopupHelper] popup layout 0: \"Do you want to buy Ranger?\"",
             "[PopupHelper] popup \"GenericPopup(Clone)\" opens",
             "[PopupHelper] popup \"GenericPopup(Clone)\" closes",
             "[Weapon] shot 2; hit enemy 16 \"Parasaurolophus\" in the body at ",
             "[PostGameController] rewards credited: 87 gold, 0 diamonds, 12 experience (objective 60, "
             "time and accuracy bonus 27)",
             "[hunt] end of run: 732 gold, 22 diamonds, 8 energy, 22 experience, rank 1",
             "[hunt] end of run: gun 16 \"Ranger\" (level 1) equipped; latest mission unlocked 2; tutorial "
             "at "
             "step 150 ChooseFreelance1Mode",
             "[hunt] end of run: not in a mission, in \"MenuNEW\"",
         }) {
        EXPECT_NE(story.find(line), std::string::npos) << line;
    }
    EXPECT_NE(story.find("[hunt] end of run: stored in " + (data / engine::Prefs::kFileName).string()),
              std::string::npos);
}

}  // namespace
