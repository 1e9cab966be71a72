// A new player's first start of the program on a phone without a network,
// from the shipped script: the age window opens once and the answer is
// stored with the advert content filter it gives; the adverts start on their
// real back end, every load fails and the start-up goes on without waiting
// out any bound; sign-in is not tried; the tutorial mission is won; quitting
// schedules the extra-cash reminders on the notifications plugin. The log
// tells each of these once, in that order. The next start keeps the age.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/lib/game_program.h"
#include "app/lib/program_options.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/mobile_ads.h"
#include "game/ads/ad_helper.h"
#include "game/ads/ad_manager.h"
#include "game/ads/age_tag_manager.h"
#include "game/core/static_reset.h"
#include "tests/app/program_run_test.h"
#include "tests/engine/app/temp_folder.h"

namespace {

using engine::AndroidBridge;
using engine::JavaCall;
using engine::JavaCallKind;

constexpr const char* kReminderData = "com.corvanta.notifications.NotifData";

// The reminder ids scheduled after the last clearing of every reminder, with their titles.
std::map<int, std::string> RemindersAfterLastClearing(const std::vector<JavaCall>& calls) {
    std::map<int, std::string> reminders;
    int id = -1;
    for (const JavaCall& call : calls) {
        if (call.kind == JavaCallKind::CallStatic && call.member == "_clearAll") {
            reminders.clear();
        } else if (call.kind == JavaCallKind::Set && call.className == kReminderData) {
            if (call.member == "id") {
                id = std::get<int>(call.arguments[0]);
                EXPECT_FALSE(reminders.contains(id)) << "reminder " << id << " scheduled twice";
                reminders[id];
            } else if (call.member == "title") {
                reminders[id] = std::get<std::string>(call.arguments[0]);
            }
        }
    }
    return reminders;
}

// What the advert manager heard of its loads.
struct Loads {
    static inline int received = 0;
    static inline int failed = 0;
    static void Received() { ++received; }
    static void Failed() { ++failed; }
    static void Listen() {
        received = failed = 0;
        for (auto* event : {&AdManager::InterstitialReceivedEvent, &AdManager::RewardedVideoReceivedEvent})
            event->Add(&Loads::Received);
        for (auto* event :
             {&AdManager::InterstitialReceiveFailedEvent, &AdManager::RewardedVideoReceiveFailedEvent})
            event->Add(&Loads::Failed);
    }
};

// Where the first line holding `fragment` stands in the log, and how many lines hold it.
struct Found {
    std::size_t first = 0;
    int count = 0;
};

Found Find(const std::vector<engine::LogEntry>& entries, std::string_view fragment) {
    Found found;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text.find(fragment) == std::string::npos) continue;
        if (found.count++ == 0) found.first = i;
    }
    return found;
}

class OfflineStartTest : public ProgramRunTest {
protected:
    OfflineStartTest() { engine::Application::SetPlatform(engine::RuntimePlatform::Android); }
};

