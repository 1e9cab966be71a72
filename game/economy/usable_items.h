#pragma once
// Buying usable items (power recharger 0, stun grenade 1, crystal bullet 2;
// the item number is the reward id minus 4), shared by the items page's
// cards and the HUD's item buttons. Items are paid in whole diamonds: the
// shop load makes the cost of every diamond row whole, so the price shown,
// the price compared and the price taken are one number.

#include <optional>

#include "game/economy/shop_item_data.h"

class UsableItems {
public:  // prices
    // The row's cost in diamonds, whole; none for a row not paid in a
    // currency (its currency id is not a number).
    [[nodiscard]] static std::optional<int> DiamondCost(const ShopItemData& row);
    // The diamond balance covers the row's cost.
    [[nodiscard]] static bool CanAfford(const ShopItemData& row);

public:  // commands
    // One more item of this number, then the first-buy bounty: a number not
    // yet in "Bounty1ItemProgress" is appended with ";" and "buy_items"
    // counts 1, so the bounty counts the distinct kinds ever bought.
    static void AddItem(int number, bool isGifted);
    // Takes the row's cost in diamonds through the checked spend and adds the
    // item. Refused (false, nothing changed) when the balance does not cover
    // it or the row is not paid in a currency.
    static bool TryBuy(int number, const ShopItemData& row);

public:  // the stored list of numbers ever bought
    static constexpr std::string_view kBoughtKindsKey = "Bounty1ItemProgress";
    static constexpr std::string_view kBountyKey = "buy_items";

    UsableItems() = delete;
};
