// An online session of the program on an Android phone, played from the
// shipped script on the data folder the first mission left: the silent
// sign-in, the shop's free-diamonds video watched and paid once, a trip to
// the background that schedules the features' reminders and a return that
// clears them, a mission launched from the Map page and won, its totals on
// the leaderboards, and the results page's way back to the menu, where the
// rating prompt and the in-game interstitial come as the configuration
// says: with the shipped one (three sessions and two games for the rater,
// two games before the first interstitial) neither does in this session;
// with targets this session reaches, both do, and the prompt's answer is
// stored. The log tells each of these moments in a line of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/lib/game_program.h"
#include "app/lib/program_options.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/games_services.h"
#include "engine/sdk/sdk.h"
#include "game/core/static_reset.h"
#include "game/data/text_file.h"
#include "tests/app/program_run_test.h"
#include "tests/engine/app/temp_folder.h"

namespace online_session_testing {

namespace fs = std::filesystem;

using engine::JavaCall;
using engine::JavaCallKind;

// The rating prompt's high answer, right of its three buttons, and the
// results page's Continue again once the prompt is gone.
constexpr const char* kRaterAnswer =
    "105.00 touch 4 down 1008 503\n105.10 touch 4 up 1008 503\n"
    "108.00 touch 4 down 1230 81\n108.10 touch 4 up 1230 81\n";
constexpr int kDayOneDiamonds = 2;      // the calendar's first day
constexpr int kFreeDiamondsVideo = 10;  // "SliderDiamonds"
constexpr const char* kGoldGainedBoard = "CgkIplaceholder_08";

// The reminder ids scheduled between two clearings of every reminder, in order.
std::vector<std::vector<int>> ReminderTrips(const std::vector<JavaCall>& calls) {
    std::vector<std::vector<int>> trips(1);
    for (const JavaCall& call : calls) {
        if (call.kind == JavaCallKind::CallStatic && call.member == "_clearAll") {
            trips.emplace_back();
        } else if (call.kind == JavaCallKind::Set && call.member == "id" &&
                   call.className == "com.corvanta.notifications.NotifData") {
            trips.back().push_back(std::get<int>(call.arguments[0]));
        }
    }
    return trips;
}

int LinesOf(const engine::LogCapture& log, std::string_view text) {
    const std::vector<engine::LogEntry> entries = log.Entries();
    return static_cast<int>(
        std::ranges::count_if(entries, [text](const engine::LogEntry& entry) { return entry.text == text; }));
}

// The place of the first line that starts with `text`; the log's length if none does.
size_t LineAt(const engine::LogCapture& log, std::string_view text) {
    const std::vector<engine::LogEntry> entries = log.Entries();
    const auto found = std::ranges::find_if(
        entries, [text](const engine::LogEntry& entry) { return entry.text.starts_with(text); });
    return static_cast<size_t>(found - entries.begin());
}

nlohmann::json Record() {
    return nlohmann::json::parse(engine::Prefs::GetString("FullSnapShot"));
}

class OnlineSessionTest : public ProgramRunTest {
protected:
    OnlineSessionTest() { engine::WallClock::SetLocalOffsetMinutes(0); }
    ~OnlineSessionTest() override { engine::WallClock::UseSystemLocalOffset(); }

    // The first mission played and won offline by a new player, on a data folder of its own.
    void PrepareData() {
        hunt::ProgramOptions first;
        first.dataDir = folder.path() / "prepared";
        first.contentDir = HUNT_SOURCE_DIR "/content";
        first.inputScript = HUNT_SOURCE_DIR "/tests/app/first_mission.txt";
        first.seconds = 45;
        ASSERT_EQ(hunt::RunGame(first), 0);
        preparedDiamonds = Record().value("diamonds", -1);
        NewProcess();
    }

    // The shipped content with the rater's and the in-game interstitial's
    // targets at what this session reaches: one session counted before it,
    // one mission, one gameplay.
    fs::path ContentWithReachedTargets() const {
        const fs::path content = folder.path() / "content";
        fs::copy(HUNT_SOURCE_DIR "/content", content, fs::copy_options::recursive);
        const fs::path parameters = content / "project-plugin-params-config-and.json";
        nlohmann::json file = nlohmann::json::parse(ReadTextFile(parameters));
        file["parameters"]["apprater_cond_gamesession"] = "1";
        file["parameters"]["apprater_cond_game_counter"] = "1";
        std::ofstream(parameters, std::ios::trunc) << file.dump(2);
        // The built-in configuration and the copy the program serves for its remote address.
        for (const fs::path& adverts : {content / "AdConfig.json", content / "web" / "ad-config.json"}) {
            nlohmann::json config = nlohmann::json::parse(ReadTextFile(adverts));
            for (nlohmann::json& counter : config["countryGroups"][0]["defaultConfig"]["counters"])
                counter["firstCounter"] = 1;
            std::ofstream(adverts, std::ios::trunc) << config.dump(2);
        }
        return content;
    }

