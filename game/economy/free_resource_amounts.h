#pragma once
// What a free-resource row pays. Rows 1 to 3 (free diamonds, gold, energy)
// pay an amount from the tuning table that grows with the last unlocked map,
// tiers 1 to 5; every other row pays its table amount. Every reader of a
// video or offer-wall reward (the shop cards, the energy and item popups,
// the map's energy sign) asks here, so the amount never depends on which
// page was shown first, and the content rows are never written.

#include "game/economy/shop_item_data.h"

namespace FreeResourceAmounts {

// The row keys whose first amount follows the tier.
inline constexpr int kFreeDiamondsRow = 1;
inline constexpr int kFreeGoldRow = 2;
inline constexpr int kFreeEnergyRow = 3;
inline constexpr int kHighestTier = 5;

// The tier the amounts are read for: the last unlocked map within 1..5.
[[nodiscard]] int Tier();
// The energy a rewarded video pays on this map; a map past the tuned ones
// pays the last of them.
[[nodiscard]] int VideoEnergy(int map);
// The first amount the row pays: the tuned one for rows 1 to 3 of the
// free-resource group, else the row's own first amount (-1 without one).
[[nodiscard]] int FirstAmount(const ShopItemData& row);
// The same for the free-resource row of this key; -1 when the table has none.
[[nodiscard]] int FirstAmount(int rowKey);
// A granted rewarded video of the row: its first reward id at FirstAmount.
// Answers whether anything was paid.
bool PayVideoReward(const ShopItemData& row);
// The same for the free-resource row of this key (row 1: the free diamonds
// every not-enough popup offers); false when the table has none.
bool PayVideoReward(int rowKey);

}  // namespace FreeResourceAmounts
