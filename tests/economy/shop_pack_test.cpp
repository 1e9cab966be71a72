// The default content pack holds the texts the shop cards and their popups
// read: a name for every shop row, the marketing signs the rows name, and the
// fixed texts of the buy, not-enough and item popups.

#include <gtest/gtest.h>

#include <string>

#include "game/data/game_data_holder.h"
#include "game/data/modificators_manager.h"
#include "game/data/string_manager.h"
#include "tests/data/prefs_test_support.h"

namespace {

class ShopPackTest : public prefs_testing::SavedStateTest {
protected:
    ShopPackTest() {
        GameDataHolder::LoadShopItems();
        StringManager::Init();
        StringManager::SwitchTo("en");
    }
    // A missing id reads as "ARGH%<id>%".
    static void ExpectText(const std::string& id) {
        EXPECT_EQ(StringManager::Get(id).rfind("ARGH%", 0), std::string::npos) << id;
    }
};

TEST_F(ShopPackTest, EveryShopRowHasItsNameSignAndDescription) {
    ASSERT_GT(GameDataHolder::shopItems.Count(), 0);
    for (const auto& [id, row] : GameDataHolder::shopItems) {
        SCOPED_TRACE(id);
        ExpectText("shopText_" + std::to_string(row->shopItemNameID));
        ExpectText("shopDescriptionText_" + row->shopItemDescrID);
        if (row->shopItemMarketingID != -1)
            ExpectText("shopMarketingText_" + std::to_string(row->shopItemMarketingID));
    }
}

TEST_F(ShopPackTest, ThePopupsFixedTextsArePresent) {
    for (const char* id : {"button_buy", "button_watch", "button_enter", "button_claim", "button_watch_video",
                           "button_go_to_shop", "button_buy_use", "button_buy_for_x_usd", "other_item_have_x",
                           "other_price", "popup_do_you_want_buy_x", "popup_you_dont_have_diamonds_to_buy_x",
                           "shop_item_cost_diamonds", "shop_item_cost_gold"})
        ExpectText(id);
    EXPECT_NE(StringManager::Get("other_item_have_x", {"#FFDC18FF", "3"}).find('3'), std::string::npos);
}

TEST_F(ShopPackTest, TheStunGrenadeRowIsRowOneOfTheItemsAndItsTimeIsTuned) {
    const auto* grenade = GameDataHolder::shopSpecialItems.Find(1);
    ASSERT_NE(grenade, nullptr);
    ASSERT_TRUE((*grenade)->shopItemPurchaseItemIDs);
    EXPECT_EQ((*grenade)->shopItemPurchaseItemIDs->front(), 5) << "reward 5 is the stun grenade";
    EXPECT_NE(Vexmo::ProjectModificators::ModificatorsManager::Instance().Find("StunTime"), nullptr);
}

}  // namespace
