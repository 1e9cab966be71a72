#include "game/economy/energy_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/stored_date.h"
#include "game/data/string_manager.h"
#include "game/economy/economy_tuning.h"
#include "game/economy/special_offer_manager.h"
#include "game/services/notification_main.h"

EnergyManager& EnergyManager::instance() {
    if (!Instance) Instance = GlobalHelper::SpawnScriptInstance<EnergyManager>(PersistentAnchor::Get());
    return *Instance;
}

void EnergyManager::Init() {
    // A second call must not leave every handler subscribed twice.
    AppStateEventDispatcher::WillResume.Remove(&EnergyManager::GameWillResume);
    AppStateEventDispatcher::WillPause.Remove(&EnergyManager::GameWillPause);
    AppStateEventDispatcher::WillPause.Remove(&EnergyManager::GameLoseFocus);
    AppStateEventDispatcher::WillQuit.Remove(&EnergyManager::SetNotification);
    AppStateEventDispatcher::WillResume.Add(&EnergyManager::GameWillResume);
    AppStateEventDispatcher::WillPause.Add(&EnergyManager::GameWillPause);
    AppStateEventDispatcher::WillPause.Add(&EnergyManager::GameLoseFocus);
    AppStateEventDispatcher::WillQuit.Add(&EnergyManager::SetNotification);
    StartEnergyTimer();
}

void EnergyManager::StartEnergyTimer() {
    if (PlayerData::energy() >= Global::maximumEnergy() || energyTimerActive) return;
    energyTimerActive = true;
    EnergyManager& manager = instance();
    if (manager.energyTimerC) manager.StopRoutine(manager.energyTimerC);
    // Recorded before it starts: its first step may already add the unit, and
    // the energy setter then replaces this countdown with the next one.
    manager.energyTimerC = manager.CountdownRoutine();
    manager.StartRoutine(manager.energyTimerC);
}

void EnergyManager::StopEnergyCounter() {
    if (Instance && Instance->energyTimerC) Instance->StopRoutine(Instance->energyTimerC);
    ForgetStart();
    energyTimerActive = false;
}

void EnergyManager::GameWillPause() {
    energyTimerActive = false;
}

void EnergyManager::GameWillResume() {
    SpecialOfferManager::ResetTimer();
    StartEnergyTimer();
}

void EnergyManager::GameLoseFocus() {
    SetNotification();
}

void EnergyManager::SetNotification() {
    if (PlayerData::energy() >= EconomyTuning::kMaximumNotificationEnergy.Get()) return;
    const engine::DateTime fireDate = GetRefillDate();
    if (!(fireDate > engine::DateTime::Now())) return;
    NotificationMain* notifications = NotificationMain::Instance.Get();
    if (!notifications) return;
    notifications->CreateNotification(fireDate, StringManager::Get("notificationTitle_full_energy"),
                                      StringManager::Get("notificationDesc_full_energy"),
                                      NotificationMain::kFullEnergyId);
}

engine::DateTime EnergyManager::GetRefillDate() {
    const std::optional<engine::DateTime> start = StoredStart();
    if (!start) return engine::DateTime::Now();
    const int missing = Global::maximumEnergy() - PlayerData::energy();
    return start->AddSeconds(static_cast<double>(RefillSeconds()) * missing);
}

void EnergyManager::ResetForTesting() {
    Instance.Reset();
    onEnergyRefill.Clear();
    onTimeChange.Clear();
    timeLeft = 0;
    energyTimerActive = false;
}

// --- private ---

engine::Routine EnergyManager::CountdownRoutine() {
    if (PlayerData::energy() == Global::maximumEnergy()) co_return;
    const std::optional<engine::DateTime> start = StoredStart();
    const float refill = RefillSeconds();
    timeLeft = refill;
    if (!start) {
        StoreStart(engine::DateTime::Now());
    } else {
        // Catch up on the units refilled while the game was paused or closed.
        const engine::DateTime now = engine::DateTime::Now();
        const CatchUp caught = UnitsRefilledIn((now - *start).TotalSeconds(), refill,
                                               Global::maximumEnergy() - PlayerData::energy());
        const int gained = caught.units;
        const double elapsed = caught.secondsIntoNextUnit;
        PlayerData::AddEnergy(gained);
        if (gained >= 1) {
            engine::Log("[EnergyManager] " + std::to_string(gained) + " energy refilled meanwhile: energy " +
                        std::to_string(PlayerData::energy()));
            onEnergyRefill.Fire();
        }
        if (PlayerData::energy() >= Global::maximumEnergy()) {
            energyTimerActive = false;
            ForgetStart();
            co_return;
        }
        timeLeft = static_cast<float>(refill - elapsed);
        StoreStart(now.AddSeconds(-elapsed));
    }
    while (timeLeft > 0) {
        timeLeft -= 1;
        co_await engine::WaitSeconds(1);
        onTimeChange.Fire(timeLeft);
    }
    // Flag clear and start forgotten first: the setter then starts the next unit now.
    energyTimerActive = false;
    ForgetStart();
    PlayerData::AddEnergy(1);
    onEnergyRefill.Fire();
}

float EnergyManager::RefillSeconds() {
    return static_cast<float>(EconomyTuning::kEnergyRefillTime.Get());
}

// Whole units strictly inside the elapsed time: an exact multiple leaves the
// last unit to count down in full, as the countdown itself would. By division,
// so that years away cost no more than a minute; never more than the missing
// units, which is all the energy setter would keep. A clock set back (elapsed
// below zero) gains nothing and lengthens the unit, as before.
EnergyManager::CatchUp EnergyManager::UnitsRefilledIn(double elapsedSeconds, float refillSeconds,
                                                      int missingUnits) {
    const double refill = std::max(1.0, static_cast<double>(refillSeconds));
    if (!(elapsedSeconds > refill)) return {0, elapsedSeconds};
    const double whole = std::ceil(elapsedSeconds / refill) - 1.0;
    const double units = std::min(whole, static_cast<double>(std::max(missingUnits, 0)));
    return {static_cast<int>(units), elapsedSeconds - whole * refill};
}

std::optional<engine::DateTime> EnergyManager::StoredStart() {
    if (!engine::Prefs::HasKey(refillStartTimePrefs)) return std::nullopt;
    const std::string text = engine::Prefs::GetString(refillStartTimePrefs);
    std::optional<engine::DateTime> start = StoredDate::Parse(text);
    // A start that no longer reads (the culture changed between runs) restarts
    // the unit now rather than stopping the timer for good.
    if (!start)
        engine::LogWarning("EnergyManager: unreadable refill start \"" + text + "\"; the unit starts again");
    return start;
}

void EnergyManager::StoreStart(const engine::DateTime& start) {
    engine::Prefs::SetString(refillStartTimePrefs, StoredDate::ToText(start));
}

void EnergyManager::ForgetStart() {
    engine::Prefs::DeleteKey(refillStartTimePrefs);
}

static const StaticReset kReset{"EnergyManager", &EnergyManager::ResetForTesting};
