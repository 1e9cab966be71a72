// Timed imports: the countdown from the stored start and length under a
// virtual wall clock, completion, several imports at once, resume, and a
// start text that no longer reads.

#include "game/menus/gun_lock_timer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/wall_clock.h"
#include "game/core/constants.h"
#include "game/data/player_data.h"
#include "game/data/stored_date.h"
#include "game/player/gun.h"
#include "tests/data/prefs_test_support.h"

namespace {

// Runs the import countdowns against a wall clock fixed at 10:00 UTC and records what the two
// static events report. RunSeconds plays frames, while WallClock::Advance moves just the calendar,
// which lets a test separate time in the game from time away. The clock is shared by the process,
// so the destructor hands it back to the system.
class GunLockTimerTest : public prefs_testing::SavedStateTest {
protected:
    GunLockTimerTest() {
        PlayerInMenu();
        LoadFresh();
        engine::WallClock::SetLocalOffsetMinutes(0);
        engine::WallClock::SetVirtual(At(10, 0));
        GunLockTimer::updateTimer.Add(
            ticks, [this](int group, float left) { ticks.events.emplace_back(group, left); });
        GunLockTimer::onComplete.Add(ticks, [this] { ++completions; });
    }
    ~GunLockTimerTest() override {
        engine::WallClock::UseSystem();
        engine::WallClock::UseSystemLocalOffset();
    }

    static engine::DateTime At(int hour, int minute) {
        return engine::DateTime(2026, 3, 2, hour, minute, 0, engine::DateTimeKind::Utc);
    }
    // An import of the group's next level, started at `started` for `seconds`.
    static void Importing(int group, int ownedLevel, const engine::DateTime& started, int seconds) {
        // Writes the state of a running import without starting its countdown; the test does that
        // through Run, Init or ResetLock. The level stays at the old one until completion raises
        // it by one.
        PlayerData::prefs().ownedGuns.at(group) = ownedLevel;
        PlayerData::prefs().gunStatus.at(group) = GunStatus::Importing;
        engine::Prefs::SetString(GunLockTimer::DateKey(group), StoredDate::ToText(started));
        engine::Prefs::SetInt(GunLockTimer::TimeKey(group), seconds);
    }
    [[nodiscard]] std::vector<std::pair<int, float>> EventsOf(int group) const {
        std::vector<std::pair<int, float>> of;
        for (const auto& event : ticks.events)
            if (event.first == group) of.push_back(event);
        return of;
    }

