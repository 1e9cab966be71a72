#pragma once
// The facade through which the game reads and changes the saved player record
// (PlayerPrefsController::prefsContainer). Setters that save end with Save, a
// save request, never a direct write. Holds the session state that is not
// part of the record.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/nrbf.h"
#include "engine/core/routine.h"
#include "game/core/event_delegate.h"
#include "game/core/limited_concurrent_queue.h"
#include "game/data/prefs_container.h"
#include "game/mission/mission_modes.h"
#include "game/player/gun.h"

class GameMissionData;

class PlayerData {
public:  // saving
    // A save request to the controller; nothing while the application quits.
    static void Save();

public:                                            // record properties
    [[nodiscard]] static PrefsContainer& prefs();  // the live record; asserts that one is built
    static void SetSelectedGunID(int gunID);       // no save
    static void SetEquippedGunID(int gunID);       // no save
    static void SetDailyHuntLocked(int locked);
    static void SetDailyHuntUnlockDate(std::string_view date);
    static void SetDailyHuntLockReason(int reason);
    static void SetDailyHuntForceState(int state);
    [[nodiscard]] static int latestTier();
    static void SetLatestTier(int value);  // clamped to 1..5 and only raised; saves either way

    // Counters that a leaderboard mirrors: each setter reports the new total, then saves.
    static void SetTotalZombieKilled(int value);
    static void SetTotalPreyKilled(int value);
    static void SetTotalHunterKilled(int value);
    static void SetHeadShotsCount(int value);
    static void SetHeartShotsCount(int value);
    static void SetBrainShotsCount(int value);
    static void SetLungShotsCount(int value);
    static void SetTimeBonusesGained(int value);
    static void SetAccuracyBonusesGained(int value);
    static void SetTotalQteWon(int value);
    [[nodiscard]] static float accuracy();  // shots in target per shot; 0 without shots
    // Plain counters and values: each setter saves.
    static void SetXp(int value);
    static void SetRank(int value);
    static void SetUnlimitedEnergy(bool value);
    static void SetLatestUnlockedMissionID(int value);
    static void SetSessionCnt(int value);
    static void SetSessionRater(int value);
    static void SetTotalShots(int value);
    static void SetShotsInTarget(int value);
    static void SetTotalDinoKilled(int value);
    static void SetTotalPurchaseCnt(int value);
    [[nodiscard]] static int totalHuntings();    // zombies and dinosaurs killed
    [[nodiscard]] static int totalGoldGained();  // every gold gain, also those not added to the balance

public:                                                               // tiers, missions and bosses
    [[nodiscard]] static int GetLastMissionsUnlocked(int tierID);     // tier index 5 gives 0
    static void SetLastMissionsUnlocked(int tierID, int value);       // never lowers an entry
    static void SetLastMissionsUnlockedDebug(int tierID, int value);  // clamped to 1..31
    [[nodiscard]] static int GetLastMissionsUnlockedGlobal();         // −1: none unlocked
    [[nodiscard]] static int GetLastBossUnlocked();                   // also mirrors "bossCompleted"
    static void AddLastBossUnlocked(int count);
    [[nodiscard]] static int GetCurrentDailyHuntingMission();  // −1: none
    static void SetCurrentDailyHuntingMission(int id);         // also stamps the hunt date
    [[nodiscard]] static int BossCompleted();
    static void SetBossCompleted(int value);  // flushes the store at once

public:  // currencies; sendUserData also reports the balance attribute
    [[nodiscard]] static int gold();
    [[nodiscard]] static int diamonds();
    static void SetGold(int amount, bool sendUserData);
    static void SetDiamonds(int amount, bool sendUserData);
    static void AddGold(int amount, bool sendUserData, bool addToBalance);
    static void SpendGold(int amount, bool sendUserData, bool addToBalance);  // amount negative
    static void AddDiamonds(int amount, bool sendUserData, bool addToBalance);
    static void SpendDiamonds(int amount, bool sendUserData, bool addToBalance);

public:  // usable items, index 0 to 2
    [[nodiscard]] static int GetItem(int i);
    static void SetItem(int i, int value);

public:  // energy, kept within 0..Global::maximumEnergy
    [[nodiscard]] static int energy();
    // Clamps, tells the listeners, starts the refill timer below the maximum
    // and stops it at the maximum, then saves.
    static void SetEnergy(int value);
    static void AddEnergy(int amount);
    // Spends the absolute amount unless energy is unlimited; the statistics count it either way.
    static void SpentEnergy(int amount, int mapNo, MissionModes mode);
    // The spending statistics: stored at once outside the record, no record save.
    static void GatherEnergySWRVEData(int amount, int mapNo, MissionModes mode);
    [[nodiscard]] static int LastUnlockedMap();  // the latest tier

