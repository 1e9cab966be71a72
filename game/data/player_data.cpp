/*
 * Edits the live player record in place and requests saves through the preferences controller. The
 * record must be built before a property is used, since each access goes through prefs(). The
 * daily hunt setters end with Save, while the two gun ID setters leave their change to a later
 * save request. Mission results take another path: a session queue written to DistributedPrefs.
 */
#include "game/data/player_data.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "game/core/global_helper.h"
#include "game/core/static_reset.h"
#include "game/data/distributed_prefs.h"
#include "game/data/player_prefs_controller.h"

void PlayerData::Save() {
    // Without a controller the request is dropped, though the change stays in the record.
    if (PlayerPrefsController* controller = PlayerPrefsController::Instance()) controller->SavePrefs();
}

PrefsContainer& PlayerData::prefs() {
    // The assert is compiled out under NDEBUG, so callers must ensure the record exists.
    assert(PlayerPrefsController::prefsContainer.has_value());
    return *PlayerPrefsController::prefsContainer;
}

void PlayerData::SetSelectedGunID(int gunID) {
    prefs().selectedGunID = gunID;
}

void PlayerData::SetEquippedGunID(int gunID) {
    prefs().equippedGunID = gunID;
}

void PlayerData::SetDailyHuntLocked(int locked) {
    prefs().dailyHuntLocked = locked;
    Save();
}

void PlayerData::SetDailyHuntUnlockDate(std::string_view date) {
    prefs().dailyHuntUnlockDate = std::string(date);
    Save();
}

void PlayerData::SetDailyHuntLockReason(int reason) {
    prefs().dailyHuntLockReason = reason;
    Save();
}

void PlayerData::SetDailyHuntForceState(int state) {
    prefs().dailyHuntForceState = state;
    Save();
}

int PlayerData::latestTier() {
    return prefs().latestTier;
}

void PlayerData::ResetForTesting() noexcept {
    gameCount = 0;
    loseCnt = 0;
    latestPlayedTier = 0;
    latestRandomedFreelancePrey = {};
    latestRandomedFreelanceHunter = {};
    // Assigning a fresh queue drops the old results and restores the cap of ten.
    lastMissionsSuccessRate = LimitedConcurrentQueue<bool>(kLastMissionsKept);
    ResetMissionsForTesting();
    ResetEnergyAndItemsForTesting();
}

void PlayerData::SaveLastMissionResult(bool success) {
    lastMissionsSuccessRate.Enqueue(success);
    // Stored as the queue itself: its items and its cap.
    const engine::CappedBoolQueue stored{lastMissionsSuccessRate.ToArray(), lastMissionsSuccessRate.Size()};
    DistributedPrefs::SetString(kLastMissionsSuccessRateKey, GlobalHelper::ObjectToStr(stored));
}

static const StaticReset kReset{"PlayerData", &PlayerData::ResetForTesting};
