// The rating prompt in a played run: a new player wins the first mission from
// its input script on a phone with a network and taps Continue on the results
// page. With the rater's targets at what the run has counted the prompt opens
// there and holds the way back to the menu; with the shipped targets (three
// sessions, two games) it stays shut and the menu loads.
//
// A new player's stored settings and record are wiped after the start-up has
// counted the run, so the session counter the rater reads in that first run
// is 0, and the first mission is the run's one game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/lib/game_program.h"
#include "app/lib/program_options.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/web/web_answers.h"
#include "game/core/static_reset.h"
#include "game/data/text_file.h"
#include "tests/app/program_run_test.h"
#include "tests/engine/app/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The results page's Continue button, in pixels of the 1920 x 1080 screen.
constexpr const char* kContinueTap = "40.00 touch 4 down 1230 81\n40.10 touch 4 up 1230 81\n";

class RaterRunTest : public ProgramRunTest {
protected:
    RaterRunTest() {
        // In use, so that no request of the online run leaves the process.
        engine::WebAnswers::Answer("https://rater.invalid/", engine::WebAnswer::Never());
        const fs::path script = folder.path() / "first_mission_and_continue.txt";
        std::ofstream(script) << ReadTextFile(HUNT_SOURCE_DIR "/tests/app/first_mission.txt") << "\n"
                              << kContinueTap;
        options.inputScript = script;
        options.online = true;
        options.seconds = 48;
    }
    // The shipped content with the rater's session and game targets replaced.
    fs::path ContentWithTargets(const std::string& sessions, const std::string& games) const {
        const fs::path content = folder.path() / "content";
        fs::remove_all(content);
        fs::copy(HUNT_SOURCE_DIR "/content", content, fs::copy_options::recursive);
        const fs::path parameters = content / "project-plugin-params-config-and.json";
        nlohmann::json file = nlohmann::json::parse(ReadTextFile(parameters));
        file["parameters"]["apprater_cond_gamesession"] = sessions;
        file["parameters"]["apprater_cond_game_counter"] = games;
        std::ofstream(parameters, std::ios::trunc) << file.dump(2);
        return content;
    }
};

TEST_F(RaterRunTest, ThePromptOpensOnTheResultsPageOnceTheConfiguredSessionsAndGamesAreReached) {
    struct Case {
        const char* name;
        const char* sessions;  // none: the shipped targets
        const char* games;
        bool opens;
    };
    const Case cases[] = {{"the targets this run reaches", "0", "1", true},
                          {"the shipped targets", nullptr, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.dataDir = folder.path() / (std::string("data-") + (c.opens ? "opens" : "shut"));
        options.contentDir = c.sessions != nullptr ? ContentWithTargets(c.sessions, c.games)
                                                   : fs::path(HUNT_SOURCE_DIR "/content");
        log.Clear();
        ResetGameStatics();  // a new process
        ASSERT_EQ(hunt::RunGame(options), 0);
        ASSERT_TRUE(log.Contains("[MainLoader] new player: the stored settings are wiped"));
        ASSERT_TRUE(log.Contains("[GameController] the mission is won"));
        EXPECT_EQ(log.Contains("[StandardRater] the rating popup opens"), c.opens);
        EXPECT_FALSE(log.Contains("did not open the rating popup"));
        EXPECT_EQ(log.Contains("[LoadNextMap] loading \"MenuNEW\""), !c.opens)
            << "the open prompt holds the way back to the menu";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        engine::Prefs::ResetForTesting();
        engine::Application::ResetForTesting();
    }
}

}  // namespace
