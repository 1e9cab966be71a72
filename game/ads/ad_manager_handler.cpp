/*
 * Pays out a watched video by sending the reward to the shop balances, the player's items or the
 * player's energy, with at most one branch taken per call.
 */
#include "game/ads/ad_manager_handler.h"

#include "game/data/player_data.h"
#include "game/economy/free_resource_amounts.h"
#include "game/economy/shop_controller.h"
#include "game/menus/top_bar_controller.h"

namespace {

constexpr int kDiamonds = 1;
constexpr int kGold = 3;
constexpr int kFirstItem = 4;
constexpr int kLastItem = 6;
constexpr int kEnergy = 7;
constexpr float kGoldAnimationSeconds = 1.0F;

}  // namespace

int AdManagerHandler::VideoEnergy() {
    return FreeResourceAmounts::VideoEnergy(PlayerData::LastUnlockedMap());
}

void AdManagerHandler::HandleVideoReward(int rewardId, int amount) {
    if (rewardId == kDiamonds) {
        ShopController::ChangeDiamondBalance(amount, true, true);
    } else if (rewardId == kGold) {
        ShopController::ChangeGoldBalance(amount, kGoldAnimationSeconds, true, true);
    } else if (rewardId >= kFirstItem && rewardId <= kLastItem) {
        // Item ids become a zero-based index: id 5 with amount 2 adds 2 to item 1.
        PlayerData::AddToItemWithBar(rewardId - kFirstItem, amount, true);
    } else if (rewardId == kEnergy) {
        PlayerData::AddEnergy(VideoEnergy());
        // The energy is already added here, so a missing top bar skips only the display refresh.
        if (TopBarController* topBar = TopBarController::instance.Get()) topBar->UpdateEnergy();
    }
}
