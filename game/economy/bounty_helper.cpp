#include "game/economy/bounty_helper.h"

#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"

namespace {
using BountyState = PrefsContainer::BountyState;

void ProgressChanged(std::string_view key) {
    BountyHelper::SwrveUserProperties(key);
    BountyHelper::onBountyUpdated.Fire(std::string(key));
}
}  // namespace

void BountyHelper::AddBountyProgress(std::string_view key, int delta) {
    PlayerData::AddBountyProgress(key, delta);
    ProgressChanged(key);
}

void BountyHelper::SetBountyProgress(std::string_view key, int value) {
    PlayerData::SetBountyProgress(key, value);
    ProgressChanged(key);
}

bool BountyHelper::IsUnlocked(std::string_view key) {
    const BountyItem* bounty = GameDataHolder::bounties.Find(std::string(key));
    return bounty != nullptr && PlayerData::GetBountyProgress(key) >= bounty->quantity;
}

void BountyHelper::SwrveUserProperties(std::string_view key) {
    if (!IsUnlocked(key)) return;
    const int state = PlayerData::GetBountyState(key);
    if (state == BountyState::kRewardClaimed || state == BountyState::kCompletedReported) return;
    PlayerData::SetBountyState(key, BountyState::kCompletedReported);
}

void BountyHelper::ResetForTesting() noexcept {
    onBountyUpdated.Clear();
}
