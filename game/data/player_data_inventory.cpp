// The facade's currencies, usable items, guns and bounties.

#include <algorithm>

#include "game/core/saturating_add.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/economy/bounty_helper.h"
#include "game/economy/virtual_currency_controller.h"
#include "game/services/swrve_user_attributes_manager.h"

namespace {
// Reads and changes what the player owns: currencies, usable items, guns and bounty progress.
// Balance changes go through VirtualCurrencyController and end in BalanceChanged, while items,
// guns and bounties are edited directly in the shared record and followed by a save request. Guns
// are addressed by a zero-based group, and a group or item index outside the stored range makes
// at() throw. Upgrading a gun also feeds the bounties, whose entries are created on the first
// write.
constexpr int kMaximumGunLevel = 15;

// The bounty map is optional in the record, so the first write creates it. The getters use
// TryGetBounty instead and do not come through here.
PrefsContainer::TextMap<PrefsContainer::BountyState>& Bounties() {
    auto& bounties = PlayerData::prefs().bountiesData;
    if (!bounties) bounties.emplace();
    return *bounties;
}

// Entry of the bounty, made as {0, −1} when absent: both progress changes and
// state changes on an absent bounty start from there.
PrefsContainer::BountyState& BountyEntry(std::string_view key, int absentState) {
    auto& bounties = Bounties();
    const auto found = bounties.find(std::string(key));
    if (found != bounties.end()) return found->second;
    return bounties.emplace(std::string(key), PrefsContainer::BountyState{0, absentState}).first->second;
}
}  // namespace

namespace {
// Every balance change ends alike: the optional balance attribute, then a save request.
void BalanceChanged(bool sendUserData) {
    if (sendUserData) SwrveUserAttributesManager::GameBalanceUserCP();
    PlayerData::Save();
}
}  // namespace

int PlayerData::gold() {
    return VirtualCurrencyController::VirtualCurrencyBalance(CurrencyEnum::Gold);
}

int PlayerData::diamonds() {
    return prefs().diamonds;
}

void PlayerData::SetGold(int amount, bool sendUserData) {
    VirtualCurrencyController::SetBalance(CurrencyEnum::Gold, amount);
    BalanceChanged(sendUserData);
}

void PlayerData::SetDiamonds(int amount, bool sendUserData) {
    VirtualCurrencyController::SetBalance(CurrencyEnum::Diamond, amount);
    BalanceChanged(sendUserData);
}

// Unlike SpendGold, this also raises the lifetime total of gold gained, which is separate from the
// balance.
void PlayerData::AddGold(int amount, bool sendUserData, bool addToBalance) {
    // The running total grows even when the amount is not added to the balance.
    PlayerPrefsController::AddTotalGoldGained(amount);
    VirtualCurrencyController::ChangeBalance(CurrencyEnum::Gold, amount, addToBalance);
    BalanceChanged(sendUserData);
}

void PlayerData::SpendGold(int amount, bool sendUserData, bool addToBalance) {
    VirtualCurrencyController::ChangeBalance(CurrencyEnum::Gold, amount, addToBalance);
    BalanceChanged(sendUserData);
}

void PlayerData::AddDiamonds(int amount, bool sendUserData, bool addToBalance) {
    VirtualCurrencyController::ChangeBalance(CurrencyEnum::Diamond, amount, addToBalance);
    BalanceChanged(sendUserData);
}

void PlayerData::SpendDiamonds(int amount, bool sendUserData, bool addToBalance) {
    AddDiamonds(amount, sendUserData, addToBalance);
}

int PlayerData::GetItem(int i) {
    return prefs().usableItems.at(static_cast<std::size_t>(i));
}

// Replaces the count as given; adding with saturation is left to callers such as AddToItem.
void PlayerData::SetItem(int i, int value) {
    prefs().usableItems.at(static_cast<std::size_t>(i)) = value;
    Save();
}

int PlayerData::GetOwnedGun(int group) {
    return prefs().ownedGuns.at(static_cast<std::size_t>(group));
}

// Sets the level without touching the upgrade bounties that SetOwnedGun advances.
void PlayerData::SetOwnedGunDEBUG(int group, int level) {
    prefs().ownedGuns.at(static_cast<std::size_t>(group)) = level;
    Save();
}

GunStatus PlayerData::GetGunStatus(int group) {
    return prefs().gunStatus.at(static_cast<std::size_t>(group));
}

