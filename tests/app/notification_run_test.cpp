// A menu run of the program on an Android device: the trip to the background
// that the input script plays schedules each feature's reminder once on the
// game's channel with its translated texts, and the return clears them all.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/lib/game_program.h"
#include "app/lib/program_options.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "engine/sdk/android_bridge.h"
#include "game/core/static_reset.h"
#include "tests/app/program_run_test.h"
#include "tests/engine/app/temp_folder.h"

namespace {

using engine::AndroidBridge;
using engine::JavaCall;
using engine::JavaCallKind;

constexpr const char* kNotificationData = "com.corvanta.notifications.NotifData";

// The ids and titles scheduled between two clearings of every reminder.
struct Trip {
    std::vector<int> ids;
    std::map<int, std::string> titles;
    bool endsCleared = false;
};

std::vector<Trip> TripsOf(const std::vector<JavaCall>& calls) {
    std::vector<Trip> trips(1);
    int id = -1;
    for (const JavaCall& call : calls) {
        if (call.kind == JavaCallKind::CallStatic && call.member == "_clearAll") {
            trips.back().endsCleared = true;
            trips.emplace_back();
        } else if (call.kind == JavaCallKind::Set && call.className == kNotificationData) {
            if (call.member == "id") {
                id = std::get<int>(call.arguments[0]);
                trips.back().ids.push_back(id);
            } else if (call.member == "title") {
                trips.back().titles[id] = std::get<std::string>(call.arguments[0]);
            }
        }
    }
    return trips;
}

class NotificationRunTest : public ProgramRunTest {
protected:
    NotificationRunTest() { engine::WallClock::SetLocalOffsetMinutes(0); }
    ~NotificationRunTest() override { engine::WallClock::UseSystemLocalOffset(); }
};

TEST_F(NotificationRunTest, ATripToTheBackgroundFromTheMenuSchedulesEachReminderOnceAndTheReturnClearsThem) {
    // The first mission won, so the next start opens the menu.
    options.inputScript = HUNT_SOURCE_DIR "/tests/app/first_mission.txt";
    options.seconds = 45;
    ASSERT_EQ(hunt::RunGame(options), 0);
    engine::Prefs::ResetForTesting();
    engine::Application::ResetForTesting();
    ResetGameStatics();
    log.Clear();

    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    AndroidBridge::ResetForTesting();
    const auto script = folder.path() / "away.txt";
    // The tutorial path kept the stored age: the window stays shut.
    std::ofstream(script) << "20 app pause\n21 app resume 600\n";
    options.inputScript = script;
    options.seconds = 23;
    ASSERT_EQ(hunt::RunGame(options), 0);
    ASSERT_TRUE(log.Contains("[MainLoader] loading \"MenuNEW\""));

    const std::vector<Trip> trips = TripsOf(AndroidBridge::Calls());
    // Start-up clears, the trip away schedules and the return clears; quitting schedules again.
    ASSERT_EQ(trips.size(), 3u);
    EXPECT_TRUE(trips[0].ids.empty()) << "nothing before the start-up's clearing";
    const Trip& away = trips[1];
    EXPECT_TRUE(away.endsCleared);
    std::vector<int> sorted = away.ids;
    std::ranges::sort(sorted);
    // The daily hunts' next two days, extra cash in one and two weeks, and the
    // energy the mission spent; it is past 07:00, so no new hunt today.
    EXPECT_EQ(sorted, (std::vector<int>{5, 6, 8, 9, 18})) << "each id once";
    EXPECT_EQ(away.titles.at(5), "A new daily hunt");
    EXPECT_EQ(away.titles.at(8), "Extra cash is waiting");
    EXPECT_EQ(away.titles.at(18), "Your energy is full");
    EXPECT_EQ(trips[2].ids.size(), away.ids.size()) << "the quit at the end of the run";
}

}  // namespace