    int preparedDiamonds = -1;
};

TEST_F(OnlineSessionTest, TheSessionSignsInPaysTheVideoOnceAndBringsThePromptAndTheInterstitialAsConfigured) {
    struct Case {
        const char* name;
        bool reachedTargets;  // else the shipped content
    };
    const Case cases[] = {{"the shipped configuration", false}, {"targets this session reaches", true}};
    PrepareData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hunt::ProgramOptions options;
        options.dataDir = folder.path() / (c.reachedTargets ? "data-reached" : "data-shipped");
        fs::copy(folder.path() / "prepared", options.dataDir, fs::copy_options::recursive);
        options.contentDir =
            c.reachedTargets ? ContentWithReachedTargets() : fs::path(HUNT_SOURCE_DIR "/content");
        options.inputScript = HUNT_SOURCE_DIR "/tests/app/online_session.txt";
        options.seconds = 112;
        if (c.reachedTargets) {
            const fs::path script = folder.path() / "online_session_and_rating.txt";
            std::ofstream(script) << ReadTextFile(options.inputScript) << "\n" << kRaterAnswer;
            options.inputScript = script;
        }
        options.online = true;
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::AndroidBridge::ResetForTesting();
        log.Clear();
        ASSERT_EQ(hunt::RunGame(options), 0);

        for (const char* chapter :
             {"[MainLoader] signing in", "[MainLoader] signed in", "[MainLoader] adverts ready: AdMob",
              "[Purchaser] the store is open", "[MainLoader] loading \"MenuNEW\"",
              "[Login] the sign-in prompt opens in session 1", "[Login] the player chose not to sign in",
              "[GameController] play begins: mission 1 on Map1Harbor", "[GameController] the mission is won",
              "[PostGameController] rewards credited", "[LoadNextMap] loading \"MenuNEW\""}) {
            EXPECT_TRUE(log.Contains(chapter)) << chapter;
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

        // Signed in silently, so the mission's totals reach the leaderboards.
        const std::vector<std::string> calls = engine::GamesServices::Calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), "Authenticate silent");
        EXPECT_EQ(std::ranges::count(calls, "Authenticate interactive"), 0);
        const nlohmann::json record = Record();
        std::vector<std::int64_t> goldGained;
        for (const engine::ScoreRecord& score : engine::GamesServices::Scores())
            if (score.leaderboardId == kGoldGainedBoard) goldGained.push_back(score.score);
        ASSERT_FALSE(goldGained.empty());
        EXPECT_EQ(goldGained.back(), record.value("totalGoldGained", -1))
            << "the last submission is the total with the mission's gold";
        EXPECT_GT(goldGained.size(), 1U) << "the start's total, then the mission's";

        // The video paid its diamonds once.
        EXPECT_EQ(LinesOf(log, "[AdManager] a rewarded video is shown"), 1);
        EXPECT_EQ(LinesOf(log, "[AdManager] the rewarded video's reward is paid"), 1);
        EXPECT_EQ(record.value("diamonds", -1), preparedDiamonds + kDayOneDiamonds + kFreeDiamondsVideo);

        // Start-up clears every reminder, the trip away schedules them and
        // the return clears them; the quit at the end schedules them again.
        const std::vector<std::vector<int>> trips = ReminderTrips(engine::AndroidBridge::Calls());
        ASSERT_EQ(trips.size(), 3U);
        EXPECT_TRUE(trips[0].empty());
        std::vector<int> away = trips[1];
        std::ranges::sort(away);
        // The daily hunts of the next two days, extra cash in one and two
        // weeks, tomorrow's calendar day (today's is claimed), the daily
        // hunt waiting, the energy refilled: each once.
        EXPECT_EQ(away, (std::vector<int>{5, 6, 8, 9, 11, 13, 18}));
        EXPECT_EQ(trips[2].size(), trips[1].size());
        EXPECT_EQ(LinesOf(log, "[Notification] every reminder cleared"), 2)
            << "at the start and on the return";
        const std::vector<engine::LogEntry> entries = log.Entries();
        EXPECT_EQ(std::ranges::count_if(entries,
                                        [](const engine::LogEntry& entry) {
                                            return entry.text.starts_with("[Notification] reminder ");
                                        }),
                  static_cast<std::ptrdiff_t>(trips[1].size() + trips[2].size()))
            << "one line a reminder";

        // The mission from the menu counted one gameplay; the interstitial
        // shows on the way back once the counter reaches its target, and
        // its show starts the count again.
        const nlohmann::json counters = nlohmann::json::parse(engine::Prefs::GetString("AdM_Counters"));
        EXPECT_EQ(counters["counters"]["gameplay"]["value"], c.reachedTargets ? 0 : 1);
        EXPECT_EQ(LinesOf(log, "[AdManager] the in-game interstitial is shown"), c.reachedTargets ? 1 : 0);

        // The results page asks the rater; the prompt opens only with its targets reached.
        EXPECT_TRUE(log.Contains(std::string("[AppRater] trigger \"show_apprater_1\": ") +
                                 (c.reachedTargets ? "Ok" : "ConditionsNotSatisfied")));
        EXPECT_EQ(log.Contains("[StandardRater] the rating popup opens"), c.reachedTargets);
        if (c.reachedTargets) {
            const size_t prompt = LineAt(log, "[StandardRater] the rating popup opens");
            EXPECT_LT(LineAt(log, "[PostGameController] rewards credited"), prompt) << "on the results page";
            EXPECT_LT(prompt, LineAt(log, "[AdManager] the in-game interstitial is shown"));
            EXPECT_LT(LineAt(log, "[AdManager] the in-game interstitial is shown"),
                      LineAt(log, "[LoadNextMap] loading \"MenuNEW\""))
                << "the interstitial covers the way back to the menu";
        }
        EXPECT_EQ(engine::Prefs::GetInt("Rater", 0), c.reachedTargets ? 1 : 0) << "the high answer is kept";
        NewProcess();
    }
}

}  // namespace online_session_testing
