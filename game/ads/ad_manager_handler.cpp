#include "game/ads/ad_manager_handler.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "game/data/player_data.h"
#include "game/data/tuning_value.h"
#include "game/economy/shop_controller.h"
#include "game/menus/top_bar_controller.h"

namespace {

// Index t - 1 is map t; a map past the table pays the last tier.
const std::array<TuningInt, 6> kVideoEnergy{{
    {"shareOrVideoEnergy_Tier1", 2, {0, 1000}},
    {"shareOrVideoEnergy_Tier2", 3, {0, 1000}},
    {"shareOrVideoEnergy_Tier3", 4, {0, 1000}},
    {"shareOrVideoEnergy_Tier4", 5, {0, 1000}},
    {"shareOrVideoEnergy_Tier5", 6, {0, 1000}},
    {"shareOrVideoEnergy_Tier6", 7, {0, 1000}},
}};

constexpr int kDiamonds = 1;
constexpr int kGold = 3;
constexpr int kFirstItem = 4;
constexpr int kLastItem = 6;
constexpr int kEnergy = 7;
constexpr float kGoldAnimationSeconds = 1.0F;

}  // namespace

int AdManagerHandler::VideoEnergy() {
    const int map = std::clamp(PlayerData::LastUnlockedMap(), 1, static_cast<int>(kVideoEnergy.size()));
    return kVideoEnergy[static_cast<std::size_t>(map - 1)].Get();
}

void AdManagerHandler::HandleVideoReward(int rewardId, int amount) {
    if (rewardId == kDiamonds) {
        ShopController::ChangeDiamondBalance(amount, true, true);
    } else if (rewardId == kGold) {
        ShopController::ChangeGoldBalance(amount, kGoldAnimationSeconds, true, true);
    } else if (rewardId >= kFirstItem && rewardId <= kLastItem) {
        PlayerData::AddToItemWithBar(rewardId - kFirstItem, amount, true);
    } else if (rewardId == kEnergy) {
        PlayerData::AddEnergy(VideoEnergy());
        if (TopBarController* topBar = TopBarController::instance.Get()) topBar->UpdateEnergy();
    }
}
