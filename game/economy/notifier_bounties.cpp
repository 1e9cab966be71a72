#include "game/economy/notifier_bounties.h"

#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container.h"
#include "game/economy/bounty_helper.h"

void NotifierBounties::OnActivated() {
    CheckBountiesProgress();
    BountyHelper::onBountyUpdated.Add(*this, &NotifierBounties::BountyUpdated);
}

void NotifierBounties::OnDeactivated() {
    BountyHelper::onBountyUpdated.Remove(*this, &NotifierBounties::BountyUpdated);
}

void NotifierBounties::BountyUpdated(const std::string& /*bountyId*/) {
    CheckBountiesProgress();
}

void NotifierBounties::CheckBountiesProgress() {
    if (!PlayerPrefsController::prefsContainer) return;  // a menu built before any record is loaded
    const int count = UnlockedBountiesCount();
    SetHolderActive(count >= 1);
    if (count >= 1) ShowCount(count);
}

int NotifierBounties::UnlockedBountiesCount() {
    int count = 0;
    // The page's own rule, so the badge never counts a card the page shows locked.
    for (const auto& [key, bounty] : GameDataHolder::bounties) {
        if (PlayerData::GetBountyProgress(key) < bounty.UnlockQuantity()) continue;
        if (PlayerData::GetBountyState(key) != PrefsContainer::BountyState::kRewardClaimed) ++count;
    }
    return count;
}
