#include "game/data/player_data.h"

#include <cassert>

#include "game/data/player_prefs_controller.h"

void PlayerData::Save() {
    if (PlayerPrefsController* controller = PlayerPrefsController::Instance()) controller->SavePrefs();
}

PrefsContainer& PlayerData::prefs() {
    assert(PlayerPrefsController::prefsContainer.has_value());
    return *PlayerPrefsController::prefsContainer;
}

void PlayerData::SetGold(int amount, bool /*sendUserData: no user-attribute hook yet*/) {
    prefs().gold = amount;
    Save();
}

void PlayerData::SetDiamonds(int amount, bool /*sendUserData: no user-attribute hook yet*/) {
    prefs().diamonds = amount;
    Save();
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
    latestPlayedTier = 0;
    latestRandomedFreelancePrey = {};
    latestRandomedFreelanceHunter = {};
}
