#pragma once
// The gold and diamond pack cards. Both show the row as the base card does
// and then its icon. A diamond card shows, while a diamond discount runs,
// the discounted row of its key and takes over that row's product, key and
// group for the rest of the menu scene.

#include "game/economy/shop_item.h"

class ShopGoldItem final : public ShopItem {
public:  // the card's slots
    void SetupData(const ShopItemData& row) override;
};

class ShopDiamondItem final : public ShopItem {
public:  // the card's slots
    void SetupData(const ShopItemData& row) override;
    void OnActivated() override;
};
