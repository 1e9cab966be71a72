// The shop pages: cards built once per menu scene in row-key order, the
// diamond cards following a diamond discount, the offer card on the gold and
// diamond strips by offer kind and status, the strip's tap rule and its
// collider calls reaching every card.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/string_manager.h"
#include "game/economy/shop_free_res_item.h"
#include "game/economy/shop_item_energy.h"
#include "game/economy/shop_pack_items.h"
#include "game/economy/special_item_element.h"
#include "tests/economy/shop_test_support.h"

namespace {

using Offer = SpecialOfferManager::SpecialOfferType;

// Covers how the shop pages build and refresh their cards, using the shared fixture that creates
// the pages hidden. Opening a page activates its panel and runs a frame; that first visit builds
// the cards, and later visits reuse them. The tests compare the cards with their shop rows, then
// change the active special offer and look at the strip's offer card and the shift it causes. The
// last ones follow taps and collider switches through the frames they need, and open the pages
// without a player record.
class ShopPagesTest : public shop_testing::ShopPageTest {};

TEST_F(ShopPagesTest, EachStripPageBuildsOneCardPerRowInKeyOrderOncePerScene) {
    struct Case {
        const char* page;
        std::vector<std::string> products;  // by strip place
    };
    const Case cases[] = {
        {"shopGold", {"gold", "modestGold", "superGold", "extraGold", "megaGold", "ultraGold", "totalGold"}},
        {"shopDiamonds",
         {"diamond", "modestDiamond", "superDiamond", "extraDiamond", "megaDiamond", "ultraDiamond",
          "totalDiamond"}},
        {"shopFreeResources", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Open(c.page);
        Roller& strip = Strip(c.page);
        // Must hold before the loop, because CardOf indexes the strip with a bounds-checked access
        // that throws when a card is missing.
        ASSERT_EQ(strip.itemElements.size(), c.products.size());
        for (size_t k = 0; k < c.products.size(); ++k) {
            const ShopItem& card = CardOf(c.page, static_cast<int>(k));
            EXPECT_EQ(card.id, static_cast<int>(k)) << "row key = strip place";
            EXPECT_EQ(card.rollItemNo, static_cast<int>(k));
            EXPECT_EQ(card.iapID, c.products[k]);
            EXPECT_TRUE(card.initialized);
        }
        const ShopItem* first = &CardOf(c.page, 0);
        Close(c.page);
        Open(c.page);
        EXPECT_EQ(strip.itemElements.size(), c.products.size()) << "a second visit builds nothing";
        // The same address shows that the first card was kept, not replaced by an equal one.
        EXPECT_EQ(&CardOf(c.page, 0), first);
        // Counting the children as well would reveal cards that were created again but never
        // entered in itemElements.
        EXPECT_EQ(strip.transform().childCount(), static_cast<int>(c.products.size()));
    }
}

TEST_F(ShopPagesTest, TheEnergyPageFillsItsThreeSlotsByGroup) {
    Open("shopEnergy");
    // The free energy card is row 3 of the free resources, the same row that stands at place 3 of
    // that strip.
    EXPECT_EQ(EnergyCard<ShopFreeResItem>(0).id, 3) << "the free energy row";
    const auto& unlimited = EnergyCard<ShopItemEnergy>(1);
    EXPECT_TRUE(unlimited.unlimitedEnergy);
    EXPECT_EQ(unlimited.iapID, "unlimitedEnergy");
    const auto& refill = EnergyCard<ShopItemEnergy>(2);
    EXPECT_FALSE(refill.unlimitedEnergy);
    // Both paid slots use the same card class; the refill is told apart by its flag and by having
    // a diamond price instead of a store product.
    EXPECT_EQ(refill.Row()->shopItemCostCurrencyID, "1") << "the refill is paid in diamonds";
    EXPECT_EQ(TextOf(refill.shopItemHelper->itemQuantityTextMesh.Get()),
              StringManager::Get("shopDescriptionText_" + refill.Row()->shopItemDescrID))
        << "an energy card's description takes no amount";
}

TEST_F(ShopPagesTest, AnEnergyPageWithoutThreeContainersMakesNoCards) {
    auto& content = *panels.at("shopEnergy")->GetComponent<ShopEnergyContent>();
    // The container is removed before the first visit, since that is when the cards are made.
    content.containers.pop_back();
    Open("shopEnergy");
    // Two containers are left, yet not even the first gets a card: the page is filled completely
    // or not at all.
    EXPECT_EQ(content.containers[0]->GetComponent<ShopItem>(), nullptr);
    // The page still counts as set up, so it does not try again on later visits.
    EXPECT_TRUE(content.initialized);
}

TEST_F(ShopPagesTest, DuringADiamondDiscountTheDiamondCardsBuyTheDiscountProductsForTheScene) {
    // The offer has to run before the page is first opened, because the cards take their products
    // while being built.
    SpecialOfferManager::SetActiveOffer(Offer::DiamondDiscount);
    Open("shopDiamonds");
    EXPECT_EQ(CardOf("shopDiamonds", 0).iapID, "diamondDiscount");
    EXPECT_EQ(CardOf("shopDiamonds", 6).iapID, "totalDiamondDiscount");
    // The card changes its type along with the product, so later row lookups go to the discounted
    // table.
    EXPECT_EQ(CardOf("shopDiamonds", 6).type, ShopItemTypes::ShopDiamondsDiscounted);

    SpecialOfferManager::SetActiveOffer(Offer::None);
    Close("shopDiamonds");
    Open("shopDiamonds");
    // Ending the offer does not switch the card back within the scene, even when the page is
    // closed and opened again.
    EXPECT_EQ(CardOf("shopDiamonds", 0).iapID, "diamondDiscount") << "a card that switched keeps the product";
}

TEST_F(ShopPagesTest, TheOfferCardFollowsTheOfferKindAndGoesInTheLastChancePeriod) {
    int made = 0;
    // The seam's contract is to return the card the strip already has and to make one only when
    // there is none. The new card is parented to the strip, and the counter counts just the new
    // ones.
    OfferRoller::showOfferInShop = [&made](engine::GameObject* current, Roller& strip) {
        if (current != nullptr) return current;
        ++made;
        engine::GameObject& card = engine::GameObject::Create("OfferCard");
        card.transform().SetParent(&strip.transform(), false);
        return &card;
    };
    struct Case {
        Offer offer;
        OfferStatus status;
        bool onGold;
        bool onDiamonds;
    };
    // The starter pack shows on both strips, the limited-time offer on the diamond strip only, and
    // the two diamond and cash kinds on neither. The last two rows repeat the first two in the
    // last chance period, where the card is gone.
    const Case cases[] = {
        {Offer::StarterPack, OfferStatus::Active, true, true},
        {Offer::LimitedTimeOffer, OfferStatus::Active, false, true},
        {Offer::DiamondDiscount, OfferStatus::Active, false, false},
        {Offer::ExtraCash, OfferStatus::Active, false, false},
        {Offer::None, OfferStatus::NotActive, false, false},
        {Offer::StarterPack, OfferStatus::ExtendedActive, false, false},
        {Offer::LimitedTimeOffer, OfferStatus::ExtendedActive, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "offer " << static_cast<int>(c.offer) << " status " << static_cast<int>(c.status));
        SpecialOfferManager::SetActiveOffer(c.offer);
        SpecialOfferManager::offerStatus = c.status;
        for (const auto& [page, shown] :
             {std::pair{"shopGold", c.onGold}, std::pair{"shopDiamonds", c.onDiamonds}}) {
            SCOPED_TRACE(page);
            Open(page);
            Roller& strip = Strip(page);
            // Get returns null once the card is destroyed, so a card left over from the previous
            // case would fail here.
            EXPECT_EQ(strip.specialOfferItem.Get() != nullptr, shown);
            // The offer card takes room at the start of the strip; without it the shift must
            // return to zero, or a gap would stay.
            EXPECT_FLOAT_EQ(strip.xDelta, shown ? OfferRoller::kOfferXDelta : 0.0f);
            Close(page);
        }
    }
    // The starter pack alone needs one card on each of the two strips. The exact total is left
    // open, since it depends on when a strip keeps or drops its card.
    EXPECT_GE(made, 2);
}

// The strips stay active behind the other pages: an offer bought, ended or
// started meanwhile must change their card all the same.
TEST_F(ShopPagesTest, AStripThatStaysOpenFollowsTheRunningOffer) {
    OfferRoller::showOfferInShop = [](engine::GameObject* current, Roller& strip) {
        if (current != nullptr) return current;
        engine::GameObject& card = engine::GameObject::Create("OfferCard");
        card.transform().SetParent(&strip.transform(), false);
        return &card;
    };
    SpecialOfferManager::offerStatus = OfferStatus::Active;
    SpecialOfferManager::SetActiveOffer(Offer::StarterPack);
    Open("shopDiamonds");
    Roller& strip = Strip("shopDiamonds");
    ASSERT_NE(strip.specialOfferItem.Get(), nullptr);
    SpecialOfferManager::SetActiveOffer(Offer::None);  // bought
    // A single frame passes and the page is not reopened, so the strip itself has to notice the
    // change while running.
    engine.RunFrame();
    EXPECT_EQ(strip.specialOfferItem.Get(), nullptr);
    EXPECT_FLOAT_EQ(strip.xDelta, 0.0f) << "the cards take the offer's place again";
    SpecialOfferManager::SetActiveOffer(Offer::LimitedTimeOffer);
    engine.RunFrame();
    EXPECT_NE(strip.specialOfferItem.Get(), nullptr) << "an offer started while the strip is open";
    EXPECT_FLOAT_EQ(strip.xDelta, OfferRoller::kOfferXDelta);
}

// With showOfferInShop unassigned there is nothing to make a card, so even an active starter pack
// must leave the strip unshifted.
TEST_F(ShopPagesTest, WithoutTheOffersSeamNoStripShowsAnOfferCard) {
    SpecialOfferManager::SetActiveOffer(Offer::StarterPack);
    SpecialOfferManager::offerStatus = OfferStatus::Active;
    Open("shopGold");
    EXPECT_EQ(Strip("shopGold").specialOfferItem.Get(), nullptr);
    EXPECT_FLOAT_EQ(Strip("shopGold").xDelta, 0.0f);
}

TEST_F(ShopPagesTest, AQuickReleaseOnAStripCardPressesItAndASlowOneOnlyScrolls) {
    int wallsOpened = 0;
    // Replaces the real offer wall with a counter, which is the only trace a successful press
    // leaves here.
    ShopItem::offerwallCall = [&wallsOpened] { ++wallsOpened; };
    Open("shopFreeResources");
    ShopItem& wall = CardOf("shopFreeResources", 0);
    ASSERT_EQ(wall.action, ShopItem::Actions::OfferwallAction);
    struct Case {
        const char* name;
        double heldSeconds;
        int opened;
    };
    // The limit between a tap and a drag lies somewhere between 0.1 and 0.3 seconds of holding.
    const Case cases[] = {{"a tap", 0.1, 1}, {"a drag", 0.3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wallsOpened = 0;
        // Press and release use the same point, so that only the time held decides between the two
        // cases.
        wall.OnClick({100, 100});
        engine.RunSeconds(c.heldSeconds);
        wall.OnRelease({100, 100});
        engine.RunFrames(2);
        EXPECT_TRUE(Global::inputEnabled) << "input is back at once";
        // Input returns within two frames of the release, while the press itself is still waiting.
        EXPECT_EQ(wallsOpened, 0) << "the wall waits for its gate";
        // For the tap the counter is 0 after two frames and 1 after this wait; for the drag it
        // stays 0, which needs the same wait to mean anything.
        engine.RunSeconds(0.6);
        EXPECT_EQ(wallsOpened, c.opened);
        // Lets whatever the press started run out before the next case sets the counter back to 0.
        engine.RunSeconds(0.5);
    }
}

TEST_F(ShopPagesTest, TheStripsColliderCallsReachEveryCard) {
    Open("shopGold");
    Roller& strip = Strip("shopGold");
    strip.TurnOffColiders();
    // The switch is given frames to reach the cards before the colliders are read.
    engine.RunFrames(2);
    for (size_t k = 0; k < strip.itemElements.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(CardOf("shopGold", static_cast<int>(k)).col->enabled());
    }
    strip.TurnOnColiders();
    engine.RunFrames(2);
    for (size_t k = 0; k < strip.itemElements.size(); ++k)
        EXPECT_TRUE(CardOf("shopGold", static_cast<int>(k)).col->enabled());
}

}  // namespace

namespace {

// Opens and closes the five pages with the player's record gone. Building cards must not depend on
// the record, and texts that need it must stay empty instead of reading through a null container.
TEST_F(ShopPagesTest, WithoutARecordThePagesBuildTheirCardsAndReadNothing) {
    PlayerPrefsController::prefsContainer.reset();
    for (const char* page : {"shopGold", "shopDiamonds", "shopFreeResources", "shopEnergy", "itemsPage"}) {
        SCOPED_TRACE(page);
        Open(page);
        Close(page);
    }
    EXPECT_EQ(Strip("shopFreeResources").itemElements.size(), 4u);
    // Row 1 is the diamond video card, whose amount depends on the player's tier; with no record
    // there is no tier to read.
    EXPECT_EQ(TextOf(CardOf("shopFreeResources", 1).shopItemHelper->itemQuantityTextMesh.Get()), "")
        << "no amount read for a tier";
}

}  // namespace
