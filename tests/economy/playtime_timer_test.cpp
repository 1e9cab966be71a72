// The play-time clock: its three formats (the profile's hours and minutes,
// the clock form of this run's time and of whole seconds); and the clock
// itself, made from its template at start-up, counting the global timeline's
// frame time, writing the total over all runs every 5 s on top of the stored
// one, telling its listeners, and keeping named stamps.

#include "game/economy/playtime_timer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "content/code/core/core_templates.h"
#include "engine/app/prefs.h"
#include "engine/core/scene_manager.h"
#include "game/core/global.h"
#include "game/core/time_manager.h"
#include "game/data/player_prefs_controller.h"
#include "tests/data/energy_test_support.h"

namespace {

// Plain tests compare the static formatters with tables of inputs, while the fixture's tests run a
// live clock in frames of 0.1 s. The fixture puts 1000 s in the preferences before a clock exists,
// so a stored value of 1000 + n shows how much of this run was written. The clock tests then look
// at its own time, the stored total and the listeners after a known stretch. Their tolerances
// leave room for a frame more or less at the edges.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(PlaytimeTimerTest, FormatTimeWithLetterShowsWholeHoursAndMinutes) {
    struct Case {
        const char* name;
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {"nothing played", 0, "00H 00M"},
        {"a second short of an hour", 3599, "00H 59M"},
        {"minutes are truncated", 3660.99f, "01H 01M"},
        {"past a day", 25 * 3600, "25H 00M"},
        {"three-digit hours", 100 * 3600, "100H 00M"},
        {"negative counts as 0", -5, "00H 00M"},
        {"NaN counts as 0", std::numeric_limits<float>::quiet_NaN(), "00H 00M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaytimeTimer::FormatTimeWithLetter(c.seconds), c.text);
    }
}

// Both inputs stop at the largest int of hundredths, 21474836.47 s. Taking off 5965 hours
// (21474000 s) leaves 836 s, which is 13 whole minutes.
TEST(PlaytimeTimerTest, HugeStoredTotalIsCappedInsteadOfOverflowing) {
    // The int range of hundredths ends at 2147483647: 5965 hours and 13 minutes.
    EXPECT_EQ(PlaytimeTimer::FormatTimeWithLetter(std::numeric_limits<float>::max()), "5965H 13M");
    EXPECT_EQ(PlaytimeTimer::FormatTimeWithLetter(std::numeric_limits<float>::infinity()), "5965H 13M");
}

TEST(PlaytimeTimerTest, TheClockFormatsShowMinutesAndSecondsThenHoursFromOneHourOn) {
    struct Case {
        const char* name;
        float t;
        const char* time;     // FormatTime: from whole hundredths
        const char* seconds;  // FormatSeconds: from whole seconds
    };
    // The last two rows show that the formats cap separately. 1e9 s is too much in hundredths, so
    // FormatTime stops at 5965:13:56, but it fits an int of seconds, so FormatSeconds still gives
    // 277777 hours and 2800 s, or 46:40. The largest float passes both limits, and FormatSeconds
    // stops at 2147483647 s.
    const Case cases[] = {
        {"nothing", 0, "00:00", "00:00"},
        {"under a minute", 59, "00:59", "00:59"},
        {"hundredths are truncated", 59.999f, "00:59", "00:59"},
        {"ten minutes", 600, "10:00", "10:00"},
        {"just short of an hour", 3599.99f, "59:59", "59:59"},
        {"one hour", 3600, "01:00:00", "01:00:00"},
        {"ten hours", 36000, "10:00:00", "10:00:00"},
        {"past a day", 25 * 3600 + 61, "25:01:01", "25:01:01"},
        {"negative counts as 0", -5, "00:00", "00:00"},
        {"NaN counts as 0", kNaN, "00:00", "00:00"},
        {"beyond the int range of hundredths", 1e9f, "5965:13:56", "277777:46:40"},
        {"beyond the int range of seconds", std::numeric_limits<float>::max(), "5965:13:56", "596523:14:07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaytimeTimer::FormatTime(c.t), c.time);
        EXPECT_EQ(PlaytimeTimer::FormatSeconds(c.t), c.seconds);
    }
}

// Both 90.5 and 90.509 become 9050 hundredths, and 9050 / 6000 is 1.5083333, so a fraction below a
// hundredth never reaches the result.
TEST(PlaytimeTimerTest, MinutesAreWholeHundredthsOverSixThousand) {
    EXPECT_FLOAT_EQ(PlaytimeTimer::MinutesPlayed(90.5f), 1.5083333f);
    EXPECT_FLOAT_EQ(PlaytimeTimer::MinutesPlayed(90.509f), 1.5083333f);
    EXPECT_EQ(PlaytimeTimer::MinutesPlayed(-30), 0);
    EXPECT_EQ(PlaytimeTimer::MinutesPlayed(kNaN), 0);
}

class PlaytimeClockTest : public energy_testing::EnergyTest {
protected:
    PlaytimeClockTest() {
        // The templates must be registered before a test first asks for the clock, which is built
        // from one of them.
        content::RegisterCoreTemplates();
        // Stored ahead of the clock's creation, because the clock reads the earlier total once and
        // builds its later writes on it.
        engine::Prefs::SetFloat(PlayerPrefsController::timeSpentInGamePrefs, 1000);
    }
    static float StoredTotal() {
        return engine::Prefs::GetFloat(PlayerPrefsController::timeSpentInGamePrefs);
    }
    // Ten frames make a second. The added 0.5 rounds the product to the nearest frame, so a float
    // just under a whole number doesn't lose one: 4.5 s gives 45 frames.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 10 + 0.5f), 0.1f); }
};

TEST_F(PlaytimeClockTest, StartUpMakesTheClockFromItsTemplateAndItCountsFromThere) {
    // The bare reference is tested here and after the scene load, since Instance() makes a missing
    // clock and would hide its absence.
    ASSERT_FALSE(PlaytimeTimer::instance);
    Global::LateInit();
    ASSERT_TRUE(PlaytimeTimer::instance) << "made at start-up, not at its first display";
    PlaytimeTimer& clock = PlaytimeTimer::Instance();
    EXPECT_EQ(clock.gameObject().name(), "PlaytimeHelper(Clone)");
    RunSeconds(3);
    // Three seconds are 30 frames; 0.15 allows for one frame of difference in when counting
    // begins.
    EXPECT_NEAR(clock.time, 3, 0.15);
    EXPECT_EQ(&PlaytimeTimer::Instance(), &clock) << "one clock";

    engine::SceneManager::RegisterScene("NextScene", [] {});
    engine::SceneManager::LoadScene("NextScene");
    RunSeconds(3);
    ASSERT_TRUE(PlaytimeTimer::instance) << "the clock survives scene loads";
    EXPECT_EQ(&PlaytimeTimer::Instance(), &clock);
    EXPECT_NEAR(clock.time, 6, 0.2);
    // Six seconds have been counted by now, so the one write due came at 5 s and left 1000 + 5,
    // although a scene load fell in between.
    EXPECT_NEAR(StoredTotal(), 1005, 0.2) << "its save routine goes on too";
}

TEST_F(PlaytimeClockTest, EveryFiveSecondsTheTotalIsStoredAndTheListenersHearIt) {
    PlaytimeTimer& clock = PlaytimeTimer::Instance();
    std::vector<std::string> totals;
    int ticks = 0;
    clock.updatePlayTimeAction.Add(*this, [&](const std::string& text) { totals.push_back(text); });
    clock.tickAction.Add(*this, [&] { ++ticks; });

    RunSeconds(4.5f);
    EXPECT_EQ(StoredTotal(), 1000) << "nothing written before the first 5 s";
    EXPECT_EQ(ticks, 0);
    // This takes the run to 5.5 s, past one write. The listeners get the total of all runs: 1005 s
    // is 16 whole minutes, where this run alone would read 00H 00M.
    RunSeconds(1);
    EXPECT_NEAR(StoredTotal(), 1005, 0.15);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(totals, std::vector<std::string>{"00H 16M"});

    // The stored total is read once: later writes add this run's time to it, never to themselves.
    RunSeconds(3590);
    // The run is now 3595.5 s long, which holds 719 intervals of 5 s, so the last write is 1000 +
    // 3595 = 4595 s, or 1 hour and 16 minutes. If each write added the run's time to the previous
    // write, the total would have passed a million.
    EXPECT_NEAR(StoredTotal(), 4595, 5.2);
    EXPECT_EQ(ticks, 719);
    EXPECT_EQ(totals.back(), "01H 16M");
}

TEST_F(PlaytimeClockTest, TheClockStandsStillWhileStoppedOrTheGlobalTimelineIs) {
    PlaytimeTimer& clock = PlaytimeTimer::Instance();
    RunSeconds(2);
    clock.Stop();
    RunSeconds(2);
    EXPECT_NEAR(clock.time, 2, 0.15);
    // The clock is running again before the timeline stops, so the next two seconds test the
    // timeline alone.
    clock.Run();
    TimeManager::Instance()->StopTime(TimeManager::Timelines::Global);
    RunSeconds(2);
    EXPECT_NEAR(clock.time, 2, 0.15);
    TimeManager::Instance()->StartTime(TimeManager::Timelines::Global);
    RunSeconds(1.5f);
    EXPECT_NEAR(clock.time, 3.5, 0.15);
    // The text drops the half second: about 3.5 s reads 00:03.
    EXPECT_EQ(clock.FormattedTime(), "00:03");
    clock.ResetTime();
    RunSeconds(1);
    // Exact equality is meant: a clock that restarted from 0 would show about 1 s here.
    EXPECT_EQ(clock.time, 0) << "a reset also stops the counting";
}

TEST_F(PlaytimeClockTest, StampsAreKeptByExactNameAndReadTheClock) {
    PlaytimeTimer& clock = PlaytimeTimer::Instance();
    RunSeconds(1);
    EXPECT_TRUE(PlaytimeTimer::AddTimeStamp("PlayFor30Minutes"));
    const float first = PlaytimeTimer::GetTimeStamp("PlayFor30Minutes");
    EXPECT_NEAR(first, 1, 0.15);
    RunSeconds(1);
    EXPECT_FALSE(PlaytimeTimer::AddTimeStamp("PlayFor30Minutes")) << "the first time is kept";
    EXPECT_EQ(PlaytimeTimer::GetTimeStamp("PlayFor30Minutes"), first);
    EXPECT_EQ(PlaytimeTimer::GetTimeStamp("playfor30minutes"), -1) << "names are case-sensitive";
    // A missing stamp reads as -1, which can't be mistaken for a time because the clock counts up
    // from 0.
    EXPECT_EQ(PlaytimeTimer::GetTimeStampAndUpdate("missing"), -1);

    // Read every 5 s, the minutes since the previous read add up to the whole time without overlap.
    float minutes = 0;
    // Each read returns the old stamp and moves it to the present. The stamp stands at 1 s and the
    // clock at 2 s, so the first pass measures 6 s and the other eleven 5 s each: 61 s together.
    for (int i = 0; i < 12; ++i) {
        RunSeconds(5);
        minutes +=
            clock.GetPlaytimeInMinutesFromTime(PlaytimeTimer::GetTimeStampAndUpdate("PlayFor30Minutes"));
    }
    // The local copy still holds the original stamp, while the stored one has moved on, so one
    // long span can be compared with the sum of the short ones.
    EXPECT_NEAR(minutes, clock.GetPlaytimeInMinutesFromTime(first), 0.01);
    EXPECT_NEAR(minutes, 61.0 / 60, 0.01);

    PlaytimeTimer::RemoveTimeStamp("PlayFor30Minutes");
    EXPECT_EQ(PlaytimeTimer::GetTimeStamp("PlayFor30Minutes"), -1);
    // Adding succeeds again because removal frees the name; a stamp still present would refuse it.
    EXPECT_TRUE(PlaytimeTimer::AddTimeStamp("PlayFor30Minutes"));
}

}  // namespace
