// The advert counters at work: triggers, shows and rewarded videos applied to
// the active sub-configuration's counters, the session count, the stored text
// on disk, custom storage and the per-frame session clock.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/core/time.h"
#include "game/ads/ad_config_handler.h"
#include "game/ads/logger.h"
#include "tests/ads/ad_config_handler_test_support.h"
#include "tests/engine/app/temp_folder.h"

namespace {

// Builds one member of the stored text, for example
// "games":{"name":"games","value":3,"sessionOnly":false}. The tests compare whole strings, so the
// field order and the lack of spaces must stay the same as in AdCounterStatus::ToJson. The name is
// put in unescaped, so it must hold no quotes or backslashes.
std::string Counter(const std::string& name, int value, bool sessionOnly) {
    return "\"" + name + R"(":{"name":")" + name + R"(","value":)" + std::to_string(value) +
           R"(,"sessionOnly":)" + (sessionOnly ? "true" : "false") + "}";
}
// Joins the members with commas, none before the first, and wraps them. The order passed in
// matters, because the stored text follows the order in which the counters were made.
std::string Counters(const std::vector<std::string>& members) {
    std::string text = R"({"counters":{)";
    for (size_t i = 0; i < members.size(); ++i) text += (i == 0 ? "" : ",") + members[i];
    return text + "}}";
}

// A candidate for three games played, so a change of counts shows as a new
// selection; the default for the rest.
const std::string kCounting = R"({"countryGroups":[{"subconfigs":[
    {"requiredCounters":[{"counterName":"games","value":3}],"entryEnabled":true,"counters":[
        {"name":"games","triggers":["counter_gameplay"]}]}],
  "defaultConfig":{"showTriggers":["trigger_ingame"],"counters":[
    {"name":"games","triggers":["counter_gameplay"],"resetOnShow":true},
    {"name":"missions","triggers":["counter_menu","counter_gameplay"],"resetOnEntryShow":true},
    {"name":"off","enabled":false,"triggers":["counter_gameplay"],"resetOnShow":true},
    {"name":"run","sessionOnly":true,"triggers":["counter_run"],"decrementedByRewardedVideo":true}]}}]})";

class AdCountersTest : public ads_testing::AdConfigHandlerTest {
protected:
    // The data path has to be set before Load, so that the settings are read from and written to
    // this test's own folder. The folder is a member and is therefore complete before this body
    // runs.
    AdCountersTest() {
        (void)engine::Application::SetPersistentDataPath(data.path().string());
        engine::Prefs::Load();
    }
    // What the settings file holds, read back from disk.
    static std::string CountersOnDisk() {
        // The settings in memory are dropped before the file is read again; otherwise a value that
        // was set but never saved would pass for one on disk.
        engine::Prefs::ResetForTesting();
        engine::Prefs::Load();
        return StoredCounters();
    }
    static int Value(const AdConfigHandler& handler, const char* name) {
        return handler.GetCounterValue(name);
    }

    // Being a member of the derived fixture, the folder is built after the base fixture and
    // destroyed before it.
    engine::testing::TempFolder data;
};

TEST_F(AdCountersTest, AFreshInstallationCountsOneSessionThenTwoAndKeepsThePlayTime) {
    AdConfigHandler& first = Started(R"({"countryGroups":[{}]})");
    EXPECT_EQ(Value(first, "session"), 1);
    EXPECT_EQ(CountersOnDisk(), Counters({Counter("session", 1, false)}));
    // The play-time clock stands still until this flag is set, so the text checked above holds the
    // session counter alone.
    first.firstSceneLoaded = true;
    // Eight frames of 0.25 s are 2 s: one count on the first frame and two more after it, so
    // session_time reaches 3 in memory.
    engine.RunFrames(8, 0.25F);  // at once, then after each second
    Quit(first);

    // The second handler stands for the next start of the game: it loads the stored session count
    // of 1 and raises it to 2.
    AdConfigHandler& second = Started(R"({"countryGroups":[{}]})");
    EXPECT_EQ(Value(second, "session"), 2);
    // The play time reaches the disk with the periodic save: the first frame's
    // second only, the two after it were never saved.
    EXPECT_EQ(CountersOnDisk(), Counters({Counter("session", 2, false), Counter("session_time", 1, false)}));
    // Started has already counted this run, so a further call must change nothing.
    second.IncrementSessionCounter();
    EXPECT_EQ(Value(second, "session"), 2) << "once a run";
}

