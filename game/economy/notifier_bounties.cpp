#include "game/economy/notifier_bounties.h"

#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"

int NotifierBounties::UnlockedBountiesCount() {
    int count = 0;
    for (const auto& [key, bounty] : GameDataHolder::bounties) {
        if (PlayerData::GetBountyProgress(key) < bounty.quantity) continue;
        if (PlayerData::GetBountyState(key) != PrefsContainer::BountyState::kRewardClaimed) ++count;
    }
    return count;
}
