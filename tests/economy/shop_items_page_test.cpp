// The usable-item cards of the items page and the HUD's item button when none
// is left: the owned count, buying through the buy popup, the not-enough
// popup with the covering diamond pack and its video, the store delivery
// reopening the buy popup, and the first-buy bounty shared by both; and the
// free-resource cards' buttons and video on the free-resources page.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/prefs.h"
#include "engine/core/game_object.h"
#include "game/ads/ad_manager.h"
#include "game/ads/ad_parameters.h"
#include "game/core/int_extensions.h"
#include "game/data/string_manager.h"
#include "game/economy/free_resource_amounts.h"
#include "game/economy/shop_free_res_item.h"
#include "game/economy/shop_popups.h"
#include "game/economy/special_item_control.h"
#include "game/economy/special_item_element.h"
#include "game/economy/usable_items.h"
#include "game/loading/connectivity/connectivity_base.h"
#include "game/mission/game_controller.h"
#include "tests/ads/ads_test_support.h"
#include "tests/economy/shop_test_support.h"

namespace {

// Drives the items page cards, the HUD item button and the free-resource cards through their
// public calls, then reads back the popup, the player's record and the button states. A typical
// test opens a page, writes a diamond balance, calls the buy or use method, lets the popup
// animation settle and compares the popup's first label with the expected title. The balance and
// the item counts in PlayerData are the state shared between card, popup and HUD button. Cards are
// looked up in the page's strip, so a page must be opened before its cards are used.
constexpr int kStunGrenadeKey = 1;  // the row of one stun grenade
constexpr int kStunGrenade = 1;     // its item number

class ShopItemsPageTest : public shop_testing::ShopPageTest {
protected:
    ShopItemsPageTest() {
        // ShowAdVideo is a static event on both classes and the video tests first check what
        // happens without a listener, so the state is reset before and after a test.
        SpecialItemElement::ResetForTesting();
        ShopFreeResItem::ResetForTesting();
        for (int no = 0; no < 3; ++no) PlayerData::SetItem(no, 0);
        // The kinds already bought are kept in Prefs, apart from the item counts above; a key left
        // over from another test would make the first buy here count as a repeat.
        engine::Prefs::DeleteKey(UsableItems::kBoughtKindsKey);
    }
    ~ShopItemsPageTest() override {
        SpecialItemElement::ResetForTesting();
        ShopFreeResItem::ResetForTesting();
    }

