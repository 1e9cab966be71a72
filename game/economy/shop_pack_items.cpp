/*
 * Sets up the gold and diamond pack cards, and swaps a diamond card to its discounted row on
 * activation while that offer runs.
 */
#include "game/economy/shop_pack_items.h"

#include "game/data/game_data_holder.h"
#include "game/economy/special_offer_manager.h"
#include "game/player/input/flow_manager.h"

void ShopGoldItem::SetupData(const ShopItemData& row) {
    ShopItem::SetupData(row);
    SetItemImage(row);
}

void ShopDiamondItem::SetupData(const ShopItemData& row) {
    ShopItem::SetupData(row);
    SetItemImage(row);
}

void ShopDiamondItem::OnActivated() {
    JoinLanguageRegistry();
    if (!initialized) return;
    FlowManager::RegisterItem(*this);
    if (SpecialOfferManager::activeOffer() == SpecialOfferManager::SpecialOfferType::DiamondDiscount) {
        const auto* discounted = GameDataHolder::shopDiamondDiscountedItems.Find(id);
        if (discounted != nullptr && *discounted) {
            const ShopItemData& row = **discounted;
            // Replaced before SetupItem, so that the card is set up with the discounted key and
            // group; without a matching row it keeps its own.
            iapID = row.iapID;
            id = row.order;
            type = row.type;
        }
    }
    SetupItem();
}
