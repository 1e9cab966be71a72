// The default content pack holds the texts the shop cards and their popups
// read: a name for every shop row, the marketing signs the rows name, and the
// fixed texts of the buy, not-enough and item popups; the rows the energy
// page's slots name; and the card templates of the shop strips.

#include <gtest/gtest.h>

#include <string>

#include "content/code/content_pack.h"
#include "content/code/menus/shop_pages.h"
#include "engine/core/resources.h"
#include "game/data/game_data_holder.h"
#include "game/data/modificators_manager.h"
#include "game/data/string_manager.h"
#include "game/data/text_icon_manager.h"
#include "game/economy/shop_contents.h"
#include "game/economy/shop_free_res_item.h"
#include "game/economy/shop_item_helper.h"
#include "tests/data/prefs_test_support.h"

namespace {

// Checks the shipped content pack against what the shop code looks up by id: texts, shop rows and
// card templates. The constructor loads the shop table and the English strings; the tests then
// build text ids the way the cards and popups do and look them up. A missing id does not fail by
// itself but yields a marker text, so ExpectText searches for that marker. The template test
// registers the content first and inspects real instances, since the parts are references held by
// components.
class ShopPackTest : public prefs_testing::SavedStateTest {
protected:
    ShopPackTest() {
        GameDataHolder::LoadShopItems();
        StringManager::Init();
        StringManager::SwitchTo("en");
    }
    // A missing id reads as "ARGH%<id>%".
    static void ExpectText(const std::string& id) {
        // Searching backwards from position 0 makes this a prefix test: npos means the text does
        // not start with the marker.
        EXPECT_EQ(StringManager::Get(id).rfind("ARGH%", 0), std::string::npos) << id;
    }
};

TEST_F(ShopPackTest, EveryShopRowHasItsNameSignAndDescription) {
    // With an empty table the loop below would pass without checking a single row.
    ASSERT_GT(GameDataHolder::shopItems.Count(), 0);
    for (const auto& [id, row] : GameDataHolder::shopItems) {
        SCOPED_TRACE(id);
        ExpectText("shopText_" + std::to_string(row->shopItemNameID));
        // The description id is already a string and is appended as it is, while the name and sign
        // ids are numbers and need converting.
        ExpectText("shopDescriptionText_" + row->shopItemDescrID);
        // -1 marks a row without a marketing sign, for which no text is needed.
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
    // These ids are put together at run time from the currency's icon tag, so searching the code
    // for the full id will not find them; the tag is built here in the same way.
    for (const char* currency : {"1", "3"})
        ExpectText("popup_you_dont_have_" + TextIconManager::GetPriceIconTag(currency) + "_to_buy_x");
    // The count is the second argument after the colour. Finding the 3 shows that the text has a
    // place for it.
    EXPECT_NE(StringManager::Get("other_item_have_x", {"#FFDC18FF", "3"}).find('3'), std::string::npos);
}

TEST_F(ShopPackTest, TheStunGrenadeRowIsRowOneOfTheItemsAndItsTimeIsTuned) {
    // Find gives a pointer to the stored row pointer, hence the null check first and the double
    // dereference after it.
    const auto* grenade = GameDataHolder::shopSpecialItems.Find(1);
    ASSERT_NE(grenade, nullptr);
    ASSERT_TRUE((*grenade)->shopItemPurchaseItemIDs);
    EXPECT_EQ((*grenade)->shopItemPurchaseItemIDs->front(), 5) << "reward 5 is the stun grenade";
    EXPECT_NE(Vexmo::ProjectModificators::ModificatorsManager::Instance().Find("StunTime"), nullptr);
    // The 4 is passed in by hand, so this checks that the text has a place for the time and not
    // the tuned value itself.
    const std::string description =
        StringManager::Get("shopDescriptionText_" + (*grenade)->shopItemDescrID, {"4"});
    EXPECT_NE(description.find('4'), std::string::npos) << description << ": the stun time goes in";
}

TEST_F(ShopPackTest, TheEnergyPagesSlotsAreTheFreeEnergyTheUnlimitedEnergyAndADiamondRefill) {
    // A slot names its row by type and id together, since an id is looked up within the table of
    // its type. The order of usedItems is the order of the slots on the page.
    const auto freeEnergy =
        GameDataHolder::GetShopItem(ShopEnergyContent::usedItems[0].type, ShopEnergyContent::usedItems[0].id);
    ASSERT_TRUE(freeEnergy && freeEnergy->shopItemPurchaseItemIDs);
    EXPECT_EQ(freeEnergy->shopItemPurchaseItemIDs->front(), 7);
    const auto unlimited =
        GameDataHolder::GetShopItem(ShopEnergyContent::usedItems[1].type, ShopEnergyContent::usedItems[1].id);
    ASSERT_TRUE(unlimited);
    EXPECT_EQ(unlimited->iapID, "unlimitedEnergy");
    const auto refill =
        GameDataHolder::GetShopItem(ShopEnergyContent::usedItems[2].type, ShopEnergyContent::usedItems[2].id);
    ASSERT_TRUE(refill);
    // Currencies are string ids, and "1" is diamonds.
    EXPECT_EQ(refill->shopItemCostCurrencyID, "1") << "the refill takes diamonds";
    EXPECT_GT(refill->shopItemCost, 0);
}

TEST_F(ShopPackTest, TheStripCardTemplatesCarryTheirPartsAndTheFreeResourceCardItsStamps) {
    // This fixture does not register the content in its constructor, and the templates can only be
    // found by path once that is done.
    content::RegisterContent();
    for (const char* path :
         {content::kGoldCardTemplate, content::kDiamondCardTemplate, content::kFreeResCardTemplate}) {
        SCOPED_TRACE(path);
        const engine::Template* card = engine::Resources::LoadTemplate(path);
        ASSERT_NE(card, nullptr);
        engine::GameObject& made = engine::Instantiate(*card);
        const auto* helper = made.GetComponent<ShopItemHelper>();
        ASSERT_NE(helper, nullptr);
        // A reference that was not wired in the template would be null in the made object, which
        // is why the instance is checked and not the template.
        EXPECT_TRUE(helper->btn && helper->itemNameTextMesh && helper->itemCostTextMesh &&
                    helper->buttonTextMesh);
        EXPECT_TRUE(helper->sign && helper->marketingTextMesh && helper->itemImage);
        EXPECT_FALSE(helper->additionalSprites.empty());
    }
    engine::GameObject& free =
        engine::Instantiate(*engine::Resources::LoadTemplate(content::kFreeResCardTemplate));
    const auto* card = free.GetComponent<ShopFreeResItem>();
    ASSERT_NE(card, nullptr);
    // The stamps belong to the free-resource card alone, so they are checked apart from the parts
    // shared by the three templates.
    EXPECT_TRUE(card->watchMovieStamp && card->offerwallStamp);
}

}  // namespace
