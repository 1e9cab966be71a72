#pragma once
// The countdown of the daily-hunt lock: after a won hunt the mode stays
// locked until the saved unlock moment. Run raises `updateTimer` with the
// seconds left every half second of game time and `onComplete` once the lock
// is over (at once when the moment has passed, as after a long pause).

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/event_delegate.h"

class DailyHuntTimer final : public engine::Component {
public:  // commands
    // Nothing unless the daily hunt is locked.
    static void Run();
    // The running countdown stopped, `updateTimer` with −1, then Run (also on resume).
    static void ResetLock();
    [[nodiscard]] static engine::Routine TimerUpdateC(float lockTime);

public:
    // Seconds left, or −1 when no countdown runs.
    static inline EventExtensions::EventDelegate<float> updateTimer;
    static inline EventExtensions::EventDelegate<> onComplete;
    static inline engine::Routine runningCountdown;
    static void ResetForTesting();

private:
    static void StopCountdown();
};