TEST_F(OfflineStartTest, ANewPlayersFirstStartWithoutANetworkTellsItsStoryOnceAndTheNextKeepsTheAge) {
    options.inputScript = HUNT_SOURCE_DIR "/tests/app/first_mission.txt";
    options.seconds = 45;
    Loads::Listen();
    ASSERT_EQ(hunt::RunGame(options), 0);
    engine::MobileAds::FlushCallbacks();

    // The story, each chapter once and in this order.
    const std::vector<engine::LogEntry> entries = log.Entries();
    const char* const story[] = {
        "[MainLoader] sign-in not tried: no network",
        "[MainLoader] asking for the player's age",
        // 1 January 2012 on the script's 1 January 2026; older than the
        // rating's age, so the rating's filter.
        "[MainLoader] the age window closed: age 14 stored, advert content filter G",
        "[MainLoader] loading \"Map1Harbor\" for the tutorial",
        "[MainLoader] adverts ready: AdMob",
        "[MainLoader] start-up over; the tutorial mission runs",
        "[GameController] the mission is won",
        "[Notification] reminder 8 scheduled for 2026-01-08 18:00",
        "[Notification] reminder 9 scheduled for 2026-01-15 18:00",
    };
    std::size_t previous = 0;
    for (const char* chapter : story) {
        SCOPED_TRACE(chapter);
        const Found found = Find(entries, chapter);
        ASSERT_EQ(found.count, 1);
        EXPECT_GE(found.first, previous) << "out of order";
        previous = found.first;
    }
    EXPECT_EQ(Find(entries, "signing in").count, 0);
    EXPECT_EQ(Find(entries, "did not answer").count, 0) << "no wait of the start-up ran out";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    // The answer is stored with its filter, and the advert requests carry both.
    EXPECT_EQ(engine::Prefs::GetInt(std::string(AgeTagManager::kUserAgeKey), -1), 14);
    EXPECT_EQ(engine::Prefs::GetString(std::string(AdHelper::kAdContentFilteringKey)), "G");
    ASSERT_TRUE(engine::MobileAds::IsInitialized());
    int loads = 0;
    for (const engine::AdCall& call : engine::MobileAds::Calls()) {
        EXPECT_NE(call.operation, "Show") << "nothing loaded, so nothing is shown";
        if (call.operation != "LoadAd") continue;
        ++loads;
        ASSERT_TRUE(call.request.has_value());
        EXPECT_EQ(call.request->Extra("max_ad_content_rating"), "G");
        // Older than the built-in gate's limit of 13: tagged as not child-directed.
        EXPECT_EQ(call.request->TagForChildDirectedTreatment(), false);
        EXPECT_EQ(call.request->Extra("tag_for_under_age_of_consent"), std::nullopt);
    }
    EXPECT_GT(loads, 0) << "the adverts asked for their first videos";
    EXPECT_EQ(Loads::received, 0);
    EXPECT_GT(Loads::failed, 0) << "the back end's failures reached the manager";

    // Quitting after the win: the daily hunts' next two days and the extra cash.
    const std::map<int, std::string> reminders = RemindersAfterLastClearing(AndroidBridge::Calls());
    std::vector<int> ids;
    for (const auto& [id, title] : reminders) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{5, 6, 8, 9}));
    ASSERT_TRUE(reminders.contains(8));
    EXPECT_EQ(reminders.at(8), "Extra cash is waiting");
    EXPECT_EQ(reminders.at(9), "Extra cash is waiting");

    // A new process on the same data: the age is known, the window stays shut.
    engine::Prefs::ResetForTesting();
    engine::Application::ResetForTesting();
    engine::MobileAds::ResetForTesting();
    AndroidBridge::ResetForTesting();
    ResetGameStatics();
    log.Clear();
    // An empty script keeps the replay's clock and network.
    const std::filesystem::path quiet = folder.path() / "quiet.txt";
    std::ofstream(quiet) << "";
    options.inputScript = quiet;
    options.seconds = 25;
    ASSERT_EQ(hunt::RunGame(options), 0);
    EXPECT_FALSE(log.Contains("asking for the player's age"));
    EXPECT_FALSE(log.Contains("the age window closed"));
    EXPECT_TRUE(log.Contains("[MainLoader] loading \"MenuNEW\""));
    EXPECT_TRUE(log.Contains("[MainLoader] adverts ready: AdMob"));
    EXPECT_EQ(engine::Prefs::GetInt(std::string(AgeTagManager::kUserAgeKey), -1), 14);
    engine::MobileAds::FlushCallbacks();
    loads = 0;
    for (const engine::AdCall& call : engine::MobileAds::Calls()) {
        if (call.operation != "LoadAd") continue;
        ++loads;
        ASSERT_TRUE(call.request.has_value());
        EXPECT_EQ(call.request->Extra("max_ad_content_rating"), "G") << "the stored age's filter";
    }
    EXPECT_GT(loads, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
