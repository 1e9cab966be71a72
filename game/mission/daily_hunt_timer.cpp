/*
 * Turns the saved unlock date into a countdown held in static state, with at most one routine
 * tracked at a time. Run compares the date with the clock and either starts TimerUpdateC or raises
 * `onComplete` at once. ResetLock goes through Run again, so the time left is worked out anew from
 * the saved date.
 */
#include "game/mission/daily_hunt_timer.h"

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/stored_date.h"

namespace {
const StaticReset kReset{"DailyHuntTimer", &DailyHuntTimer::ResetForTesting};

// An empty text is now (the lock ends at this check); an unreadable one is logged and taken as now.
engine::DateTime UnlockMoment(const std::optional<std::string>& text, const engine::DateTime& now) {
    if (!text || text->empty()) return now;
    if (std::optional<engine::DateTime> parsed = StoredDate::Parse(*text)) return *parsed;
    engine::LogError("[DailyHuntTimer] unreadable daily-hunt unlock date \"" + *text + "\", taken as now");
    return now;
}
}  // namespace

void DailyHuntTimer::ResetForTesting() {
    updateTimer.Clear();
    onComplete.Clear();
    runningCountdown = {};
}

void DailyHuntTimer::StopCountdown() {
    if (!runningCountdown) return;
    if (RoutineManager* host = RoutineManager::instance.Get()) host->StopC(runningCountdown);
    runningCountdown = {};
}

void DailyHuntTimer::Run() {
    const PrefsContainer& prefs = PlayerData::prefs();
    if (prefs.dailyHuntLocked != 1) return;
    const engine::DateTime now = engine::DateTime::Now();
    const engine::DateTime unlock = UnlockMoment(prefs.dailyHuntUnlockDate, now);
    // The old countdown goes before a new one starts, or two routines would both raise the events.
    StopCountdown();
    if (unlock > now) {
        // The inner cast drops the fraction, so 90.7 seconds left start a countdown of 90.
        const auto lockTime = static_cast<float>(static_cast<long long>((unlock - now).TotalSeconds()));
        // Listeners get the starting value now instead of after the first half-second wait.
        updateTimer.Fire(lockTime);
        runningCountdown = RoutineManager::LaunchRoutine(TimerUpdateC(lockTime));
        return;
    }
    onComplete.Fire();
}

void DailyHuntTimer::ResetLock() {
    StopCountdown();
    // −1 clears the display first; if Run then finds no lock, no further value follows.
    updateTimer.Fire(-1.0f);
    Run();
}

engine::Routine DailyHuntTimer::TimerUpdateC(float lockTime) {
    double elapsed = 0;
    double last = engine::Time::time();
    while (elapsed <= lockTime) {
        co_await engine::WaitSeconds{0.5f};
        // Adds the time that really passed, since a wait can overrun: one that took 0.52 seconds
        // counts as 0.52, not 0.5.
        elapsed += engine::Time::time() - last;
        last = engine::Time::time();
        updateTimer.Fire(static_cast<float>(lockTime - elapsed));
    }
    // Cleared before the event, so a listener that calls Run or ResetLock does not try to stop the
    // routine it is being called from.
    runningCountdown = {};
    onComplete.Fire();
}
