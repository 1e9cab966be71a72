// The energy page's cards on screen: the refill card's price and button
// following the energy, the confirmation and not-enough popups switching as
// the balance or the energy changes and closing themselves at full energy,
// their listeners staying with the popup shown last, the unlimited card, and
// the free-diamonds video of the not-enough popup.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/int_extensions.h"
#include "game/data/string_manager.h"
#include "game/economy/energy_manager.h"
#include "game/economy/free_resource_amounts.h"
#include "game/economy/shop_item_energy.h"
#include "game/economy/shop_popups.h"
#include "tests/economy/shop_test_support.h"

namespace {

class ShopEnergyPageTest : public shop_testing::ShopPageTest {
protected:
    ShopEnergyPageTest() { ShopItemEnergy::ResetForTesting(); }
    ~ShopEnergyPageTest() override { ShopItemEnergy::ResetForTesting(); }

    ShopItemEnergy& Refill() { return EnergyCard<ShopItemEnergy>(2); }
    ShopItemEnergy& Unlimited() { return EnergyCard<ShopItemEnergy>(1); }
    [[nodiscard]] int Price() { return ShopItemEnergy::RefillPrice(*Refill().Row()); }
    // The price a cost line shows, before its diamond icon.
    [[nodiscard]] static int Shown(const std::string& line) {
        return std::stoi(line.substr(0, line.find(' ')));
    }
    [[nodiscard]] std::string ConfirmationTitle() {
        return ShopPopups::DoYouWantToBuy(*Refill().Row())->text;
    }
    [[nodiscard]] std::string NotEnoughTitle() { return ShopPopups::YouDontHave(*Refill().Row())->text; }
    // The energy page open at energy 3 with these diamonds, and the refill card pressed.
    void PressRefillWith(int diamonds) {
        StoreEnergy(3);
        StoreDiamonds(diamonds);
        Open("shopEnergy");
        Refill().TryBuyItem();
        Settle();
    }
};

TEST_F(ShopEnergyPageTest, TheRefillButtonIsOffAtFullEnergyAndComesOnWhileThePageIsOpen) {
    StoreEnergy(kMaximum);
    Open("shopEnergy");
    EXPECT_FALSE(ButtonOf(Refill()).btnEnabled);
    EXPECT_EQ(Price(), 0);

    PlayerData::SetEnergy(3);
    EXPECT_TRUE(ButtonOf(Refill()).btnEnabled);
    EXPECT_EQ(Price(), 7) << "7 of 10 missing of a full refill of 10";
    EXPECT_EQ(Shown(TextOf(Refill().shopItemHelper->itemCostTextMesh.Get())), 7);

    Close("shopEnergy");
    PlayerData::SetEnergy(kMaximum);
    EXPECT_TRUE(ButtonOf(Refill()).btnEnabled) << "a closed page does not listen";
}

TEST_F(ShopEnergyPageTest, TheConfirmationRefillsForItsPriceAndClosesItselfAtFullEnergy) {
    PressRefillWith(100);
    ASSERT_EQ(PopupText(0), ConfirmationTitle());
    EXPECT_EQ(Shown(PopupText(1)), 7);

    PlayerData::SetEnergy(5);
    EXPECT_EQ(Shown(PopupText(1)), 5) << "the price follows the energy";

    PressPopupButton(0);
    Settle();
    EXPECT_EQ(PlayerData::diamonds(), 95);
    EXPECT_EQ(PlayerData::energy(), kMaximum);
    EXPECT_EQ(ActivePopup(), nullptr);

    PlayerData::SetEnergy(3);
    Refill().TryBuyItem();
    Settle();
    ASSERT_NE(ActivePopup(), nullptr);
    PlayerData::SetEnergy(kMaximum);  // the energy timer filled the last unit
    Settle();
    EXPECT_EQ(ActivePopup(), nullptr);
    EXPECT_EQ(PlayerData::diamonds(), 95) << "closing by itself takes nothing";
}

TEST_F(ShopEnergyPageTest, TheNotEnoughPopupTurnsIntoTheConfirmationOnceTheDiamondsSuffice) {
    PressRefillWith(0);
    ASSERT_EQ(PopupText(0), NotEnoughTitle());
    EXPECT_EQ(Shown(PopupText(1)), 7);

    StoreDiamonds(100);
    PlayerData::SetEnergy(4);
    Settle();
    EXPECT_EQ(PopupText(0), ConfirmationTitle()) << "an energy change with enough diamonds";

    // The confirmation kept its listeners when the popup it replaced went.
    PlayerData::SetEnergy(6);
    EXPECT_EQ(Shown(PopupText(1)), 4);
    PlayerData::SetEnergy(kMaximum);
    Settle();
    EXPECT_EQ(ActivePopup(), nullptr);
}

TEST_F(ShopEnergyPageTest, ADiamondPurchaseFromTheNotEnoughPopupLeadsToTheConfirmation) {
    PressRefillWith(0);
    ASSERT_EQ(PopupText(0), NotEnoughTitle());
    StoreDiamonds(20);  // the store's delivery
    ShopController::PurchaseCompleted.Fire();
    Settle();
    EXPECT_EQ(PopupText(0), ConfirmationTitle());
    PopupHelper::ClosePopup();
    Settle();
    EXPECT_EQ(ShopController::PurchaseCompleted.Count(), 0u) << "the popup's handler left with it";
}

TEST_F(ShopEnergyPageTest, TheNotEnoughPopupsVideoPaysTheFreeDiamondsThenOffersTheRefill) {
    PressRefillWith(0);
    ASSERT_EQ(PopupText(0), NotEnoughTitle());

    PressPopupButton(0);
    engine.RunSeconds(1);
    EXPECT_EQ(PlayerData::diamonds(), 0) << "no advert service: nothing";
    EXPECT_EQ(PopupText(0), NotEnoughTitle());

    int requests = 0;
    ShopItemEnergy::ShowAdVideo.Add(requests, [&requests](const std::function<void()>& granted) {
        ++requests;
        granted();
    });
    PressPopupButton(0);
    engine.RunSeconds(1);
    Settle();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(PlayerData::diamonds(), FreeResourceAmounts::FirstAmount(1));
    EXPECT_EQ(PopupText(0), ConfirmationTitle());
}

// No diamond pack to offer: the popup still opens, without its store window,
// with its go-to-shop button, as the Map and gun pages do.
TEST_F(ShopEnergyPageTest, WithoutACoveringPackTheNotEnoughPopupStillOffersTheShop) {
    GameDataHolder::shopDiamondItems.Clear();
    GameDataHolder::shopDiamondDiscountedItems.Clear();
    ASSERT_FALSE(ShopController::GetBestPurchase(1, 7));
    PressRefillWith(0);
    ASSERT_NE(ActivePopup(), nullptr) << "a refill press is never silent";
    EXPECT_EQ(PopupText(0), NotEnoughTitle());
    PressPopupButton(1);  // the go-to-shop button: it leaves for the diamond page
    Settle();
    EXPECT_EQ(ActivePopup(), nullptr);
}

TEST_F(ShopEnergyPageTest, TheUnlimitedCardStaysOffAfterItsPurchaseAndWhenShownAgain) {
    StoreEnergy(3);
    Open("shopEnergy");
    EXPECT_TRUE(ButtonOf(Unlimited()).btnEnabled);
    Unlimited().TryBuyItem();
    ShopItemEnergy::SetEnergyToUnlimited();  // the store's delivery
    ShopController::PurchaseCompleted.Fire();
    EXPECT_FALSE(ButtonOf(Unlimited()).btnEnabled);

    Close("shopEnergy");
    Open("shopEnergy");
    EXPECT_FALSE(ButtonOf(Unlimited()).btnEnabled);

    PlayerData::prefs().energy = 3;
    Refill().TryBuyItem();
    Settle();
    EXPECT_EQ(ActivePopup(), nullptr) << "a refill press does nothing while unlimited";
}

// A popup's countdown leaves with it; a countdown that is not the popup's
// (the Map page's) and the countdown of the popup shown next keep ticking.
TEST_F(ShopEnergyPageTest, TwoCountdownsOnScreenKeepTheirListenersWhenAPopupGoes) {
    int page = 0;
    int first = 0;
    int second = 0;
    EnergyManager::onTimeChange.Add(page, [&page](float) { ++page; });
    PressRefillWith(0);
    PopupHelper::AddEnergyTimeListener([&first](float) { ++first; });
    StoreDiamonds(100);
    PlayerData::SetEnergy(4);  // the confirmation replaces the not-enough popup
    PopupHelper::AddEnergyTimeListener([&second](float) { ++second; });
    Settle();
    EnergyManager::onTimeChange.Fire(12.0f);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(first, 0) << "the replaced popup's countdown left with it";
    EXPECT_EQ(second, 1) << "the countdown of the popup on screen";

    PopupHelper::ClosePopup();
    Settle();
    EnergyManager::onTimeChange.Fire(11.0f);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(second, 1);
    EnergyManager::onTimeChange.Remove(page);
}

}  // namespace
