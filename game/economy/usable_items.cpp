/*
 * Prices, sells and hands out usable items. Both the affordability test and the purchase go
 * through one cost function, so they compare and take the same number.
 */
#include "game/economy/usable_items.h"

#include <cmath>
#include <string>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/base/parse.h"
#include "game/core/global_helper.h"
#include "game/data/player_data.h"
#include "game/economy/bounty_helper.h"
#include "game/economy/shop_controller.h"

std::optional<int> UsableItems::DiamondCost(const ShopItemData& row) {
    // Only whether the id parses matters; its value is not used.
    if (!engine::TryParseInt(row.shopItemCostCurrencyID)) return std::nullopt;
    if (!std::isfinite(row.shopItemCost)) return std::nullopt;
    // Rounds to nearest, halves away from zero: 4.5 becomes 5.
    return static_cast<int>(std::lround(row.shopItemCost));
}

bool UsableItems::CanAfford(const ShopItemData& row) {
    const std::optional<int> cost = DiamondCost(row);
    return cost && ShopController::CanAfford(CurrencyEnum::Diamond, *cost);
}

void UsableItems::AddItem(int number, bool isGifted) {
    PlayerData::AddToItem(number, 1, isGifted);
    if (!GlobalHelper::IsFirstBuy(number)) return;
    // Buying item 2 and then item 0 for the first time leaves "2;0;".
    engine::Prefs::SetString(kBoughtKindsKey,
                             engine::Prefs::GetString(kBoughtKindsKey, "") + std::to_string(number) + ";");
    BountyHelper::AddBountyProgress(kBountyKey, 1);
}

bool UsableItems::TryBuy(int number, const ShopItemData& row) {
    const std::optional<int> cost = DiamondCost(row);
    if (!cost) return false;
    // The spend comes first, so a refusal returns before any item is added.
    if (!ShopController::TrySpendDiamonds(*cost, true)) return false;
    AddItem(number, false);
    engine::Log("[UsableItems] item " + std::to_string(number) + " bought for " + std::to_string(*cost) +
                " diamonds");
    return true;
}
