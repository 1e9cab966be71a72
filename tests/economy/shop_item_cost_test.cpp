// The shop card's one table from cost currency to action, cost label and
// button text, and the strip's rule that only a quick release buys.

#include "game/economy/shop_item_cost.h"

#include <gtest/gtest.h>

#include "game/data/string_manager.h"
#include "game/economy/shop_controller.h"
#include "tests/data/prefs_test_support.h"

namespace {

using ShopItemCostTest = prefs_testing::SavedStateTest;

// Builds shop rows by hand and checks what ShopItemCosts::For derives from them: the action of a
// press, the cost label and the id of the button's text. The currency id makes the choice, while
// an optional second argument replaces the row's cost in the label. IsTap is tested apart, without
// the saved-state fixture, since it needs only two times.
TEST_F(ShopItemCostTest, TheCostCurrencyChoosesActionLabelAndButton) {
    struct Case {
        const char* currency;
        float cost;
        ShopItemActions action;
        // A std::string because one row's label is looked up at run time; the button column holds
        // a text id, not the translated text.
        std::string costText;
        const char* button;
    };
    const Case cases[] = {
        // The store is closed: the table price with two decimals.
        {"$", 4.99f, ShopItemActions::TryBuyItem, "4.99", "button_buy"},
        {"$", 5, ShopItemActions::TryBuyItem, "5.00", "button_buy"},
        {"Watch Movie", 0, ShopItemActions::TryWatchMovie, "Watch Movie", "button_watch"},
        {"Offerwall", 0, ShopItemActions::OfferwallAction, StringManager::Get("button_claim"),
         "button_enter"},
        {"1", 8, ShopItemActions::TryBuyItem, "8", "button_buy"},
        {"3", 2000, ShopItemActions::TryBuyItem, "2000", "button_buy"},
        {"", 2.5f, ShopItemActions::TryBuyItem, "2.5", "button_buy"},  // no currency
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        ShopItemData row;
        row.shopItemCostCurrencyID = c.currency;
        row.shopItemCost = c.cost;
        // Each row has the same product id, so differences between the results come from the
        // currency and the cost alone.
        row.iapID = "unknownPack";
        const ShopItemCost cost = ShopItemCosts::For(row);
        EXPECT_EQ(cost.action, c.action);
        EXPECT_EQ(cost.costText, c.costText);
        EXPECT_EQ(cost.buttonTextID, c.button);
    }
}

TEST_F(ShopItemCostTest, APriceShownInACurrencyIsTheGivenOneNotTheRowsCost) {
    ShopItemData refill;
    refill.shopItemCostCurrencyID = "1";
    refill.shopItemCost = 50;
    const ShopItemCost cost = ShopItemCosts::For(refill, 35);
    EXPECT_EQ(cost.action, ShopItemActions::TryBuyItem);
    // The expected label comes from GetCostText, so this check does not depend on how a currency
    // label is decorated. The next one proves that 35 and 50 give different labels, without which
    // the equality would show little.
    EXPECT_EQ(cost.costText, ShopController::GetCostText("1", 35));
    EXPECT_NE(cost.costText, ShopController::GetCostText("1", 50));

    refill.shopItemCostCurrencyID = "Watch Movie";
    EXPECT_EQ(ShopItemCosts::For(refill, 35).action, ShopItemActions::TryWatchMovie)
        << "a price only replaces the label of a currency row";
}

TEST(ShopItemPress, OnlyAReleaseWithinTwoTenthsOfASecondBuys) {
    EXPECT_TRUE(ShopItemCosts::IsTap(0.0f, 0.0f));
    EXPECT_TRUE(ShopItemCosts::IsTap(0.0f, 0.19f));
    // The limit is exclusive: 0.19 seconds still counts as a tap, exactly 0.2 does not.
    EXPECT_FALSE(ShopItemCosts::IsTap(0.0f, 0.2f));
    EXPECT_FALSE(ShopItemCosts::IsTap(2.0f, 3.0f));
}

}  // namespace