    static constexpr std::string_view kEnergySpentOnMapsKey = "EnergySpentOnMaps";
    static constexpr std::string_view kEnergySpentOnFreelanceMapsKey = "EnergySpentOnFreelanceMaps";
    static inline engine::Int32Dictionary energySpentOnMap;           // map number → energy spent
    static inline engine::Int32Dictionary energySpentOnFreelanceMap;  // the same, freelance missions only
    static inline EventExtensions::EventDelegate<> onEnergyChanged;

public:  // usable items with the boost report and the item bar
    // Bought items (not gifted) count towards "SWRVEtotalBoostsBought".
    static void AddToItem(int i, int amount, bool gifted);
    // The same, shown on the item bar: the old counts first, then the count-up.
    static void AddToItemWithBar(int i, int amount, bool gifted);
    // Items added already (credited with the claim that pays them) shown on the
    // item bar as AddToItemWithBar shows them: a count-up to the stored count.
    static void ShowItemGainOnBar(int i, int amount);
    // Every item, on the bar; counts no purchase and sends no report.
    static void AddToAllItemsWithBar(int amount);
    // Pushes the boost report 3 s further, so a burst of changes sends it once.
    static void TrySendSwrve();

    static inline engine::Routine userSendC;  // the pending boost report

    static void ResetEnergyAndItemsForTesting() noexcept;

public:                                               // guns, by group index 0 to 13
    [[nodiscard]] static int GetOwnedGun(int group);  // 0: not owned, else the level 1 to 15
    static void SetOwnedGun(int group, int level);    // also advances the upgrade bounties
    static void SetOwnedGunDEBUG(int group, int level);
    [[nodiscard]] static GunStatus GetGunStatus(int group);
    static void SetGunStatus(int group, GunStatus status);
    [[nodiscard]] static Gun GetEquipedGun();     // an id absent from the gun table throws
    [[nodiscard]] static int equippedGunGroup();  // −1: the equipped id is not in the gun table
    static void SetGunImportComplete(int group);
    static void RemoveGunImportComplete(int gunID);  // gunID: group + 1
    [[nodiscard]] static bool IsImported(int group);
    [[nodiscard]] static int ImportedGunCount();
    [[nodiscard]] static int GetImportedGun(int no);
    static void ClearGunImportList();

public:                                                                // bounties, by the bounty id text
    [[nodiscard]] static int GetBountyProgress(std::string_view key);  // 0 without an entry
    [[nodiscard]] static int GetBountyState(std::string_view key);     // −1 without an entry
    static void SetBountyProgress(std::string_view key, int value);
    static void AddBountyProgress(std::string_view key, int delta);
    static void SetBountyState(std::string_view key, int state);
    // The share of completed bounties whose reward was claimed; 0 when none is completed.
    [[nodiscard]] static float GetBountyClaimRate();

public:  // mission statistics, stored outside the record
    // Keeps the newest ten results and stores them under "LastMissionsSuccessRate"; no record save.
    static void SaveLastMissionResult(bool success);

public:  // stored-setting keys kept outside the record
    static constexpr std::string_view kBossCompletedKey = "bossCompleted";
    // Key prefixes of the timed gun import's stored waiting time and start date.
    static constexpr std::string_view upgradeLockPrefs = "gunImportTimePrefs";
    static constexpr std::string_view upgradeLockDatePrefs = "gunImportDatePrefs";
    static constexpr std::string_view kLastMissionsSuccessRateKey = "LastMissionsSuccessRate";
    static constexpr int kLastMissionsKept = 10;

public:                               // session state, not saved in the record
    static inline int gameCount = 0;  // missions started since the process started
    static inline int loseCnt = 0;    // missions lost in a row
    static inline int latestPlayedTier = 0;
    static inline std::array<int, PrefsContainer::kMaps> latestRandomedFreelancePrey{};
    static inline std::array<int, PrefsContainer::kMaps> latestRandomedFreelanceHunter{};
    static inline LimitedConcurrentQueue<bool> lastMissionsSuccessRate{kLastMissionsKept};  // oldest first

    static void ResetForTesting() noexcept;

public:  // missions chosen on the map page, session state
    using FreelancePicks =
        std::array<std::shared_ptr<GameMissionData>, PrefsContainer::kMaps>;  // per map − 1

    static inline MissionModes activeMode = MissionModes::None;
    // Shared with the mission set-up, which plays this very record through every restart.
    static inline std::shared_ptr<GameMissionData> selectedMissionGameData;
    static inline FreelancePicks freelancePreyMapsRandom{};
    static inline FreelancePicks freelanceHunterMapsRandom{};

    // The freelance mission offered on the map (1 to 5), drawn on first use;
    // none when the map has no mission to draw.
    [[nodiscard]] static std::shared_ptr<GameMissionData> GetFreelancePrey(int selectedMap);
    [[nodiscard]] static std::shared_ptr<GameMissionData> GetFreelanceHunter(int selectedMap);
    // The record's total play time as hours and minutes, "12H 05M".
    [[nodiscard]] static std::string timeSpentInGame();
    // Called by ResetForTesting.
    static void ResetMissionsForTesting() noexcept;

    PlayerData() = delete;
};