    SpecialItemElement& Grenade() { return CardOf<SpecialItemElement>("itemsPage", kStunGrenadeKey); }
    // Needs the items page open and a row that has a diamond price, because both the card lookup
    // and the price are dereferenced unchecked.
    [[nodiscard]] int Cost() { return *UsableItems::DiamondCost(*Grenade().Row()); }
    [[nodiscard]] std::string BuyTitle() { return ShopPopups::DoYouWantToBuy(*Grenade().Row())->text; }
    [[nodiscard]] std::string NotEnoughTitle() { return ShopPopups::YouDontHave(*Grenade().Row())->text; }
};

TEST_F(ShopItemsPageTest, TheCardShowsTheOwnedCountAndTheStunTime) {
    PlayerData::SetItem(kStunGrenade, 1500);
    Open("itemsPage");
    EXPECT_EQ(Grenade().number, kStunGrenade);
    EXPECT_EQ(TextOf(Grenade().shopItemHelper->itemQuantityTextMesh.Get()),
              StringManager::Get("other_item_have_x",
                                 {"#FFDC18FF", IntExtensions::ToStringCurrency(1500, Global::numberFormat)}));
    const std::string description = TextOf(Grenade().shopItemHelper->additionalTextMeshes[0].Get());
    // Only the digit is searched for, so the sentence around the stun time can be reworded without
    // touching this test.
    EXPECT_NE(description.find('4'), std::string::npos) << description << ": the tuned stun time";
}

TEST_F(ShopItemsPageTest, ABuyFromTheCardTakesWholeDiamondsAndCountsTheFirstBuyOfTheKind) {
    Open("itemsPage");
    StoreDiamonds(Cost());  // exactly the cost is enough
    Grenade().TryBuyItem();
    Settle();
    // Asserted rather than expected: pressing button 0 of a different popup would run some other
    // action and make the checks below meaningless.
    ASSERT_EQ(PopupText(0), BuyTitle());
    PressPopupButton(0);
    Settle();
    EXPECT_EQ(PlayerData::diamonds(), 0);
    EXPECT_EQ(PlayerData::GetItem(kStunGrenade), 1);
    EXPECT_EQ(PlayerData::GetBountyProgress(UsableItems::kBountyKey), 1);
    EXPECT_EQ(ActivePopup(), nullptr);

    // The HUD's first grenade is no new kind.
    engine::GameObject& hud = engine::GameObject::Create("Grenade");
    auto& button = hud.AddComponent<SpecialItemControl>();
    // The two numbers are both 1 here but differ in meaning: itemNo picks the owned count,
    // shopItemID the shop row with the price.
    button.itemNo = kStunGrenade;
    button.shopItemID = kStunGrenadeKey;
    // The card's buy has just emptied the balance, so the HUD button needs the cost stored again.
    StoreDiamonds(Cost());
    EXPECT_TRUE(button.BuyItem());
    // Stays at 1 because the card and the HUD button share one record of bought kinds, and the
    // card's buy already entered this one.
    EXPECT_EQ(PlayerData::GetBountyProgress(UsableItems::kBountyKey), 1);
}

TEST_F(ShopItemsPageTest, ShortOfDiamondsTheCardOffersThePackAndTheDeliveryReopensTheBuyPopup) {
    Open("itemsPage");
    StoreDiamonds(0);
    Grenade().TryBuyItem();
    Settle();
    ASSERT_EQ(PopupText(0), NotEnoughTitle());

    StoreDiamonds(20);  // the store's delivery of the smallest pack
    // The delivery is imitated by writing the balance first and then raising the event. The order
    // matters, as the popup that follows depends on whether the balance now covers the cost.
    ShopController::PurchaseCompleted.Fire();
    Settle();
    EXPECT_EQ(PopupText(0), BuyTitle());
    EXPECT_EQ(PlayerData::diamonds(), 20) << "the buy waits for its confirmation";
}

TEST_F(ShopItemsPageTest, TheNotEnoughVideoPaysFreeDiamondsAndThenOffersTheBuy) {
    Open("itemsPage");
    // One diamond short, the other side of the limit from the test that buys with exactly the
    // cost.
    StoreDiamonds(Cost() - 1);
    Grenade().TryBuyItem();
    Settle();
    ASSERT_EQ(PopupText(0), NotEnoughTitle());

    // No listener has joined ShowAdVideo yet, so the press pays nothing. The popup stays open with
    // its button working, which the second press below relies on.
    PressPopupButton(0);
    engine.RunSeconds(1);
    EXPECT_EQ(PlayerData::diamonds(), Cost() - 1) << "no advert service: nothing";

    // Stands in for the advert service by calling the reward callback at once, as if the video had
    // been watched to its end.
    SpecialItemElement::ShowAdVideo.Add(*this, [](const std::function<void()>& granted) { granted(); });
    PressPopupButton(0);
    engine.RunSeconds(1);
    Settle();
    // The reward comes on top of the balance that was one short, so a first amount of 1 or more is
    // enough to reach the buy popup.
    EXPECT_EQ(PlayerData::diamonds(), Cost() - 1 + FreeResourceAmounts::FirstAmount(1));
    EXPECT_EQ(PopupText(0), BuyTitle());
}

TEST_F(ShopItemsPageTest, TheHudButtonWithNoneLeftOpensTheBuyAndUseOrTheStorePopup) {
    engine::GameObject& hud = engine::GameObject::Create("Grenade");
    auto& button = hud.AddComponent<SpecialItemControl>();
    button.itemNo = kStunGrenade;
    button.shopItemID = kStunGrenadeKey;
    // Starts as true so that the false read after TryUseItem is a change made by opening the
    // popup.
    GameController::inGameControlActive = true;
    struct Case {
        const char* name;
        int diamonds;
        const char* title;
        const char* firstButton;
    };
    const Case cases[] = {
        {"affordable", 100, "popup_do_you_want_buy_x", "button_buy_use"},
        {"short", 0, "popup_you_dont_have_diamonds_to_buy_x", "button_buy_for_x_usd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreDiamonds(c.diamonds);
        button.TryUseItem();
        Settle();
        const std::string name =
            StringManager::Get("shopText_" + std::to_string(button.Row()->shopItemNameID));
        // Both titles take the same two arguments, the colour and then the item name, so one
        // expression serves both cases.
        EXPECT_EQ(PopupText(0), StringManager::Get(c.title, {"#FFDC18FF", name}));
        EXPECT_FALSE(GameController::inGameControlActive);
        // The popup must be gone before the next case, or PopupText could read the label of the
        // previous one.
        PopupHelper::ClosePopup();
        Settle();
    }
    EXPECT_EQ(PlayerData::GetItem(kStunGrenade), 0);
    EXPECT_EQ(PlayerData::diamonds(), 0) << "opening a popup takes nothing";
}

TEST_F(ShopItemsPageTest, VideoCardsFollowTheConnectionAndAPressSwitchesEveryVideoCardOff) {
    using Vexmo::Connectivity::Internal::ConnectivityBase;
    // A manager over a recording back end whose video the test loads and unloads.
    auto setter = std::make_shared<ads_testing::RecordingAdSetter>();
    // The test keeps its own shared pointer to the back end, so it can load and unload the video
    // after the manager has taken it.
    AdManager::Instance()->UseAdSetterForTesting(setter);
    AdParameters::current.isConnected = [] { return true; };
    setter->rewardedVideoLoaded = true;
    Open("shopFreeResources");
    ShopItem& wall = CardOf("shopFreeResources", 0);
    ShopItem& diamonds = CardOf("shopFreeResources", 1);
    ShopItem& energy = CardOf("shopFreeResources", 3);
    ASSERT_EQ(diamonds.action, ShopItem::Actions::TryWatchMovie);

    setter->rewardedVideoLoaded = false;
    // The cards look at the video again when the connection event arrives, so the video is
    // unloaded before the event is raised.
    ConnectivityBase::onNetworkStateChangeEvent.Fire(true);
    EXPECT_FALSE(ButtonOf(diamonds).btnEnabled) << "online again without a video stays off";
    EXPECT_TRUE(ButtonOf(wall).btnEnabled) << "the offer wall needs only the connection";

    setter->rewardedVideoLoaded = true;
    // Both buttons are switched on by hand, so that finding them off afterwards can only come from
    // the press.
    ButtonOf(diamonds).ChangeState(true);
    ButtonOf(energy).ChangeState(true);
    const int before = PlayerData::diamonds();
    diamonds.TryWatchMovie();
    engine.RunSeconds(1);
    EXPECT_FALSE(ButtonOf(diamonds).btnEnabled);
    EXPECT_FALSE(ButtonOf(energy).btnEnabled) << "every video card waits for the next video";
    EXPECT_EQ(PlayerData::diamonds(), before) << "no advert service: nothing paid";

    ShopFreeResItem::ShowAdVideo.Add(*this, [](const std::function<void()>& granted) { granted(); });
    diamonds.TryWatchMovie();
    engine.RunSeconds(1);
    // Only the granted video pays: the balance is still the one read before the first press, plus
    // the first amount for row 1.
    EXPECT_EQ(PlayerData::diamonds(), before + FreeResourceAmounts::FirstAmount(1));
}

}  // namespace
