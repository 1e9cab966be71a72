#pragma once
// The energy refill timer: below the maximum, one unit per "EnergyRefillTime"
// seconds of real time, also while the game is closed. The start of the unit
// being refilled is stored, so a pause or a restart catches up from it.
//
// One component under the persistent anchor hosts the countdown routine; all
// other state is static. Runs while energy is below the maximum after the last
// energy change (PlayerData::SetEnergy starts and stops it).

#include <optional>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/event_delegate.h"

class EnergyManager final : public engine::Component {
public:                                              // the component
    [[nodiscard]] static EnergyManager& instance();  // made under the anchor on first use

public:  // commands
    // Follows the application's pause, resume and quit, then starts the timer.
    static void Init();
    // Nothing at the maximum or while the timer runs; else a fresh countdown.
    static void StartEnergyTimer();
    static void StopEnergyCounter();  // also forgets the stored start
    static void GameWillPause();      // the paused routine is replaced on resume
    static void GameWillResume();     // also restarts the offer countdown
    static void GameLoseFocus();      // plans the full-energy reminder
    // The full-energy reminder (its own id) at the refill date, unless the energy
    // is at or above "MaximumNotificationEnergy" or the date is not ahead.
    static void SetNotification();

public:  // queries
    // When energy will be full: now without a stored start.
    [[nodiscard]] static engine::DateTime GetRefillDate();

public:  // stored-setting keys; only the refill start is ever written
    static constexpr std::string_view energyRefillTimePrefs = "EnergyRefillTimePrefs";
    static constexpr std::string_view currentRefillTimePrefs = "CurrentRefillTimePrefs";
    static constexpr std::string_view refillStartTimePrefs = "RefillStartTimePrefs";

public:  // state, at its values at program start
    static inline engine::Ref<EnergyManager> Instance;
    static inline EventExtensions::EventDelegate<> onEnergyRefill;     // after the timer added energy
    static inline EventExtensions::EventDelegate<float> onTimeChange;  // each counted second: seconds left
    static inline float timeLeft = 0;                                  // seconds until the next unit
    static inline bool energyTimerActive = false;
    engine::Routine energyTimerC;

    static void ResetForTesting();

private:
    struct CatchUp {
        int units;                   // refilled while away
        double secondsIntoNextUnit;  // of the unit now counting down
    };
    engine::Routine CountdownRoutine();
    [[nodiscard]] static CatchUp UnitsRefilledIn(double elapsedSeconds, float refillSeconds,
                                                 int missingUnits);
    [[nodiscard]] static float RefillSeconds();  // read at every use: the tuning may change
    [[nodiscard]] static std::optional<engine::DateTime> StoredStart();
    static void StoreStart(const engine::DateTime& start);
    static void ForgetStart();
};
