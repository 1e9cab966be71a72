/*
 * Works out what a free-resource row pays and hands a granted video's reward to the advertising
 * payer. An amount comes from the tuning tables, chosen by the last unlocked map, or from the row
 * itself, with -1 meaning that there is none. The overloads taking a row key look the row up and
 * forward to those taking the row, so cards and popups get the same figures.
 */
#include "game/economy/free_resource_amounts.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/base/log.h"
#include "game/ads/ad_manager_handler.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/tuning_value.h"
#include "game/economy/reward_dispatcher.h"

namespace FreeResourceAmounts {
namespace {

const TuningInt kSliderDiamonds{"SliderDiamonds", 10, {0, 1000000}};

// Index t - 1 is tier t.
const std::array<TuningInt, kHighestTier> kSliderGold{{
    {"SliderGold_Tier1", 500, {0, 100000000}},
    {"SliderGold_Tier2", 1000, {0, 100000000}},
    {"SliderGold_Tier3", 2000, {0, 100000000}},
    {"SliderGold_Tier4", 4000, {0, 100000000}},
    {"SliderGold_Tier5", 8000, {0, 100000000}},
}};
// Index m - 1 is map m. The shop's energy row stops at tier 5; the rewarded
// video itself pays for every map the record can reach, so the table is longer.
const std::array<TuningInt, 6> kVideoEnergy{{
    {"shareOrVideoEnergy_Tier1", 2, {0, 1000}},
    {"shareOrVideoEnergy_Tier2", 3, {0, 1000}},
    {"shareOrVideoEnergy_Tier3", 4, {0, 1000}},
    {"shareOrVideoEnergy_Tier4", 5, {0, 1000}},
    {"shareOrVideoEnergy_Tier5", 6, {0, 1000}},
    {"shareOrVideoEnergy_Tier6", 7, {0, 1000}},
}};

// Both a missing list and an empty one give -1, which PayVideoReward refuses to pay.
[[nodiscard]] int TableAmount(const ShopItemData& row) {
    return row.shopItemPurchaseItemAmount && !row.shopItemPurchaseItemAmount->empty()
               ? row.shopItemPurchaseItemAmount->front()
               : -1;
}

}  // namespace

int VideoEnergy(int map) {
    // Clamping before the subtraction keeps the index inside the table: map 0 reads row 1 at index
    // 0, and map 9 reads row 6 at index 5.
    const int row = std::clamp(map, 1, static_cast<int>(kVideoEnergy.size()));
    return kVideoEnergy[static_cast<std::size_t>(row - 1)].Get();
}

int Tier() {
    // The upper bound matches the gold table: with map 6 unlocked the tier is 5, so index 4, the
    // last, is read.
    return std::clamp(PlayerData::LastUnlockedMap(), 1, kHighestTier);
}

int FirstAmount(const ShopItemData& row) {
    // The order numbers 1 to 3 have their special meaning just in this group; a row of another
    // group with order 2 pays its own amount.
    if (row.type != ShopItemTypes::FreeResources) return TableAmount(row);
    switch (row.order) {
        case kFreeDiamondsRow:
            return kSliderDiamonds.Get();
        case kFreeGoldRow:
            return kSliderGold[static_cast<std::size_t>(Tier() - 1)].Get();
        case kFreeEnergyRow:
            return VideoEnergy(Tier());
        default:
            return TableAmount(row);
    }
}

int FirstAmount(int rowKey) {
    const auto* row = GameDataHolder::shopFreeResourceItems.Find(rowKey);
    // Find gives a pointer to a held pointer, so both are tested before the row is read.
    return row != nullptr && *row ? FirstAmount(**row) : -1;
}

bool PayVideoReward(const ShopItemData& row) {
    if (!row.shopItemPurchaseItemIDs || row.shopItemPurchaseItemIDs->empty()) return false;
    const int reward = row.shopItemPurchaseItemIDs->front();
    // An amount of 0 passes the check below and counts as paid; a negative one is refused.
    const int amount = FirstAmount(row);
    // The video's own payer takes no amount it cannot pay; a bad row is content's fault.
    if (!RewardDispatcher::IsRewardID(reward) || amount < 0) {
        engine::LogError("[FreeResources] content error: card " + std::to_string(row.order) + " pays " +
                         std::to_string(amount) + " of reward " + std::to_string(reward) + "; nothing paid");
        return false;
    }
    AdManagerHandler::HandleVideoReward(reward, amount);
    // For energy the payer uses its own amount, so the log asks it instead of repeating the one
    // passed in.
    const int paid = reward == RewardDispatcher::kEnergy ? AdManagerHandler::VideoEnergy() : amount;
    engine::Log("[FreeResources] card " + std::to_string(row.order) +
                " paid: " + RewardDispatcher::LogText(reward, paid));
    return true;
}

bool PayVideoReward(int rowKey) {
    const auto* row = GameDataHolder::shopFreeResourceItems.Find(rowKey);
    return row != nullptr && *row && PayVideoReward(**row);
}

}  // namespace FreeResourceAmounts
