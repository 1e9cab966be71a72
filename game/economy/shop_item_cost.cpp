/*
 * Turns a row's currency text into a card's action, label and button id by comparing it with three
 * keywords in turn; text that matches none of them is treated as a currency.
 */
#include "game/economy/shop_item_cost.h"

#include "engine/base/number_text.h"
#include "game/data/string_manager.h"
#include "game/economy/shop_controller.h"

namespace ShopItemCosts {

ShopItemCost For(const ShopItemData& row, std::optional<int> currencyPrice) {
    const std::string_view currency = row.shopItemCostCurrencyID;
    if (currency == kRealMoney)
        return {ShopItemActions::TryBuyItem, ShopController::GetItemPrice(row.iapID, row.shopItemCost),
                "button_buy"};
    if (currency == kWatchMovie)
        return {ShopItemActions::TryWatchMovie, std::string(currency), "button_watch"};
    if (currency == kOfferwall)
        return {ShopItemActions::OfferwallAction, StringManager::Get("button_claim"), "button_enter"};
    // Tests that a price was passed, not its value: a price of 0 is still shown as 0 and not as
    // the row's full cost.
    if (currencyPrice)
        return {ShopItemActions::TryBuyItem, ShopController::GetCostText(currency, *currencyPrice),
                "button_buy"};
    return {ShopItemActions::TryBuyItem, engine::FormatNumber(row.shopItemCost, "G"), "button_buy"};
}

}  // namespace ShopItemCosts