TEST_F(AdCountersTest, ATriggerCountsEveryEnabledCounterListingItThenStoresAndSelects) {
    AdConfigHandler& handler = Started(kCounting);
    // -1 stands for the default configuration; a value from 0 up is the index of a candidate in
    // the subconfigs list.
    ASSERT_EQ(Active(handler), -1);
    const int saves = engine::Prefs::SaveCount();
    // One step of 3 meets the candidate's requirement of three games at once. The counters are
    // raised first and the selection follows, so the change to index 0 already sees the new count.
    // Two counters change, yet the call saves only once.
    handler.IncrementCountersForTrigger("counter_gameplay", 3);
    EXPECT_EQ(Value(handler, "games"), 3);
    EXPECT_EQ(Value(handler, "missions"), 3);
    EXPECT_FALSE(handler.CounterStatus().CounterExists("off")) << "a disabled counter is not counted";
    EXPECT_EQ(engine::Prefs::SaveCount(), saves + 1);
    EXPECT_EQ(Active(handler), 0) << "selected again";
    // The configured counters come before session because the start makes them before it counts
    // the session. The session-only run is written to disk too, while the disabled off has no
    // entry at all.
    EXPECT_EQ(CountersOnDisk(), Counters({Counter("games", 3, false), Counter("missions", 3, false),
                                          Counter("run", 0, true), Counter("session", 1, false)}));
}

TEST_F(AdCountersTest, ATriggerNoEnabledCounterListsChangesStoresAndSelectsNothing) {
    AdConfigHandler& handler = Started(kCounting);
    const std::string before = handler.CounterStatus().ToJson();
    const int saves = engine::Prefs::SaveCount();
    struct Case {
        const char* trigger;
        bool selects;
    };
    // Triggers match by exact text, so a capital C finds nothing. The last row separates two
    // effects: a changed session-only counter is enough for a new selection, but not for a save.
    // It must stay last, as the checks after the loop expect exactly one count of run.
    for (const Case& c :
         {Case{"counter_nothing", false}, Case{"Counter_gameplay", false}, Case{"counter_run", true}}) {
        SCOPED_TRACE(c.trigger);
        const Logger::Capture capture;
        handler.IncrementCountersForTrigger(c.trigger, 1);
        EXPECT_EQ(capture.Count("Subconfig refresh finished"), c.selects ? 1 : 0);
        EXPECT_EQ(engine::Prefs::SaveCount(), saves) << "only a session-only counter, if any, was counted";
    }
    EXPECT_EQ(Value(handler, "run"), 1);
    EXPECT_EQ(Value(handler, "games"), 0);
    EXPECT_NE(handler.CounterStatus().ToJson(), before);
}

TEST_F(AdCountersTest, ShowsResetTheirCountersAndRewardedVideosCountDown) {
    AdConfigHandler& handler = Started(kCounting);
    // The menu trigger gives missions 2 and the gameplay trigger adds 1 to both missions and
    // games. Games stays at 1, below the candidate's 3, so the default configuration with its
    // reset and video flags remains active.
    handler.IncrementCountersForTrigger("counter_menu", 2);
    handler.IncrementCountersForTrigger("counter_run", 1);
    handler.IncrementCountersForTrigger("counter_gameplay", 1);
    // There is no floor at zero: run goes 1, 0, -1.
    handler.DecrementCountersOnVideoShow();
    handler.DecrementCountersOnVideoShow();
    EXPECT_EQ(Value(handler, "run"), -1) << "two videos in a row take 1 to -1";

    // An in-game show resets the counters marked resetOnShow, here games and off. The enabled flag
    // is not looked at for a reset, unlike for a trigger, which is why off exists afterwards.
    handler.ResetCountersOnIngameShow();
    EXPECT_EQ(Value(handler, "games"), 0);
    EXPECT_EQ(Value(handler, "missions"), 3) << "not reset by an in-game show";
    // Find returns null for a missing counter, so the assertion must come before the pointer is
    // used.
    const AdCounterStatus::AdCounter* off = handler.CounterStatus().Find("off");
    ASSERT_NE(off, nullptr) << "a reset makes the disabled counter";
    EXPECT_EQ(off->value, 0);
    EXPECT_FALSE(off->sessionOnly);

    handler.ResetCountersOnEntryShow();
    EXPECT_EQ(Value(handler, "missions"), 0);
    EXPECT_NE(CountersOnDisk().find(Counter("missions", 0, false)), std::string::npos);
}