    struct Recorder {
        std::vector<std::pair<int, float>> events;
    } ticks;
    int completions = 0;
};

// 90 minutes have passed on a 60 minute import, so the first report is 3600 - 5400 = -1800. Run
// completes it within the call, before a frame is played.
TEST_F(GunLockTimerTest, AnImportThatRanOutWhileClosedCompletesInTheFirstFrame) {
    Importing(4, 4, At(10, 0), 3600);
    engine::WallClock::SetVirtual(At(11, 30));
    GunLockTimer::Run(4);
    ASSERT_EQ(EventsOf(4).size(), 1U);
    EXPECT_FLOAT_EQ(EventsOf(4)[0].second, -1800);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(PlayerData::GetOwnedGun(4), 5);
    EXPECT_EQ(PlayerData::GetGunStatus(4), GunStatus::Owned);
    EXPECT_FALSE(engine::Prefs::HasKey(GunLockTimer::DateKey(4)));
    EXPECT_FALSE(engine::Prefs::HasKey(GunLockTimer::TimeKey(4)));
    EXPECT_TRUE(PlayerData::IsImported(4));
    // Further frames must not complete it again, which would raise the level to 6.
    engine.RunSeconds(2);
    EXPECT_EQ(completions, 1) << "completed once";
    EXPECT_EQ(PlayerData::GetOwnedGun(4), 5);
}

// Completion needs the time left to be below zero, and exactly 0 is not. The next look comes at
// the half-second tick, between the checks at 0.4 s and 0.6 s.
TEST_F(GunLockTimerTest, ALengthThatIsUsedUpExactlyWaitsOneTick) {
    Importing(2, 1, At(9, 0), 3600);  // started an hour ago: lockTime 0
    GunLockTimer::Run(2);
    EXPECT_EQ(completions, 0);
    engine.RunSeconds(0.4);
    EXPECT_EQ(completions, 0);
    engine.RunSeconds(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(PlayerData::GetOwnedGun(2), 2);
}

TEST_F(GunLockTimerTest, TicksEveryHalfSecondWithTheSecondsLeft) {
    Importing(6, 2, At(10, 0), 3);
    GunLockTimer::Run(6);
    // Run reports 3 at once, then come the ticks at 0.5 s and 1.0 s. The extra 0.02 s and the
    // tolerances allow for ticks that fall on whole frames.
    engine.RunSeconds(1.02);
    const auto events = EventsOf(6);
    ASSERT_EQ(events.size(), 3U);
    EXPECT_FLOAT_EQ(events[0].second, 3);
    EXPECT_NEAR(events[1].second, 2.5f, 0.02f);
    EXPECT_NEAR(events[2].second, 2.0f, 0.02f);
    // 3.62 s in total, past the tick at 3.5 s, because the tick at 3.0 s may still find about 0
    // left.
    engine.RunSeconds(2.6);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(PlayerData::GetOwnedGun(6), 3);
}

TEST_F(GunLockTimerTest, TwoImportsRunIndependently) {
    Importing(3, 4, At(10, 0), 600);
    Importing(9, 9, At(10, 0), 3600);
    // Asks for each group as the game would; those without a stored length start nothing.
    for (int group = 0; group < Constants::gunCount; ++group) GunLockTimer::Run(group);
    engine.RunSeconds(601);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(PlayerData::GetOwnedGun(3), 5);
    EXPECT_EQ(PlayerData::GetGunStatus(9), GunStatus::Importing);
    // The restart of the other one keeps its remaining time.
    const auto nine = EventsOf(9);
    ASSERT_FALSE(nine.empty());
    // The last tick may lie up to half a second back, hence the wide tolerance.
    EXPECT_NEAR(nine.back().second, 3600 - 601, 1.0f);
    engine::WallClock::Advance(3000);  // the device asleep: no frames, the calendar moves
    // About 2999 s were left and 3000 s have gone by, so rereading the stored start finds the time
    // used up and completes the import without a frame.
    GunLockTimer::ResetLock();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(PlayerData::GetOwnedGun(9), 10);
    EXPECT_EQ(PlayerData::ImportedGunCount(), 2);
}

TEST_F(GunLockTimerTest, AResumeHidesEveryCountdownAndRestartsFromTheKeys) {
    Importing(5, 1, At(10, 0), 600);
    auto& timers = engine::GameObject::Create("Timers").AddComponent<GunLockTimer>();
    timers.Init();
    // Drops what Init reported, leaving just the events of the pause and the resume.
    ticks.events.clear();
    engine::WallClock::Advance(120);
    timers.OnPaused(true);
    EXPECT_TRUE(ticks.events.empty());
    timers.OnPaused(false);
    ASSERT_EQ(ticks.events.size(), 2U);
    // Group -1 with -1 seconds addresses no single group and has to come first; sent after the
    // restart, it would hide the countdown just shown. The restart then reports 600 - 120 = 480.
    EXPECT_EQ(ticks.events[0], std::make_pair(-1, -1.0f));
    EXPECT_EQ(ticks.events[1].first, 5);
    EXPECT_FLOAT_EQ(ticks.events[1].second, 480);
}

TEST_F(GunLockTimerTest, NoLengthOrAZeroLengthIsNoImport) {
    GunLockTimer::Run(1);
    engine::Prefs::SetInt(GunLockTimer::TimeKey(1), 0);
    GunLockTimer::Run(1);
    engine.RunSeconds(1);
    EXPECT_TRUE(ticks.events.empty());
    EXPECT_EQ(completions, 0);
}

// With no readable start the time left cannot be worked out. The import is finished in the
// player's favour although the clock has not moved, and its keys are cleared, so it cannot run
// again.
TEST_F(GunLockTimerTest, AStartThatNoLongerReadsCompletesTheImportAtOnce) {
    Importing(7, 3, At(10, 0), 3600);
    engine::Prefs::SetString(GunLockTimer::DateKey(7), "mardi 2 mars, dix heures");
    GunLockTimer::Run(7);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(PlayerData::GetOwnedGun(7), 4);
    EXPECT_EQ(PlayerData::GetGunStatus(7), GunStatus::Owned);
    EXPECT_FALSE(engine::Prefs::HasKey(GunLockTimer::TimeKey(7)));
}

TEST_F(GunLockTimerTest, AClockSetForwardEndsTheImportEarly) {
    Importing(8, 2, At(10, 0), 3600);
    GunLockTimer::Run(8);
    engine::WallClock::Advance(3000);
    // Rereading the calendar leaves 3600 - 3000 = 600 s, which is not yet an end; 601 s of frames
    // then pass the tick at 600.5 s.
    GunLockTimer::ResetLock();
    EXPECT_EQ(completions, 0);
    engine.RunSeconds(601);
    EXPECT_EQ(completions, 1);
}

}  // namespace
