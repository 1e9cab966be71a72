#pragma once
// The facade through which the game reads and changes the saved player record
// (PlayerPrefsController::prefsContainer). Setters that save end with Save, a
// save request, never a direct write. Holds the session state that is not
// part of the record.

#include <array>
#include <string>
#include <string_view>

#include "game/data/prefs_container.h"

class PlayerData {
public:  // saving
    // A save request to the controller; nothing while the application quits.
    static void Save();

public:                                            // record properties
    [[nodiscard]] static PrefsContainer& prefs();  // the live record; asserts that one is built
    static void SetGold(int amount, bool sendUserData);
    static void SetDiamonds(int amount, bool sendUserData);
    static void SetSelectedGunID(int gunID);  // no save
    static void SetEquippedGunID(int gunID);  // no save
    static void SetDailyHuntLocked(int locked);
    static void SetDailyHuntUnlockDate(std::string_view date);
    static void SetDailyHuntLockReason(int reason);
    static void SetDailyHuntForceState(int state);
    [[nodiscard]] static int latestTier();

public:  // session state, not saved in the record
    static inline int latestPlayedTier = 0;
    static inline std::array<int, PrefsContainer::kMaps> latestRandomedFreelancePrey{};
    static inline std::array<int, PrefsContainer::kMaps> latestRandomedFreelanceHunter{};

    static void ResetForTesting() noexcept;

    PlayerData() = delete;
};
