#pragma once
// One card of the shop: its group and place in the group, its texts, the
// goods it grants (item ids paired by position with amounts), its price and
// the store product that buys it. Made empty; the shop table fills it.

#include <optional>
#include <string>
#include <vector>

// The shop's groups; the shop table names a member in its `group` cell.
enum class ShopItemTypes {
    SpecialItems = 0,
    ShopGold = 1,
    ShopEnergy = 2,
    ShopDiamonds = 3,
    ShopDiamondsDiscounted = 4,
    FreeResources = 5,
    SpecialOffer = 6,
};

class ShopItemData {
public:
    // The amount of the first good, which is what a pack pays; 0 without goods.
    [[nodiscard]] int FirstAmount() const noexcept {
        return shopItemPurchaseItemAmount && !shopItemPurchaseItemAmount->empty()
                   ? shopItemPurchaseItemAmount->front()
                   : 0;
    }
    // The id of the first good (1 diamonds, 3 gold, 4 to 7 the items and energy); 0 without goods.
    [[nodiscard]] int FirstID() const noexcept {
        return shopItemPurchaseItemIDs && !shopItemPurchaseItemIDs->empty() ? shopItemPurchaseItemIDs->front()
                                                                            : 0;
    }

public:
    int id = 0;
    ShopItemTypes type = ShopItemTypes::SpecialItems;
    int order = 0;  // place within the group, from 0
    int imageSpriteID = 0;
    int shopItemNameID = 0;
    std::string shopItemDescrID;
    int shopItemMarketingID = 0;
    std::string shopItemMarketingParam;
    std::optional<std::vector<int>> shopItemPurchaseItemIDs;
    std::optional<std::vector<int>> shopItemPurchaseItemAmount;
    // "$" for a store purchase, "Watch Movie" for a rewarded video, the offer
    // wall's keyword, or a currency number.
    std::string shopItemCostCurrencyID;
    float shopItemCost = 0;
    bool advertiseOut = false;
    std::string iapID;
};
