// The results page's offer box: which row it offers after a win and after a
// loss, the diamond confirmation and the not-enough-diamonds flow that tries
// the boost purchase again once a pack was bought.

#include "game/economy/post_game_special_offer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/render/text_mesh.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_label.h"
#include "game/economy/shop_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "tests/data/energy_test_support.h"

namespace {

// The fixture builds an offer box with two bare objects as its displays and plays it against the
// real shop tables and popups. Tests write the balances straight into the player's record, call
// the box, and run frames until the popups come to rest. One test goes through the choice of row;
// the other follows a single boost offer from too few diamonds, through a completed purchase, to
// the confirmed payment. The balance is changed between those steps on purpose, so each step has
// to look at it afresh.
class PostGameOfferTest : public energy_testing::EnergyTest {
protected:
    PostGameOfferTest() {
        content::RegisterContent();  // the popup templates and layouts, the translations
        GameDataHolder::LoadShopItems();
        GameDataHolder::LoadIAPs();
        GameDataHolder::LoadGuns();
        GameStatusHolder::gameStatus = GameStatus::Postgame;
        box = &engine::GameObject::Create("Offer").AddComponent<PostGameSpecialOffer>();
        boost = &engine::GameObject::Create("Boost");
        currency = &engine::GameObject::Create("Currency");
        // Both displays are assigned before the first frame runs, as the box switches between them
        // when it sets up an offer.
        box->boostOfferPack = engine::Ref<engine::GameObject>(*boost);
        box->currencyOfferPack = engine::Ref<engine::GameObject>(*currency);
        manager = PopupHelper::Instance();
        engine.RunFrame();
    }
    // Waits for the popup animations to end, for at most 120 frames. It gives no sign of running
    // out, so callers assert on View() or on the balances afterwards.
    void Settle() {
        for (int i = 0; i < 120 && !PopupHelper::CheckAnimCnt(); ++i) engine.RunFrame();
    }
    // Null when the active popup is of another kind, so asserting on it checks the kind as well as
    // the presence.
    [[nodiscard]] PopupGenericController* View() const {
        return dynamic_cast<PopupGenericController*>(manager->activePopupController());
    }
    // The id of the offered row, or -1 without an offer, which matches no row the tests expect.
    [[nodiscard]] int Offered() const { return box->postGameOffer ? box->postGameOffer->id : -1; }

    PostGameSpecialOffer* box = nullptr;
    engine::GameObject* boost = nullptr;
    engine::GameObject* currency = nullptr;
    PopupHelper* manager = nullptr;
};

TEST_F(PostGameOfferTest, AWinOffersACurrencyPackAndALossTheBoostPackByTheBalances) {
    struct Case {
        const char* name;
        bool won;
        int diamonds, gold;
        int row;
    };
    const Case cases[] = {{"win without diamonds: diamonds, whatever the gold", true, 0, 100000, 19},
                          {"win with diamonds and little gold: gold", true, 20, 100, 6},
                          {"loss with the boost's price in diamonds: for diamonds", false, 30, 0, 34},
                          {"loss one diamond short: for money", false, 29, 0, 33}};
    // One box serves all the cases, so each call must also replace the offer and the display left
    // by the case before. The boost costs 30 diamonds: a loss with 30 offers row 34, a loss with
    // 29 falls back to row 33.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::prefs().diamonds = c.diamonds;
        PlayerData::prefs().gold = c.gold;
        box->CreateSpecialOffer(c.won);
        EXPECT_EQ(Offered(), c.row);
        EXPECT_EQ(boost->activeSelf(), !c.won) << "exactly one display shows";
        EXPECT_EQ(currency->activeSelf(), c.won);
        EXPECT_TRUE(box->buyAction);
    }
}

TEST_F(PostGameOfferTest, ADiamondBoostIsConfirmedAndPaidOnceItsPriceIsThere) {
    PlayerData::prefs().diamonds = 30;
    PlayerData::prefs().usableItems = {0, 0, 0};
    box->ShowBoostOffer();
    ASSERT_EQ(Offered(), 34);

    // The diamonds dropped after the box was set up: the smallest covering pack is proposed.
    PlayerData::prefs().diamonds = 10;
    box->TryBuy();
    Settle();
    ASSERT_TRUE(View()) << "the not-enough-diamonds popup";
    // The expected pack is looked up by the full price of 30, not by the 20 diamonds missing.
    const auto best = ShopController::GetBestPurchase(1, 30);
    ASSERT_TRUE(best);
    const StringLabel* caption = View()->buttons[0]->button->btnText.Get();
    ASSERT_TRUE(caption);
    EXPECT_NE(caption->GetComponent<engine::TextMesh>()->text.find(
                  ShopController::GetItemPrice(best->iapID, best->shopItemCost)),
              std::string::npos)
        << "the button sells the smallest covering pack";
    // The pack was bought: the boost purchase is tried again and now asks to confirm.
    PlayerData::prefs().diamonds = 40;
    // The event is fired by hand in place of a store purchase. The balance is raised first,
    // because the retry it starts compares the diamonds with the price again.
    ShopController::PurchaseCompleted.Fire();
    Settle();
    ASSERT_TRUE(View()) << "the confirmation popup";
    // One diamond under the price with the confirmation already open: the press must check the
    // balance itself and not rely on the check that opened the popup.
    PlayerData::prefs().diamonds = 29;
    View()->DoAction1();
    EXPECT_EQ(PlayerData::diamonds(), 29) << "short again: the press does nothing";
    EXPECT_EQ(PlayerData::prefs().usableItems, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(manager->anyPopupActive()) << "and the popup stays";
    PlayerData::prefs().diamonds = 40;
    View()->DoAction1();
    Settle();
    engine.RunSeconds(1);
    // 40 - 30 leaves 10, so the price was taken once, and the refused press before it took
    // nothing.
    EXPECT_EQ(PlayerData::diamonds(), 10);
    EXPECT_EQ(PlayerData::prefs().usableItems, (std::vector<int>{3, 3, 3}));
}

}  // namespace
