// The running offer's card on the shop strips: a new card spawned under the
// strip's anchor in the view's shop form, the same card filled again, its
// buttons riding the strip, and the rows that have no card.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/text_mesh.h"
#include "game/data/game_data_holder.h"
#include "game/data/string_manager.h"
#include "game/economy/special_offer.h"
#include "game/economy/special_offer_manager.h"
#include "game/ui/popups/popup_special_offer_controller.h"
#include "tests/ui/popups/popup_test_support.h"

namespace {

using Mechanic = SpecialOfferButton::ButtonMechanic;

// Asks SpecialOfferManager::ShowOfferInShop for cards and inspects the view behind each one. A
// content ID selects a row of the loaded offer table, the row decides the template and texts, and
// the view is placed under the strip while the caller receives the view's holder object. The offer
// table is static, so the fixture clears it before loading and again when the test ends.
class SpecialOfferShopCardTest : public uitest::PopupTest {
protected:
    SpecialOfferShopCardTest() {
        GameDataHolder::specialOffers.Clear();
        GameDataHolder::LoadSpecialOffers();
        GameDataHolder::LoadGuns();
    }
    ~SpecialOfferShopCardTest() override { GameDataHolder::specialOffers.Clear(); }

    // The card is a child of the view, so the controller is found one level up. Both the parent
    // and the component are dereferenced unchecked, which is why the tests assert that the card is
    // not null before calling this.
    static PopupSpecialOfferController& ViewOf(engine::GameObject& card) {
        return *card.transform().parent()->GetComponent<PopupSpecialOfferController>();
    }

    // Created anew with the fixture for each test, so the child counts below cover only that
    // test's cards.
    engine::GameObject& strip = engine::GameObject::Create("Strip");
};

TEST_F(SpecialOfferShopCardTest, ANewCardIsTheShopFormOfTheOffersView) {
    struct Case {
        const char* name;
        int contentId;
        int templateId;
        bool gunShown;
    };
    // Content ID and template ID are separate numbers: content 4 uses template 0 and content 7
    // uses template 4. The template shows in the view's popupID, for example "SpecialOfferPopup3"
    // for content 6.
    const Case cases[] = {{"starter pack", 1, 1, true},
                          {"gun alone", 4, 0, true},
                          {"diamond discount", 6, 3, false},
                          {"extra cash, the table's last row", 7, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null card asks for a new one, so each case adds another view to the strip and leaves
        // the earlier ones in place.
        engine::GameObject* card =
            SpecialOfferManager::ShowOfferInShop(nullptr, c.contentId, strip.transform());
        ASSERT_NE(card, nullptr);
        PopupSpecialOfferController& view = ViewOf(*card);
        EXPECT_EQ(view.holder.Get(), card) << "the card is the view's holder";
        EXPECT_EQ(view.transform().parent(), &strip.transform());
        EXPECT_EQ(view.transform().localPosition(), view.shopPos);
        EXPECT_EQ(view.popupID, "SpecialOfferPopup" + std::to_string(c.templateId));
        EXPECT_FALSE(view.shopHideableObjects->activeSelf()) << "no close button on a card";
        EXPECT_EQ(view.gunRTPlane->activeSelf(), c.gunShown);
        for (const auto& button : view.specialOfferButtons) EXPECT_EQ(button->buttonMechanic, Mechanic::Shop);
        // The title key is the prefix followed by the row's offerNameID. Neither look-up is
        // checked for null, so a content ID added to the cases needs both a table row and a text.
        const std::string title =
            StringManager::GetData("shopText_" + GameDataHolder::specialOffers.Find(c.contentId)->offerNameID)
                ->text;
        EXPECT_EQ(view.texts[0]->GetComponent<engine::TextMesh>()->text, title);
    }
    EXPECT_EQ(strip.transform().childCount(), 4);
}

TEST_F(SpecialOfferShopCardTest, AGivenCardIsFilledAgainInPlace) {
    engine::GameObject* card = SpecialOfferManager::ShowOfferInShop(nullptr, 2, strip.transform());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(ViewOf(*card).popupID, "SpecialOfferPopup2");
    // Content 3 uses a different template from content 2, yet the same object comes back. Only the
    // view's popupID changes, from 2 to 1, so a pointer the caller kept to the card remains valid.
    engine::GameObject* again = SpecialOfferManager::ShowOfferInShop(card, 3, strip.transform());
    EXPECT_EQ(again, card);
    EXPECT_EQ(ViewOf(*card).popupID, "SpecialOfferPopup1");
    EXPECT_EQ(strip.transform().childCount(), 1) << "nothing new spawned";
}

TEST_F(SpecialOfferShopCardTest, ARowThatDoesNotExistHasNoCard) {
    // The loaded rows run from content ID 1 to 7, so 0 and 8 are the nearest IDs outside either
    // end.
    for (const int contentId : {0, 8, -1}) {
        SCOPED_TRACE(contentId);
        EXPECT_EQ(SpecialOfferManager::ShowOfferInShop(nullptr, contentId, strip.transform()), nullptr);
    }
    // With the table emptied, content ID 1, which has a card in the first test, has no row either.
    GameDataHolder::specialOffers.Clear();
    EXPECT_EQ(SpecialOfferManager::ShowOfferInShop(nullptr, 1, strip.transform()), nullptr) << "no table";
    // The refused calls must also leave no empty view behind on the strip.
    EXPECT_EQ(strip.transform().childCount(), 0);
}

}  // namespace