TEST_F(AdCountersTest, WithoutAnActiveSubConfigNothingChanges) {
    AdConfigHandler& handler = Started(R"({"countryGroups":[{"countries":["de-DE"]}]})");
    // The only group asks for de-DE. This assertion makes sure that it was not chosen, since the
    // checks below would mean nothing with an active sub-configuration.
    ASSERT_FALSE(handler.IsConfigReady());
    const std::string before = handler.CounterStatus().ToJson();
    const int saves = engine::Prefs::SaveCount();
    handler.IncrementCountersForTrigger("counter_gameplay", 1);
    handler.DecrementCountersOnVideoShow();
    handler.ResetCountersOnEntryShow();
    handler.ResetCountersOnIngameShow();
    // Even a counter list handed in directly is ignored. Had the reset gone through, it would have
    // made games and changed the text compared below.
    handler.ResetCountersOnAdShow({AdConfig::Counter{.name = "games"}});
    EXPECT_EQ(handler.CounterStatus().ToJson(), before);
    EXPECT_EQ(engine::Prefs::SaveCount(), saves);
}

TEST_F(AdCountersTest, ASessionOnlyCounterReadsZeroAfterALoadAndKeepsItsScope) {
    // The text must be in place before Started, which does the loading. Both counters hold a
    // nonzero value, so it shows that only the session-only one is cleared: run goes from 5 to 0
    // and games keeps 2.
    engine::Prefs::SetString(AdConfigHandler::counterPrefsKey,
                             Counters({Counter("run", 5, true), Counter("games", 2, false)}));
    AdConfigHandler& handler = Started(kCounting);
    EXPECT_EQ(Value(handler, "run"), 0);
    EXPECT_EQ(Value(handler, "games"), 2);
    const std::string onDisk = CountersOnDisk();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The stored counters must come first; those that the start adds after them are left
    // open.
    EXPECT_EQ(
        onDisk.rfind(R"({"counters":{)" + Counter("run", 0, true) + "," + Counter("games", 2, false), 0), 0U)
        << "stored order and scope kept: " << onDisk;
}

TEST_F(AdCountersTest, UnreadableStoredCountersAreSetAsideAndTheStartGoesOn) {
    // The text breaks off inside the session counter, so parsing fails as a whole and counting
    // starts again from nothing, which gives a session value of 1.
    engine::Prefs::SetString(AdConfigHandler::counterPrefsKey, R"({"counters":{"session":)");
    const Logger::Capture capture;
    AdConfigHandler& handler = Started(kCounting);
    EXPECT_EQ(capture.Count("Stored counters are invalid"), 1);
    EXPECT_EQ(Value(handler, "session"), 1);
    EXPECT_TRUE(handler.IsConfigReady());
    // The damaged text is kept unchanged under a key of its own, because the next save writes good
    // text over the normal one.
    EXPECT_EQ(engine::Prefs::GetString(AdConfigHandler::kInvalidCountersKey), R"({"counters":{"session":)");
    EXPECT_NE(CountersOnDisk().find(Counter("session", 1, false)), std::string::npos);
}

