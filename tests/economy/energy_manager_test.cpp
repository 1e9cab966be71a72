// The energy refill timer: the catch-up from the stored start of the unit
// being refilled, the once-per-second countdown, pause and resume, and the
// date at which energy will be full with its reminder, planned at pause and
// quit; on a virtual wall clock that moves with the frames.

#include "game/economy/energy_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/notification_plugin.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/data/modificators_manager.h"
#include "game/data/player_data.h"
#include "game/data/stored_date.h"
#include "game/data/string_manager.h"
#include "game/economy/special_offer_manager.h"
#include "game/services/notification_main.h"
#include "tests/data/energy_test_support.h"
#include "tests/engine/app/temp_folder.h"

namespace {

using engine::DateTime;
using engine::Prefs;

// Drives the static energy timer from a stored energy, a stored start date and a virtual clock,
// and compares what it leaves behind. A test stores its state first, then starts the timer through
// Init, StartEnergyTimer or the pause and resume events, and lets frames move the clock. The
// fixture's listeners count the refill events and collect the seconds left that each tick reports.
// Timer, stored settings and events are shared static state, so each pass over a case table stores
// its energy anew. Unless a test sets its own tuning, the expected numbers rest on a maximum of 10
// and 300 s per unit.
class EnergyManagerTest : public energy_testing::EnergyTest {
protected:
    EnergyManagerTest() {
        EnergyManager::onEnergyRefill.Add(*this, [this] { ++refills; });
        EnergyManager::onTimeChange.Add(*this, [this](float left) { ticks.push_back(left); });
    }
    ~EnergyManagerTest() override {
        // Platform, data folder and bridge are static, so a test that changes them would otherwise
        // pass its settings on to the next one.
        engine::Application::ResetForTesting();
        engine::AndroidBridge::ResetForTesting();
    }
    // A negative value puts the start in the past: -750 stores a unit begun 750 s ago. The date
    // goes through StoredDate's text form, the same one StoredStartFromNow parses back.
    static void StoreStartAt(double secondsFromNow) {
        Prefs::SetString(EnergyManager::refillStartTimePrefs,
                         StoredDate::ToText(DateTime::Now().AddSeconds(secondsFromNow)));
    }
    // Seconds from now to the stored start; none when no start is stored.
    [[nodiscard]] static std::optional<double> StoredStartFromNow() {
        // A missing key and a text that does not parse both give none, so none alone does not tell
        // which of the two it was. A start in the past comes back negative.
        if (!Prefs::HasKey(EnergyManager::refillStartTimePrefs)) return std::nullopt;
        const auto start = StoredDate::Parse(Prefs::GetString(EnergyManager::refillStartTimePrefs));
        if (!start) return std::nullopt;
        return (*start - DateTime::Now()).TotalSeconds();
    }

