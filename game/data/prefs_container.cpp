/*
 * Builds, fills and changes the saved player record in memory; nothing here touches the disk
 * itself. A constructed record has its fixed lists at full length and zeros elsewhere, Init then
 * turns it into a new player's, and FillMissingMembers only adds optional members that a stored
 * text lacked. Init, SavePadConfiguration and ClearPlayedFreelance also go through PlayerData's
 * static state, so they belong on the live record, while the other commands change this instance
 * alone and request no save.
 */
#include "game/data/prefs_container.h"

#include <algorithm>

#include "game/core/epoch_extensions.h"
#include "game/core/saturating_add.h"
#include "game/data/data_tuning.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/stored_date.h"

namespace {

// One zeroed entry per row of the bounty table, in the table's iteration order. With an empty
// table the result is a present but empty map, which FillMissingMembers will not fill again later.
PrefsContainer::TextMap<PrefsContainer::BountyState> FreshBounties() {
    PrefsContainer::TextMap<PrefsContainer::BountyState> bounties;
    for (const auto& [id, bounty] : GameDataHolder::bounties)
        bounties[id] = PrefsContainer::BountyState{0, 0};
    return bounties;
}

}  // namespace

// RestoreShapes takes its target lengths from a record constructed here, so changing a size also
// changes what loaded lists are cut or padded to.
PrefsContainer::PrefsContainer()
    : usableItems(3),
      ownedGuns(kGunGroups),
      gunStatus(kGunGroups, GunStatus::NotOwned),
      latestMissionsUnlocked(kMaps),
      freelancePreyPlayedMissions(kMaps),
      freelanceHunterPlayedMissions(kMaps),
      dailyMissionData(2) {}

bool PrefsContainer::HoldsProgress() const noexcept {
    // Compared with what Init gives a new player.
    const bool ownsAGun =
        std::any_of(ownedGuns.begin(), ownedGuns.end(), [](int level) { return level > 0; });
    // Init starts rank, mission, boss and tier at 1, so only higher values count. The gold and
    // diamond balances are left out because Init itself grants start amounts.
    return xp > 0 || totalGoldGained > 0 || rank > 1 || latestMissionUnlockedID > 1 ||
           latestBossUnlockedID > 1 || latestTier > 1 || totalPurchaseCnt > 0 ||
           !handledTransactions.empty() || ownsAGun;
}

void PrefsContainer::Init() {
    xp = 0;
    timeSpentInGame = 0;
    latestBossUnlockedID = 1;
    latestMissionUnlockedID = 1;
    rank = 1;
    unlimitedEnergy = false;
    energy = 10;

    std::fill(usableItems.begin(), usableItems.end(), 1);
    // Always the 14 groups, whatever length a stored text gave the arrays.
    if (ownedGuns.size() < kGunGroups) ownedGuns.resize(kGunGroups);
    if (gunStatus.size() < kGunGroups) gunStatus.resize(kGunGroups);
    // fill_n does not check the length, so both resizes must come first. Entries past the 14th in
    // a longer list keep their values.
    std::fill_n(ownedGuns.begin(), kGunGroups, 0);
    std::fill_n(gunStatus.begin(), kGunGroups, GunStatus::NotOwned);

    selectedGunID = 16;
    importedGunList.clear();
    equippedGunID = 16;

    padConfigurations.emplace();
    bountiesData = FreshBounties();

    latestTier = 1;
    MoPubAdsEnabled = 0;
    if (latestMissionsUnlocked.empty()) latestMissionsUnlocked.resize(kMaps);
    // Only the first tier is opened; the other entries keep what they held, 0 in a newly
    // constructed record.
    latestMissionsUnlocked[0] = 1;
    musicEnabled = true;
    currentDailyHuntingMission = -1;
    soundEnabled = true;
    dontsaskEnabled = false;
    lastEquippedGunID = 16;
    dailyHuntLockReason = 1;
    newHuntWaiting = 1;
    itemHelperPopupCnt = -1;
    sessionCnt = 1;
    sessionCntRater = 0;
    addTutorialCrystalBullet = false;

    timestamp = EpochExtensions::ToEpochTime(engine::DateTime::UtcNow());
    specialOfferContainer.emplace();

    // Through the facade, which writes the live record: Init runs only on it.
    PlayerData::SetGold(DataTuning::kStartGoldAmount.Get(), false);
    PlayerData::SetDiamonds(DataTuning::kStartPremiumAmount.Get(), false);
}

void PrefsContainer::FillMissingMembers() {
    if (!bountiesData) bountiesData = FreshBounties();
    if (!padConfigurations) padConfigurations.emplace();
    if (!specialOfferContainer) specialOfferContainer.emplace();
}

void PrefsContainer::AddBossProgress(int progress) {
    // From 30, a progress of 5 gives 31; from 3, a progress of −5 gives 1.
    latestBossUnlockedID = std::clamp(SaturatingAdd(latestBossUnlockedID, progress), 1, kLastBoss);
}

void PrefsContainer::SavePadConfiguration(std::string_view key, std::string_view value) {
    if (!padConfigurations) padConfigurations.emplace();
    (*padConfigurations)[std::string(key)] = std::string(value);
    PlayerData::Save();
}

// Moves the balance only: totalGoldGained stays as it is.
void PrefsContainer::AddGold(int amount) noexcept {
    gold = SaturatingAdd(gold, amount);
}

void PrefsContainer::AddDiamond(int amount) noexcept {
    diamonds = SaturatingAdd(diamonds, amount);
}

void PrefsContainer::SetTestData(int xpValue, int bossID, int missionID, std::vector<int> items) {
    xp = xpValue;
    latestBossUnlockedID = bossID;
    latestMissionUnlockedID = missionID;
    usableItems = std::move(items);
    rank = 1;
    unlimitedEnergy = false;
    energy = 10;
}

void PrefsContainer::ClearPlayedFreelance() {
    PlayerData::latestRandomedFreelancePrey.fill(-1);
    PlayerData::latestRandomedFreelanceHunter.fill(-1);
    // Each entry becomes a present, empty list instead of an absent one; the outer lists keep
    // their length.
    for (auto& played : freelancePreyPlayedMissions) played.emplace();
    for (auto& played : freelanceHunterPlayedMissions) played.emplace();
}

// `state` is written only when the result is true.
bool PrefsContainer::TryGetBounty(std::string_view key, BountyState& state) const {
    if (!bountiesData) return false;
    const auto found = bountiesData->find(std::string(key));
    if (found == bountiesData->end()) return false;
    state = found->second;
    return true;
}

// An absent or empty date reads as the present moment, which is not stored, so a later call can
// give a different text.
std::string PrefsContainer::GetLastDailyHuntDate() const {
    return lastDailyHuntDate && !lastDailyHuntDate->empty() ? *lastDailyHuntDate : StoredDate::NowText();
}

std::string PrefsContainer::GetLastDailyRewardDate() const {
    return lastDailyDate && !lastDailyDate->empty() ? *lastDailyDate : StoredDate::NowText();
}

int PrefsContainer::GetItemHelperPopupCnt(int defaultValue) const noexcept {
    return itemHelperPopupCnt == -1 ? defaultValue : itemHelperPopupCnt;
}

std::string PrefsContainer::GetPadConfiguration(std::string_view key) const {
    if (!padConfigurations) return "";
    const auto found = padConfigurations->find(std::string(key));
    return found == padConfigurations->end() ? std::string() : found->second;
}