TEST_F(AdCountersTest, ASessionCounterInTheOtherScopeIsReportedAndCountedInItsOwn) {
    struct Case {
        const char* name;
        std::string stored;
        std::string config;
        int session;
    };
    // The scope conflict can come from either side: the configuration makes session as
    // session-only before it is counted, or the stored text already holds it so. In the second row
    // the stored 4 is cleared by the load and the count then gives 1, not 5.
    const Case cases[] = {
        {"a configuration declaring it session-only", "",
         R"({"countryGroups":[{"defaultConfig":{"counters":[{"name":"session","sessionOnly":true}]}}]})", 1},
        {"stored session-only", Counters({Counter("session", 4, true)}), R"({"countryGroups":[{}]})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the first row's stored session counter would be loaded by the second row.
        engine::Prefs::DeleteAll();
        if (!c.stored.empty()) engine::Prefs::SetString(AdConfigHandler::counterPrefsKey, c.stored);
        const Logger::Capture capture;
        // The load and the session count are called by hand here instead of through Started, so
        // that the capture covers both and the count can be checked for exceptions.
        AdConfigHandler& handler = Handler(c.config);
        handler.LoadAdPrefs();
        EXPECT_NO_THROW(handler.IncrementSessionCounter());
        EXPECT_EQ(
            capture.Count("[AdConfigHandler] Ad config exception! Attempting to change scope of a counter: "
                          "session from True to False"),
            1);
        EXPECT_EQ(Value(handler, "session"), c.session);
        // Counting goes on in the scope the counter already has; the conflict is logged once and
        // does not change the counter.
        EXPECT_TRUE(handler.CounterStatus().Find("session")->sessionOnly);
        EXPECT_EQ(StoredCounters(), Counters({Counter("session", c.session, true)}));
        Quit(handler);
    }
}

TEST_F(AdCountersTest, CustomStorageIsUsedOnceReadyAndCountsStayInMemoryUntilThen) {
    std::vector<std::pair<std::string, std::string>> saved;
    std::vector<std::string> loaded;
    AdConfigHandler& handler = Handler(kCounting);
    // Both callbacks hold references to vectors local to this test, so they must not be called
    // after it ends. The key and text arrive as views and are copied into strings, because a view
    // owns nothing.
    handler.SetCustomPrefsMethods(
        [&saved](std::string_view key, std::string_view text) { saved.emplace_back(key, text); },
        [&loaded](std::string_view key) {
            loaded.emplace_back(key);
            return Counters({Counter("games", 2, false)});
        });
    {
        const Logger::Capture capture;
        // Before prefsReady is set, the load and the save each log a message and return without
        // calling the callbacks. Counting itself still works, so games reaches 1 in memory.
        handler.LoadAdPrefs();
        handler.IncrementCountersForTrigger("counter_gameplay", 1);
        EXPECT_TRUE(capture.Holds("[AdConfigHandler] Prefs not ready, ignoring load"));
        EXPECT_TRUE(capture.Holds("[AdConfigHandler] Prefs not ready, ignoring save"));
    }
    EXPECT_EQ(Value(handler, "games"), 1) << "kept for the run";
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(engine::Prefs::HasKey(AdConfigHandler::counterPrefsKey));

    handler.prefsReady = true;
    // The load has to be repeated once the storage is ready, as the earlier one is not made up
    // for. It replaces the status instead of adding to it: games is 2, not 1 + 2 = 3.
    handler.LoadAdPrefs();
    handler.IncrementSessionCounter();
    EXPECT_EQ(loaded, std::vector<std::string>{"AdM_Counters"});
    EXPECT_EQ(Value(handler, "games"), 2) << "the load replaces the counts of the wait";
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back().first, "AdM_Counters");
    EXPECT_EQ(saved.back().second, handler.CounterStatus().ToJson());
    // With custom methods set, nothing may reach the built-in settings, neither while waiting nor
    // after.
    EXPECT_FALSE(engine::Prefs::HasKey(AdConfigHandler::counterPrefsKey));

    handler.SetCustomPrefsMethods(nullptr, nullptr);
    // Readiness is set again so that the missing methods are what stops the load and the save, not
    // the wait for the storage.
    handler.prefsReady = true;
    const Logger::Capture capture;
    handler.LoadAdPrefs();
    EXPECT_TRUE(capture.Holds("Counter load failure: Null custom loading method"));
    // LoadAdPrefs is the only call since the capture began, so loading also tries to save.
    EXPECT_TRUE(capture.Holds("Counter save failure: Null custom saving method"));
    EXPECT_FALSE(handler.CounterStatus().CounterExists("session")) << "no text: an empty status";
}