    int refills = 0;
    std::vector<float> ticks;
};

// Whole refill times become units and the remainder stays as the new start. 750 s is 2 x 300 +
// 150, so energy goes from 3 to 5, the start moves to 150 s ago and 150 s are left, 149 after the
// first second is taken off. The two units raise one refill event, not two. A start 100 s ahead
// gives 300 + 100 - 1 = 399.
TEST_F(EnergyManagerTest, InitCatchesUpFromTheStoredStartOfTheUnit) {
    struct Case {
        const char* name;
        int energy;
        std::optional<double> start;  // seconds from now; none: nothing stored
        int energyAfter;
        int refills;
        float timeLeft;  // the countdown takes its first second off at once
        std::optional<double> startAfter;
        bool timerRuns;
    };
    // At exactly 300 s the catch-up itself adds nothing; the countdown's first step does, and the
    // next unit starts now. At the maximum no countdown starts, so timeLeft keeps the full 300 and
    // the stored start is removed.
    const Case cases[] = {
        {"750 s ago adds 2 and counts down the rest", 3, -750, 5, 1, 149, -150, true},
        {"exactly one refill time adds the unit at the first step", 3, -300, 4, 1, 299, 0, true},
        {"a catch-up reaching the maximum stops there", 8, -3000, 10, 1, 300, std::nullopt, false},
        {"a start later than now adds nothing", 3, 100, 3, 0, 399, 100, true},
        {"no stored start starts the unit now", 3, std::nullopt, 3, 0, 299, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreEnergy(c.energy);
        // The last case stores no start although the one before it left a start 100 s ahead, so it
        // depends on StoreEnergy leaving no earlier start behind.
        if (c.start) StoreStartAt(*c.start);
        refills = 0;
        ticks.clear();

        EnergyManager::Init();
        EXPECT_EQ(PlayerData::energy(), c.energyAfter);
        EXPECT_EQ(refills, c.refills);
        EXPECT_FLOAT_EQ(EnergyManager::timeLeft, c.timeLeft);
        EXPECT_EQ(StoredStartFromNow(), c.startAfter);
        EXPECT_EQ(EnergyManager::energyTimerActive, c.timerRuns);
        // The countdown now running is the one recorded, so that a stop reaches it.
        EXPECT_EQ(engine.routines().IsRunning(EnergyManager::Instance->energyTimerC), c.timerRuns);
        // timeLeft already has its first second taken off here, but the tick that reports it comes
        // only after a second of frames.
        EXPECT_TRUE(ticks.empty()) << "the catch-up raises no tick";
    }
}

// A start that does not parse is treated like a missing one: no units are granted, and a fresh
// start replaces the bad text, so the next catch-up has a date to count from.
TEST_F(EnergyManagerTest, AnUnreadableStoredStartRestartsTheUnitNow) {
    StoreEnergy(3);
    Prefs::SetString(EnergyManager::refillStartTimePrefs, "not a date");
    EnergyManager::StartEnergyTimer();
    EXPECT_EQ(PlayerData::energy(), 3);
    EXPECT_TRUE(EnergyManager::energyTimerActive);
    // An exact comparison works because the virtual clock stands still while no frame runs.
    EXPECT_EQ(StoredStartFromNow(), 0.0);
    EXPECT_FLOAT_EQ(EnergyManager::timeLeft, 299);
}

// Tick number n reports 300 - n seconds: the first says 299, the 300th says 0 and brings the unit.
// At that moment the next start is stored, so 305 s after the beginning it lies 5 s back.
TEST_F(EnergyManagerTest, TheCountdownTicksEverySecondAddsAUnitAndStartsTheNextUntilFull) {
    StoreEnergy(8);
    EnergyManager::StartEnergyTimer();
    // Stops 5 s short of the first unit, to show that the unit does not come early.
    engine.RunFrames(590, 0.5f);  // 295 s
    EXPECT_EQ(PlayerData::energy(), 8);
    EXPECT_EQ(ticks.size(), 295u);
    engine.RunFrames(20, 0.5f);  // 305 s: the unit came at 300 s
    EXPECT_EQ(PlayerData::energy(), 9);
    EXPECT_EQ(refills, 1);
    ASSERT_GE(ticks.size(), 300u);
    EXPECT_FLOAT_EQ(ticks.front(), 299);
    EXPECT_FLOAT_EQ(ticks[299], 0);
    EXPECT_TRUE(EnergyManager::energyTimerActive);
    EXPECT_EQ(StoredStartFromNow(), -5.0) << "the next unit started when this one came";

    // 300 s more make 605 s in all. The second unit came at 600 s and filled the energy, which
    // ends the countdown and removes the stored start.
    engine.RunFrames(600, 0.5f);
    EXPECT_EQ(PlayerData::energy(), 10);
    EXPECT_EQ(refills, 2);
    EXPECT_FALSE(EnergyManager::energyTimerActive);
    EXPECT_EQ(StoredStartFromNow(), std::nullopt);
    const std::size_t ticksAtMaximum = ticks.size();
    // 350 s is longer than a whole unit, so a countdown still alive would have ticked in that
    // time.
    engine.RunFrames(700, 0.5f);
    EXPECT_EQ(ticks.size(), ticksAtMaximum) << "no countdown at the maximum";
}

// Pausing stops the countdown but keeps the stored start, which is what the resume counts from. 10
// s played and 640 s suspended make 650 = 2 x 300 + 50, so two units are added and 250 s remain.
TEST_F(EnergyManagerTest, APausedTimerCatchesUpOnResume) {
    StoreEnergy(3);
    EnergyManager::Init();
    engine.RunFrames(20, 0.5f);  // 10 s
    // The handle is copied now because the resume records a new countdown in the same field. An
    // old one left running beside it would take off seconds twice.
    const engine::Routine beforePause = EnergyManager::Instance->energyTimerC;

    AppStateEventDispatcher::WillPause.Fire();
    EXPECT_FALSE(EnergyManager::energyTimerActive);
    engine::WallClock::Advance(640);  // suspended: no frames run
    AppStateEventDispatcher::WillResume.Fire();

    EXPECT_EQ(PlayerData::energy(), 5);
    EXPECT_FLOAT_EQ(EnergyManager::timeLeft, 249);  // 250 s left, the first taken off at once
    EXPECT_TRUE(EnergyManager::energyTimerActive);
    EXPECT_FALSE(engine.routines().IsRunning(beforePause)) << "the paused countdown was replaced";
}

// Unlike a pause, this stop drops the stored start as well, so a later start of the timer begins a
// new unit and has no time away to catch up on.
TEST_F(EnergyManagerTest, StopEnergyCounterStopsTheCountdownAndForgetsTheStart) {
    StoreEnergy(3);
    EnergyManager::StartEnergyTimer();
    const engine::Routine countdown = EnergyManager::Instance->energyTimerC;
    EnergyManager::StopEnergyCounter();
    EXPECT_FALSE(EnergyManager::energyTimerActive);
    EXPECT_EQ(StoredStartFromNow(), std::nullopt);
    EXPECT_FALSE(engine.routines().IsRunning(countdown));
    // 350 s would have completed a unit had the countdown survived.
    engine.RunFrames(700, 0.5f);
    EXPECT_EQ(PlayerData::energy(), 3);
}

// The date is the missing units times the refill time, less the time already spent on the current
// unit: 3 x 300 - 100 = 800 s from now. Without a stored start or at the maximum it is the present
// moment. No timer is started here, so the date comes from the stored state alone.
TEST_F(EnergyManagerTest, TheRefillDateCountsTheMissingUnitsFromTheStoredStart) {
    struct Case {
        const char* name;
        int energy;
        std::optional<double> start;
        double fullInSeconds;
    };
    const Case cases[] = {{"3 units missing, started 100 s ago", 7, -100, 800},
                          {"no stored start", 7, std::nullopt, 0},
                          {"at the maximum", 10, std::nullopt, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreEnergy(c.energy);
        if (c.start) StoreStartAt(*c.start);
        EXPECT_DOUBLE_EQ((EnergyManager::GetRefillDate() - DateTime::Now()).TotalSeconds(), c.fullInSeconds);
    }
}

// The reminder is planned on every pause and on quit, for the refill date,
// and only below "MaximumNotificationEnergy" with that date ahead.
TEST_F(EnergyManagerTest, PauseAndQuitPlanTheFullEnergyReminderForTheRefillDate) {
    StringManager::Init();
    StringManager::SwitchTo("en");
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::AndroidBridge::ResetForTesting();
    NotificationMain::Load();
    engine.RunFrame();
    ASSERT_TRUE(NotificationMain::Instance);
    struct Case {
        const char* name;
        int energy;
        std::optional<double> start;  // seconds from now
        int notifyBelow;              // "MaximumNotificationEnergy"
        bool onQuit;                  // else on pause
        // None means that no reminder may be scheduled.
        std::optional<double> fireInSeconds;
    };
    // Four missing units give 4 x 300 - 100 = 1100 s. The limit itself is excluded: energy 7 with
    // limit 7 plans nothing, while 6 does.
    const Case cases[] = {
        {"3 units missing, started 100 s ago, on pause", 7, -100, 20, false, 800},
        {"the same on quit", 7, -100, 20, true, 800},
        {"at the maximum: the date is now", 10, std::nullopt, 20, false, std::nullopt},
        {"at the reminder's limit", 7, -100, 7, false, std::nullopt},
        {"just below the reminder's limit", 6, -100, 7, true, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string tuning = ShippedTuningText();
        ReplaceValue(tuning, "MaximumEnergy", std::to_string(kMaximum));
        ReplaceValue(tuning, "EnergyRefillTime", std::to_string(kRefillSeconds));
        ReplaceValue(tuning, "MaximumNotificationEnergy", std::to_string(c.notifyBelow));
        // The temporary stream is closed at the end of this statement, so the whole text is in the
        // file before LoadLocalConfig reads it.
        std::ofstream(tuningPath, std::ios::binary) << tuning;
        Vexmo::ProjectModificators::ModificatorsManager::LoadLocalConfig(tuningPath);
        // Drops the reminder planned by the case before, which would otherwise be counted in this
        // one.
        NotificationMain::Instance->RemoveAll(true);
        StoreEnergy(c.energy);
        // Init's own catch-up would move the start; the subscriptions are what is tested.
        EnergyManager::Init();
        // Must come before StoreStartAt, because stopping the counter removes the stored start.
        // The energy is set again as well, so that the event sees exactly the state of the case.
        EnergyManager::StopEnergyCounter();
        PlayerData::prefs().energy = c.energy;
        if (c.start) StoreStartAt(*c.start);

        if (c.onQuit) {
            AppStateEventDispatcher::WillQuit.Fire();
        } else {
            AppStateEventDispatcher::WillPause.Fire();
        }
        const std::vector<engine::ScheduledNotification> scheduled = engine::NotificationPlugin::Scheduled();
        if (!c.fireInSeconds) {
            EXPECT_TRUE(scheduled.empty());
            continue;
        }
        ASSERT_EQ(scheduled.size(), 1u);
        const engine::ScheduledNotification& request = scheduled.front();
        EXPECT_EQ(request.id, NotificationMain::kFullEnergyId);
        // The request holds an absolute Unix time in milliseconds; taking off the present leaves
        // the delay, 800000 for 800 s.
        EXPECT_EQ(request.millisToFire - DateTime::UtcNow().ToUnixSeconds() * 1000,
                  static_cast<std::int64_t>(*c.fireInSeconds * 1000));
        EXPECT_EQ(request.title, "Your energy is full");
        EXPECT_EQ(request.content, "Your energy is full again. Time for the next hunt!");
    }
}

// The listener notes the energy timer's state at the moment the offer countdown reports. With the
// order reversed the second entry would read "energy running". The exact list also shows that
// neither Init nor the pause raised an offer update.
TEST_F(EnergyManagerTest, ResumingRestartsTheOfferCountdownBeforeTheEnergyTimer) {
    std::vector<std::string> order;
    SpecialOfferManager::updateTimer.Add(*this, [&](float left) {
        order.push_back("offer " + std::to_string(static_cast<int>(left)));
        order.push_back(EnergyManager::energyTimerActive ? "energy running" : "energy stopped");
    });
    StoreEnergy(3);
    EnergyManager::Init();
    AppStateEventDispatcher::WillPause.Fire();
    AppStateEventDispatcher::WillResume.Fire();
    EXPECT_EQ(order, (std::vector<std::string>{"offer -1", "energy stopped"}));
    EXPECT_TRUE(EnergyManager::energyTimerActive);
}

// The catch-up as the countdown once counted it, a unit at a time.
struct Caught {
    int units;
    float secondsIntoNextUnit;
};
// The refill time must be above zero or the loop would not end. 750 s at 300 goes to 450 and then
// 150, giving 2 units and 150 s. The comparison is strict, so exactly 300 s counts no unit.
Caught CatchUpOneUnitAtATime(float elapsed, float refill) {
    int units = 0;
    while (elapsed > refill) {
        ++units;
        elapsed -= refill;
    }
    return {units, elapsed};
}

TEST_F(EnergyManagerTest, TheCatchUpMatchesCountingUnitByUnit) {
    struct Case {
        const char* name;
        int refillSeconds;
        double away;  // seconds since the stored start
    };
    // No time away is an exact multiple of its refill time: there the countdown's first step adds
    // one more unit than this counting does.
    const Case cases[] = {
        {"a second away", 300, 1},
        {"just under a unit", 300, 299},
        {"just over a unit", 300, 301},
        {"between two units", 300, 750},
        {"many units of 7 s", 7, 1234},
        {"units of 2 s", 2, 333},
        {"more units than are missing", 7, 100000},
    };
    // Room for 400 units keeps all but the last case clear of the maximum; 100000 s at 7 s would
    // be 14285 units.
    constexpr int kRoom = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseTuning(kRoom, c.refillSeconds);
        StoreEnergy(0);
        StoreStartAt(-c.away);
        const Caught expected =
            CatchUpOneUnitAtATime(static_cast<float>(c.away), static_cast<float>(c.refillSeconds));

        EnergyManager::Init();
        EXPECT_EQ(PlayerData::energy(), std::min(expected.units, kRoom));
        if (expected.units < kRoom) {
            // With 1234 s at 7 s per unit, 176 units take 1232 s, so 2 s belong to the next unit
            // and 7 - 2 - 1 = 4 are left.
            EXPECT_FLOAT_EQ(EnergyManager::timeLeft, c.refillSeconds - expected.secondsIntoNextUnit - 1);
            EXPECT_EQ(StoredStartFromNow(), -expected.secondsIntoNextUnit);
        } else {
            EXPECT_FALSE(EnergyManager::energyTimerActive);
        }
        EnergyManager::StopEnergyCounter();
    }
}

// A refill time of zero once made the catch-up count forever at start-up.
TEST_F(EnergyManagerTest, ARefillTimeThatIsNoUsableNumberCatchesUpWithTheDefault) {
    // Zero, a negative number, a fraction below one second and plain words must all end at the
    // same default of 300 s, so 750 s away gives two units and 149 s left, as with a good tuning.
    const char* const refills[] = {"0", "-5", "0.5", "garbage", ""};
    for (const char* refill : refills) {
        SCOPED_TRACE(refill);
        UseTuning(kMaximum, refill);
        StoreEnergy(3);
        StoreStartAt(-750);
        EnergyManager::Init();
        EXPECT_EQ(PlayerData::energy(), 5);
        EXPECT_FLOAT_EQ(EnergyManager::timeLeft, 149);
        EnergyManager::StopEnergyCounter();
    }
}

TEST_F(EnergyManagerTest, AStoredTuningCopyWithABadRefillTimeCatchesUpWithTheDefault) {
    engine::testing::TempFolder data;
    // The data folder has to be set before TryLoadLocalConfig, which picks up the stored copy from
    // there.
    ASSERT_TRUE(engine::Application::SetPersistentDataPath(data.path().string()));
    std::string copy = ShippedTuningText();
    ReplaceValue(copy, "ContentVersion", "9999");
    ReplaceValue(copy, "EnergyRefillTime", "0");
    std::ofstream(data.path() / "modificators-and.txt", std::ios::binary) << copy;
    Vexmo::ProjectModificators::ModificatorsManager::Instance().TryLoadLocalConfig();
    // The bad value comes through the loading unchanged, so the default is chosen later, when the
    // timer reads it. The log capture starts after the loading for the same reason: the message
    // has to come from Init.
    ASSERT_EQ(Vexmo::ProjectModificators::ModificatorsManager::Instance().Get("EnergyRefillTime"), "0");

    StoreEnergy(3);
    StoreStartAt(-750);
    engine::LogCapture log;
    EnergyManager::Init();
    EXPECT_EQ(PlayerData::energy(), 5);
    EXPECT_FLOAT_EQ(EnergyManager::timeLeft, 149);
    EXPECT_TRUE(log.Contains("\"EnergyRefillTime\" is 0, outside 1..86400; using the default 300"));
    // Runs while the temporary folder still exists; the fixture's destructor makes the same call
    // only after the local folder object is gone.
    engine::Application::ResetForTesting();
}

}  // namespace
