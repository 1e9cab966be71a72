// Prices on buttons: the store's texts and numbers while it is open, the
// table's price written "0.00" whatever the device's decimal mark while it is
// not, "{0:C}" in the product's own currency, and the smallest pack that
// covers a shortfall of gold or diamonds.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/culture.h"
#include "engine/sdk/sdk.h"
#include "engine/sdk/store.h"
#include "game/economy/purchaser.h"
#include "game/economy/shop_controller.h"
#include "game/economy/special_offer_manager.h"
#include "tests/data/prefs_test_support.h"

namespace {

// Follows a price from its source to the text on a button, and a shortfall to the pack offered for
// it. Each test starts with a closed store, a registered Purchaser template, loaded shop tables
// and a fresh player record; OpenStoreWith then supplies a catalogue and brings ShopController to
// ready. The SDK state and the current culture are shared by the whole process, so the destructor
// resets both. Pack selection also reads the player's balances and the active offer.
class StorePricesTest : public prefs_testing::SavedStateTest {
protected:
    StorePricesTest() {
        engine::Sdk::ResetForTesting();
        engine::Resources::RegisterTemplate(std::string(Purchaser::kTemplateName),
                                            [](engine::GameObject& root) { root.AddComponent<Purchaser>(); });
        GameDataHolder::LoadShopItems();
        GameDataHolder::LoadIAPs();
        PlayerInMenu();
        LoadFresh();
    }
    ~StorePricesTest() override {
        engine::Sdk::ResetForTesting();
        engine::SetCurrentCulture(engine::InvariantCulture());
    }
    // The catalogue and the start-up result are put in place before Init, and a frame has to run
    // before isReady is checked. The nullopt means that initialization reports no failure. A
    // failed ASSERT_TRUE leaves only this helper, not the test that called it.
    void OpenStoreWith(std::vector<engine::StoreProduct> catalogue) {
        engine::Store::SetCatalogue(std::move(catalogue));
        engine::Store::SetInitialization(std::nullopt);
        ShopController::Init();
        engine.RunFrame();
        ASSERT_TRUE(ShopController::isReady);
    }
    // A device that writes "1.234,56 €".
    static void UseGermanNumbers() {
        engine::Culture german;
        german.name = "de-DE";
        german.numbers.decimalSeparator = ",";
        german.numbers.groupSeparator = ".";
        german.numbers.currencySymbol = "€";
        // In the layout, n stands for the number and $ for whichever currency symbol applies, so
        // the symbol comes last after a space.
        german.numbers.currencyPositiveLayout = "n $";
        engine::SetCurrentCulture(german);
    }
};

TEST_F(StorePricesTest, PricesComeFromTheStoreElseFromTheTable) {
    // Set before the closed-store checks on purpose: if the fallback followed the device's
    // culture, 0.99 would come out as "0,99".
    UseGermanNumbers();
    EXPECT_EQ(ShopController::GetVariantID("gold"), "gold_v1");
    EXPECT_EQ(ShopController::GetVariantID("nothing"), "");
    EXPECT_EQ(ShopController::GetItemPrice("gold", 0.99f), "0.99") << "the store is closed";
    EXPECT_EQ(ShopController::GetItemPrice("gold", 4.5f), "4.50");
    EXPECT_FLOAT_EQ(ShopController::GetItemPriceFloat("gold", 1.5f), 1.5f);

    // The store's 1.09 differs from the fallbacks passed below, 0.99 and 1.5, so each result shows
    // which source it came from.
    OpenStoreWith({{"com.example.hunt.gold.v1", 1.09, "1,09 €", "EUR"}});
    EXPECT_EQ(ShopController::GetItemPrice("gold", 0.99f), "1,09 €");
    EXPECT_FLOAT_EQ(ShopController::GetItemPriceFloat("gold", 1.5f), 1.09f);
    // An open store is not enough; the product must be in its catalogue. Otherwise the caller's
    // own text comes back unchanged.
    EXPECT_EQ(ShopController::GetItemPrice("diamond", "none"), "none") << "not in the store's catalogue";
}

TEST_F(StorePricesTest, TheCurrencyOfAPriceIsTheStoresNotTheDevices) {
    // Only the currency codes matter to the cases below. The amount formatted is the one passed
    // in, so gold gives "£1.50" although the catalogue says 0.99.
    OpenStoreWith({{"com.example.hunt.gold.v1", 0.99, "£0.99", "GBP"},
                   {"com.example.hunt.modestgold.v1", 500, "¥500", "JPY"},
                   {"com.example.hunt.supergold.v1", 4.99, "CHF 4.99", "CHF"}});
    struct Case {
        const char* name;
        const char* id;
        float price;
        const char* expected;
    };
    // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 cents goes to 12 and 37.5
    // to 38. A value such as 0.145 has no exact float and would not test the tie rule. The yen
    // case drops the decimals altogether.
    const Case cases[] = {
        {"pounds on a dollar device", "gold", 1.5f, "£1.50"},
        {"half a cent to the even cent, down", "gold", 0.125f, "£0.12"},
        {"half a cent to the even cent, up", "gold", 0.375f, "£0.38"},
        {"yen have no cents", "modestGold", 714.f, "¥714"},
        {"a code without a symbol stands for itself", "superGold", 7.128f, "CHF 7.13"},
        {"no store product: the device's currency", "megaGold", 2.f, "$2.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShopController::GetLocalizedPriceCurrency(c.id, c.price), c.expected);
    }
    // This call takes a currency code directly, with no product involved. USD supplies the symbol,
    // while the culture supplies the separators and puts the symbol last.
    UseGermanNumbers();
    EXPECT_EQ(ShopController::GetFormatedPrice(1234.5, "USD"), "1.234,50 $")
        << "the device's digits and layout";
}

TEST_F(StorePricesTest, TheBestPurchaseIsTheSmallestPackThatCoversTheShortfall) {
    // Gold packs 1000, 2200, 6000 ...; diamond packs 20, 45, 120 ..., discounted 26, 58 ...;
    // "RemainingDiamondsAfterIAP" is 5 in the shipped tuning.
    using Type = SpecialOfferManager::SpecialOfferType;
    struct Case {
        const char* name;
        int currency;
        int balance;
        int price;
        Type offer;
        int expectedAmount;  // 0: none
    };
    // The amount to cover is price - balance + 5. For gold, 1000 - 5 + 5 = 1000 fits the first
    // pack exactly, while a balance of 4 needs 1001 and moves on to 2200. For diamonds, 30 - 15 +
    // 5 = 20 fits and 21 needs the pack of 45. During the discount, 40 - 10 + 5 = 35 skips the 26
    // and takes 58, where the ordinary packs would have given 45.
    const Case cases[] = {
        {"gold: 995 short, with the margin exactly the first pack", 3, 5, 1000, Type::None, 1000},
        {"gold: one more than the first pack covers", 3, 4, 1000, Type::None, 2200},
        {"gold: more than every pack", 3, 0, 1000000, Type::None, 0},
        {"diamonds", 1, 15, 30, Type::None, 20},
        {"diamonds: one more", 1, 14, 30, Type::None, 45},
        {"diamonds during a discount", 1, 10, 40, Type::DiamondDiscount, 58},
        {"diamonds: more than every pack gives none", 1, 0, 100000, Type::None, 0},
        {"energy is no currency of the packs", 7, 0, 10, Type::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both balances get the same value, so the currency code alone decides which one counts
        // and which packs are searched.
        PlayerData::prefs().gold = c.balance;
        PlayerData::prefs().diamonds = c.balance;
        // The active offer outlives a loop pass, so it is set for every case; otherwise the
        // diamond discount would carry over into the cases after it.
        SpecialOfferManager::SetActiveOffer(c.offer);
        const std::shared_ptr<ShopItemData> best = ShopController::GetBestPurchase(c.currency, c.price);
        // No suitable pack is a null pointer, which is turned into 0 here to match the table.
        EXPECT_EQ(best ? best->FirstAmount() : 0, c.expectedAmount);
    }
}

TEST_F(StorePricesTest, EqualPacksGoToTheLowerPlace) {
    (*GameDataHolder::shopGoldItems.Find(2))->shopItemPurchaseItemAmount = std::vector<int>{2200};
    PlayerData::prefs().gold = 0;
    const std::shared_ptr<ShopItemData> best = ShopController::GetBestPurchase(3, 2000);
    ASSERT_NE(best, nullptr);
    // The amounts cannot tell the two apart, so the check is on order: the tie goes to place 1,
    // not to the edited row.
    EXPECT_EQ(best->order, 1);
}

}  // namespace