TEST_F(AdCountersTest, TheSessionClockRunsOnCappedUnscaledTimeFromTheFirstScene) {
    AdConfigHandler& handler = Started(kCounting);
    // These 1.5 s pass before the first scene and are not made up later.
    engine.RunFrames(3, 0.5F);
    EXPECT_FALSE(handler.CounterStatus().CounterExists("session_time")) << "waits for the first scene";

    handler.firstSceneLoaded = true;
    // A time scale of 0 stops scaled game time, so any count below has to come from unscaled time.
    engine::Time::SetTimeScale(0);
    const int saves = engine::Prefs::SaveCount();
    const Logger::Capture capture;
    engine.RunFrame(5.0F);
    EXPECT_EQ(Value(handler, "session_time"), 1) << "a stall counts 1 s";
    EXPECT_FLOAT_EQ(handler.SessionDuration().duration, 1.0F);
    EXPECT_EQ(engine::Prefs::SaveCount(), saves + 1);
    EXPECT_EQ(capture.Count("Subconfig refresh finished"), 1);

    // The capped first frame gave 1 s, and 258 frames of 0.5 s add 129 s, together 130 s. With the
    // count made at once, that is 131.
    engine.RunFrames(258, 0.5F);  // 129 s more
    EXPECT_EQ(Value(handler, "session_time"), 131) << "one at once, then one a second";
    EXPECT_EQ(engine::Prefs::SaveCount(), saves + 3) << "at once, then at 60 s and 120 s";
    EXPECT_EQ(capture.Count("Subconfig refresh finished"), 3);
    // The last save fell at 120 s, when the counter stood at 1 + 120 = 121. The ten counts since
    // then are in memory only.
    EXPECT_NE(CountersOnDisk().find(Counter("session_time", 121, false)), std::string::npos);

    handler.SetSessionDurationTimings(2.0F, 60.0F, 60.0F);
    EXPECT_FLOAT_EQ(handler.SessionDuration().timeUntilIncrement, 1.0F) << "the running timer is kept";
    // Two frames use up the 1 s left on the old timer. The step then adds the new period's two
    // units, 131 + 2 = 133, and only now does the timer start from 2 s.
    engine.RunFrames(2, 0.5F);
    EXPECT_EQ(Value(handler, "session_time"), 133) << "two units at the old timer's end";
    EXPECT_FLOAT_EQ(handler.SessionDuration().timeUntilIncrement, 2.0F);
}

TEST_F(AdCountersTest, TheIncrementPeriodRoundsItsUnitsHalvesToEven) {
    // The halves tell the rounding modes apart: 0.5 gives 0 and 2.5 gives 2, where rounding halves
    // up would give 1 and 3. A period of 0.5 s therefore adds no units when it runs out.
    const std::pair<float, int> cases[] = {{0.5F, 0}, {1.0F, 1}, {1.5F, 2}, {2.4F, 2},
                                           {2.5F, 2}, {2.6F, 3}, {3.5F, 4}, {60.0F, 60}};
    AdConfigHandler& handler = Handler(kCounting);
    for (const auto& [period, units] : cases) {
        SCOPED_TRACE(period);
        // The refresh and save times differ, so that swapping the two arguments would show.
        handler.SetSessionDurationTimings(period, 30.0F, 20.0F);
        EXPECT_EQ(handler.SessionDuration().timeUnitsToIncrement, units);
        EXPECT_FLOAT_EQ(handler.SessionDuration().configRefreshTime, 30.0F);
        EXPECT_FLOAT_EQ(handler.SessionDuration().saveTime, 20.0F);
    }
    handler.SetSessionDurationEnabled(false);
    // With the first scene loaded, the disabled switch is the only thing left that can hold the
    // clock back.
    handler.firstSceneLoaded = true;
    engine.RunFrame(0.5F);
    EXPECT_FALSE(handler.CounterStatus().CounterExists("session_time")) << "the step is off";
}

}  // namespace
