// The facade's tier, mission and boss progress.

#include <algorithm>
#include <cmath>

#include "engine/app/prefs.h"
#include "game/data/player_data.h"
#include "game/data/stored_date.h"

namespace {
// Keeps tier, mission and boss progress in step. Boss progress decides the latest tier, a newly
// reached tier opens its first mission, and that mission raises the global mission id. Tiers are
// numbered from 1 in latestTier but from 0 in the per-tier mission list. The boss id is also
// mirrored in a separate key of the engine's store.
constexpr int kTiers = PrefsContainer::kMaps;
constexpr int kMissionsPerTier = 30;  // a global mission id is tier index × 30 + number in tier
constexpr int kBossesPerTier = 6;
}  // namespace

void PlayerData::SetLatestTier(int value) {
    value = std::clamp(value, 1, kTiers);
    // The tier only rises. Reaching tier 3 sets entry 2 to mission 1, which makes the global id at
    // least 1 + 2 × 30 = 61.
    if (prefs().latestTier < value) {
        prefs().latestTier = value;
        SetLastMissionsUnlocked(value - 1, 1);
    }
    Save();
}

int PlayerData::GetLastMissionsUnlocked(int tierID) {
    // One past the last index answers 0, so a caller may ask about the tier after the last; at()
    // rejects other indexes out of range.
    if (tierID == kTiers) return 0;
    return prefs().latestMissionsUnlocked.at(static_cast<std::size_t>(tierID));
}

void PlayerData::SetLastMissionsUnlocked(int tierID, int value) {
    int& entry = prefs().latestMissionsUnlocked.at(static_cast<std::size_t>(tierID));
    // A lower value is ignored, but an equal one goes on and can still lift a global id that lags
    // behind.
    if (value < entry) return;
    entry = value;
    const int global = GetLastMissionsUnlocked(tierID) + tierID * kMissionsPerTier;
    if (prefs().latestMissionUnlockedID < global) {
        prefs().latestMissionUnlockedID = global;
        Save();
    }
    Save();
}

// Can lower a tier's progress, and leaves the global mission id as it was.
void PlayerData::SetLastMissionsUnlockedDebug(int tierID, int value) {
    prefs().latestMissionsUnlocked.at(static_cast<std::size_t>(tierID)) =
        std::clamp(value, 1, PrefsContainer::kLastBoss);
    Save();
}

int PlayerData::GetLastMissionsUnlockedGlobal() {
    int result = -1;
    for (int tier = 0; tier < kTiers; ++tier) {
        // The highest tier with an unlocked mission wins: 30 in tier 0 and 4 in tier 1 give 34.
        // With none unlocked the result stays -1.
        if (const int unlocked = GetLastMissionsUnlocked(tier); unlocked > 0)
            result = unlocked + tier * kMissionsPerTier;
    }
    return result;
}

int PlayerData::GetLastBossUnlocked() {
    // Read often by the menus: the mirror is written and flushed only when it lags.
    const int boss = prefs().latestBossUnlockedID;
    if (BossCompleted() != boss) SetBossCompleted(boss);
    return boss;
}

void PlayerData::AddLastBossUnlocked(int count) {
    prefs().AddBossProgress(count);
    // Read after AddBossProgress so the new id counts. Rounding up makes boss 6 tier 1 and boss 7
    // tier 2; an id of 0 gives 0, which SetLatestTier clamps to 1.
    const float bossTiers = static_cast<float>(prefs().latestBossUnlockedID) / kBossesPerTier;
    SetLatestTier(static_cast<int>(std::ceil(bossTiers)));
    Save();
}

int PlayerData::BossCompleted() {
    return engine::Prefs::GetInt(kBossCompletedKey, 0);
}

void PlayerData::SetBossCompleted(int value) {
    engine::Prefs::SetInt(kBossCompletedKey, value);
    engine::Prefs::Save();
}

int PlayerData::GetCurrentDailyHuntingMission() {
    return prefs().currentDailyHuntingMission;
}

void PlayerData::SetCurrentDailyHuntingMission(int id) {
    prefs().currentDailyHuntingMission = id;
    // The invariant stored form, so that the date reads back under any culture.
    prefs().lastDailyHuntDate = StoredDate::NowText();
    Save();
}
