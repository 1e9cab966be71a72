#include "game/data/player_data.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "game/core/global_helper.h"
#include "game/core/static_reset.h"
#include "game/data/distributed_prefs.h"
#include "game/data/player_prefs_controller.h"

void PlayerData::Save() {
    if (PlayerPrefsController* controller = PlayerPrefsController::Instance()) controller->SavePrefs();
}

PrefsContainer& PlayerData::prefs() {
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
    lastMissionsSuccessRate = {{}, kLastMissionsKept};
    ResetMissionsForTesting();
    ResetEnergyAndItemsForTesting();
}

void PlayerData::SaveLastMissionResult(bool success) {
    auto& results = lastMissionsSuccessRate.items;
    results.push_back(success);
    // A queue read back with more results than its cap is trimmed here, oldest first.
    const auto cap = static_cast<std::size_t>(std::max(lastMissionsSuccessRate.size, 0));
    if (results.size() > cap) results.erase(results.begin(), results.end() - static_cast<std::ptrdiff_t>(cap));
    DistributedPrefs::SetString(kLastMissionsSuccessRateKey, GlobalHelper::ObjectToStr(lastMissionsSuccessRate));
}

static const StaticReset kReset{"PlayerData", &PlayerData::ResetForTesting};