void PlayerData::SetGunStatus(int group, GunStatus status) {
    prefs().gunStatus.at(static_cast<std::size_t>(group)) = status;
    Save();
}

void PlayerData::SetOwnedGun(int group, int level) {
    // Every call with level 15 counts one more step, even if the gun already had that level, so
    // call this once per upgrade.
    if (level == kMaximumGunLevel) BountyHelper::AddBountyProgress("upgrade_weapon_10", 1);
    // This bounty follows the highest level reached by any gun, not a sum: with progress 4, a gun
    // set to level 6 asks for 6, and another then set to 3 leaves it alone.
    if (GetBountyProgress("upgrade_weapon") < level) BountyHelper::SetBountyProgress("upgrade_weapon", level);
    prefs().ownedGuns.at(static_cast<std::size_t>(group)) = level;
    Save();
}

Gun PlayerData::GetEquipedGun() {
    return GameDataHolder::GetGun(prefs().equippedGunID);
}

// Turns the one-based gunID of the table entry into a zero-based group, so 2 gives 1. An equipped
// id missing from the table gives -1, which must be checked before it is used as a group, since
// at() would throw on it.
int PlayerData::equippedGunGroup() {
    const Gun* gun = GameDataHolder::guns.Find(prefs().equippedGunID);
    return gun == nullptr ? -1 : gun->gunID - 1;
}

void PlayerData::SetGunImportComplete(int group) {
    // Keeps each group in the list at most once, which lets RemoveGunImportComplete erase just the
    // first match.
    if (IsImported(group)) return;
    prefs().importedGunList.push_back(group);
    Save();
}

// Takes a one-based id although the list holds zero-based groups: 4 removes group 3. An id that is
// not listed changes nothing and requests no save.
void PlayerData::RemoveGunImportComplete(int gunID) {
    auto& list = prefs().importedGunList;
    const auto found = std::find(list.begin(), list.end(), gunID - 1);
    if (found == list.end()) return;
    list.erase(found);
    Save();
}

bool PlayerData::IsImported(int group) {
    const auto& list = prefs().importedGunList;
    return std::find(list.begin(), list.end(), group) != list.end();
}

int PlayerData::ImportedGunCount() {
    return static_cast<int>(prefs().importedGunList.size());
}

// The argument is a position from 0 to ImportedGunCount() - 1, not a group; a removal shifts the
// later positions down.
int PlayerData::GetImportedGun(int no) {
    return prefs().importedGunList.at(static_cast<std::size_t>(no));
}

void PlayerData::ClearGunImportList() {
    prefs().ClearGunImportList();
    Save();
}

int PlayerData::GetBountyProgress(std::string_view key) {
    PrefsContainer::BountyState state;
    return prefs().TryGetBounty(key, state) ? state.progress : 0;
}

// An absent bounty reads as -1, the same state BountyEntry gives an entry first made by a progress
// change.
int PlayerData::GetBountyState(std::string_view key) {
    PrefsContainer::BountyState state;
    return prefs().TryGetBounty(key, state) ? state.unlockState : -1;
}

void PlayerData::SetBountyProgress(std::string_view key, int value) {
    BountyEntry(key, -1).progress = value;
    Save();
}

void PlayerData::AddBountyProgress(std::string_view key, int delta) {
    int& progress = BountyEntry(key, -1).progress;
    progress = SaturatingAdd(progress, delta);
    Save();
}

void PlayerData::SetBountyState(std::string_view key, int state) {
    BountyEntry(key, state).unlockState = state;
    Save();
}

// Share of completed bounties whose reward has been claimed: with 4 completed and 1 unclaimed, (4
// - 1) / 4 gives 0.75. With none completed the result is 0, which also avoids dividing by zero.
float PlayerData::GetBountyClaimRate() {
    int completed = 0;
    int unclaimed = 0;
    for (const auto& [key, bounty] : GameDataHolder::bounties) {
        // Completion is judged from progress alone, so a bounty with no entry counts as progress 0
        // and is skipped unless its quantity is 0 or less.
        if (GetBountyProgress(key) < bounty.quantity) continue;
        ++completed;
        if (GetBountyState(key) != PrefsContainer::BountyState::kRewardClaimed) ++unclaimed;
    }
    if (completed == 0) return 0;
    return static_cast<float>(completed - unclaimed) / static_cast<float>(completed);
}
