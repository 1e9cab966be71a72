#pragma once
// The player's whole saved state in one record: progress, currencies, guns,
// bounties, counters, switches, tutorial, daily and special-offer state. One
// instance is live at a time, held by PlayerPrefsController and written as
// one JSON text. Member names (misspellings included) are the stored format:
// the JSON description is in prefs_container_json.h.

#include <cstdint>
#include <nlohmann/ordered_map.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/daily_mission_data.h"
#include "game/economy/special_offer_container.h"
#include "game/player/gun_status.h"

class PrefsContainer {
public:
    // Progress of one bounty. unlockState: 0 made by Init, −1 made by a
    // progress change, kCompletedReported and kRewardClaimed set by the bounty logic.
    struct BountyState {
        static constexpr int kCompletedReported = -16735;
        static constexpr int kRewardClaimed = -634337;

        int progress = 0;
        int unlockState = 0;

        bool operator==(const BountyState&) const = default;
    };
    template <class V>
    using TextMap = nlohmann::ordered_map<std::string, V>;  // keeps the stored order

    static constexpr int kGunGroups = 14;
    static constexpr int kMaps = 5;
    static constexpr int kLastBoss = 31;

public:  // lifecycle
    PrefsContainer();
    // The fresh values; counters, daily and tutorial state are left as they are.
    // Reads the bounty and special-offer tables and the start tuning values.
    void Init();
    // Fills the members a stored text may lack that the game expects present.
    void FillMissingMembers();
    // After a load: gives the lists the fresh record's lengths and brings balances,
    // counters, gun levels and statuses, boss and tier progress into their ranges.
    // One text per change, for the log.
    [[nodiscard]] std::vector<std::string> RestoreShapes();

public:  // commands
    void AddBossProgress(int progress);
    void ClearGunImportList() noexcept { importedGunList.clear(); }
    void SavePadConfiguration(std::string_view key, std::string_view value);
    void AddGold(int amount) noexcept;
    void AddDiamond(int amount) noexcept;
    void SetTestData(int xp, int latestBossUnlockedID, int latestMissionUnlockedID,
                     std::vector<int> usableItems);
    void ClearPlayedFreelance();

public:  // queries
    // Anything a player earns past the first mission's basics (experience,
    // gold, a rank, a mission unlocked, a gun, a purchase): a record that
    // holds any of it is never wiped as a new player's.
    [[nodiscard]] bool HoldsProgress() const noexcept;
    [[nodiscard]] bool TryGetBounty(std::string_view key, BountyState& state) const;
    [[nodiscard]] std::string GetLastDailyHuntDate() const;
    [[nodiscard]] std::string GetLastDailyRewardDate() const;
    [[nodiscard]] int GetItemHelperPopupCnt(int defaultValue) const noexcept;
    [[nodiscard]] std::string GetPadConfiguration(std::string_view key) const;

public:  // stored state, in the stored order
    int xp = 0;
    float timeSpentInGame = 0;  // seconds
    int latestBossUnlockedID = 0;
    int latestMissionUnlockedID = 0;  // tier index × 30 + number in tier
    std::vector<int> usableItems;
    int rank = 0;
    int energy = 0;
    bool unlimitedEnergy = false;
    std::int64_t timestamp = 0;  // seconds since 1970 UTC, of the save before the one that wrote the text
    int MoPubAdsEnabled = 0;
    std::vector<int> ownedGuns;  // upgrade level per gun group, 0 = not owned
    std::vector<GunStatus> gunStatus;
    int selectedGunID = 0;
    std::vector<int> importedGunList;
    int equippedGunID = 0;
    int gold = 0;
    int diamonds = 0;
    int totalGoldGained = 0;
    std::optional<TextMap<BountyState>> bountiesData;
    int latestTier = 0;
    std::vector<int> latestMissionsUnlocked;  // per tier − 1
    int currentDailyHuntingMission = 0;       // −1: none
    std::vector<std::optional<std::vector<int>>> freelancePreyPlayedMissions;
    std::vector<std::optional<std::vector<int>>> freelanceHunterPlayedMissions;
    int sessionCnt = 0;
    int sessionCntRater = 0;
    int timeBonusesGained = 0;
    int noscopeBonusesGained = 0;
    int accuracyBonusesGained = 0;
    int headShotsCount = 0;
    int heartShotsCount = 0;
    int brainShotsCount = 0;
    int lungShotsCount = 0;
    int totalShots = 0;
    int shotsInTarget = 0;
    int totalZombieKilled = 0;
    int totalDinoKilled = 0;
    int totalPreyKilled = 0;
    int totalHunterKilled = 0;
    bool addTutorialCrystalBullet = false;
    int totalPurchaseCnt = 0;
    bool musicEnabled = false;
    bool soundEnabled = false;
    bool dontsaskEnabled = false;
    int lastEquippedGunID = 0;
    int qteWinCnt = 0;
    int qteFailCnt = 0;
    int totalQteWon = 0;
    int dailyHuntLocked = 0;  // 1: locked
    std::optional<std::string> dailyHuntUnlockDate;
    int dailyHuntLockReason = 0;
    std::optional<std::string> lastDailyHuntDate;
    int newHuntWaiting = 0;
    bool AdsAvailable = false;
    std::optional<std::string> lastDailyDate;
    std::optional<std::string> firstDailyRewardDayDate;
    std::optional<std::string> lastDailyRewardClaimDate;
    int lastDailyRewardTier = 0;
    std::optional<SpecialOfferContainer> specialOfferContainer;
    std::vector<std::optional<DailyMissionData>> dailyMissionData;
    std::optional<std::string> lastMissionDate;
    int itemHelperPopupCnt = 0;  // −1: not counted yet
    std::optional<std::string> tutorialEvents;
    std::optional<std::string> tutorialState;
    std::optional<TextMap<std::string>> padConfigurations;
    float lastAppVersion = 0;
    std::optional<std::string> language;
    bool forcedEn = false;
    int rated = 0;
    bool tutorialDailyMissionRandomed = false;
    int dailyHuntForceState = 0;  // position in the fixed order of the first daily hunts
    // Achievement steps counted in a mission and not yet sent, bounty key ->
    // summed steps in the order first queued; absent means none.
    std::optional<TextMap<int>> queuedAchievements;
    // Store transactions already granted, oldest first: the store hands a
    // purchase back until it is confirmed, and one granted before a crash
    // must not be granted again (economy/purchaser.h).
    std::vector<std::string> handledTransactions;
};
