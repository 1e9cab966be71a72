// The offer rows' queries and the saved offer history: look-ups by position
// (content id k at index k − 1), ids without an entry that read as occurred
// and change nothing, a history that grows with the table on load, and the
// history's round trip through the saved record with its dates.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/prefs.h"
#include "engine/base/json_fields.h"
#include "game/data/prefs_container_json.h"
#include "game/economy/special_offer_container.h"
#include "tests/data/prefs_test_support.h"

namespace {

// Exercises two layers: hand-built offer rows queried by item position, and the offer history,
// whose entry count follows GameDataHolder::specialOffers. That table is shared static state, so a
// history built after AddTableRow has three entries, while one read back from stored JSON keeps
// its two until RestoreShapes compares it with the table. Most history calls take a content ID;
// those named for the current offer go through currentOfferContentID instead, which has to be set
// first.
SpecialOffer OfferOfShippedShape() {
    SpecialOffer offer;
    offer.id = 3;
    offer.offerItems = std::vector<SpecialOffer::OfferItem>{{9, 1, true, 0, "gunName_9", false},
                                                            {5, 5, false, 1, "item_stun", true},
                                                            {1, 100, false, 3, "item_d", true}};
    return offer;
}

TEST(SpecialOfferRowTest, GunsAreFoundAndKeptOutOfTheGoodsQueries) {
    const SpecialOffer offer = OfferOfShippedShape();
    // The answer is the gun's itemID, 9, not its position in the list, which is 0.
    EXPECT_EQ(offer.GetGun(), 9);
    struct Case {
        const char* name;
        int position;
        int amount;
    };
    // The gun at position 0 does carry an amount of 1, yet the query answers -1 for it just as for
    // a position outside the list. A caller can therefore walk every position and skip whatever
    // gives -1.
    const Case cases[] = {{"the gun", 0, -1},
                          {"a good", 1, 5},
                          {"the last good", 2, 100},
                          {"beyond the items", 3, -1},
                          {"before them", -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(offer.GetOfferAmount(c.position), c.amount);
        if (c.amount == -1) {
            EXPECT_EQ(offer.GetOfferSprite(c.position), nullptr);
        }
    }
    SpecialOffer goodsOnly;
    goodsOnly.offerItems = std::vector<SpecialOffer::OfferItem>{{3, 50, false, 3, "item_gold", true}};
    EXPECT_EQ(goodsOnly.GetGun(), -1);
    EXPECT_EQ(SpecialOffer{}.GetGun(), -1) << "a row without items";
    // The dump lists the gun among the items, unlike the goods queries, and numbers items by
    // position from 0. Unset texts print as nothing, booleans as True or False, and the last item
    // also ends with a newline.
    EXPECT_EQ(offer.ToString(),
              "[SpecialOffer] 3\n,NameID \n,DescrID \n,PriceCurrencyID \n,Price 0\n,adsOut False\n,iapID \n"
              "Item 0 itemID 9, itemAmount 1, isGun True\nItem 1 itemID 5, itemAmount 5, isGun False\n"
              "Item 2 itemID 1, itemAmount 100, isGun False\n");
}

class OfferHistoryTest : public prefs_testing::SavedStateTest {
protected:
    // The fixture's table has two rows; a third makes it grow.
    static void AddTableRow() { GameDataHolder::specialOffers.Add(2, SpecialOffer{}); }
};

TEST_F(OfferHistoryTest, EntriesAreByPositionAndIdsWithoutOneChangeNothing) {
    // The row has to be added before the history is built, because the constructor takes its
    // number of entries from the table.
    AddTableRow();
    SpecialOfferContainer history;
    ASSERT_EQ(history.offers.size(), 3u);
    // An entry's own id is twice its index, so it is not the content ID: content ID 3 sits at
    // index 2 and carries id 4. The two agree only for content ID 2, so look-ups must not go by
    // this field.
    EXPECT_EQ((std::vector<int>{history.offers[0].id, history.offers[1].id, history.offers[2].id}),
              (std::vector<int>{0, 2, 4}));

    history.ActivateOffer(2);
    EXPECT_EQ(history.offers[1].status, OfferStatus::Active);
    EXPECT_TRUE(history.IsOfferOccurred(2));
    EXPECT_FALSE(history.IsOfferOccurred(1));
    const engine::DateTime end(2026, 5, 1, 12, 0, 0);
    history.SetEndTime(2, end);
    // The status change and the end time below name no offer; they reach entry 1 only because the
    // current content ID is 2.
    history.currentOfferContentID = 2;
    history.ChangeCurrentStatus(OfferStatus::ExtendedActive);
    EXPECT_EQ(history.GetOfferStatus(2), OfferStatus::ExtendedActive);
    EXPECT_EQ(history.GetCurrentOfferEndTime(), end);

    // A copy, not a reference, so that the loop's calls cannot alter what they are compared with.
    const std::vector<OfferHistory> before = history.offers;
    // With three entries the valid content IDs are 1 to 3. 0 and 4 lie just outside, where k - 1
    // gives index -1 and index 3; the other two are further out.
    for (const int invalid : {-1, 0, 4, 100}) {
        SCOPED_TRACE(invalid);
        // Reading as occurred means that a search for offers that have not yet run passes over an
        // ID without an entry.
        EXPECT_TRUE(history.IsOfferOccurred(invalid));
        EXPECT_EQ(history.GetOfferStatus(invalid), OfferStatus::Error);
        history.ActivateOffer(invalid);
        history.SetEndTime(invalid, end);
        history.currentOfferContentID = invalid;
        history.ChangeCurrentStatus(OfferStatus::Expired);
        EXPECT_FALSE(history.GetCurrentOfferEndTime().has_value());
        EXPECT_FALSE(history.GetCurrentOfferStartTime().has_value());
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(history.offers[i].status, before[i].status) << i;
}

TEST_F(OfferHistoryTest, AStoredHistoryGrowsWithTheTableAndKeepsItsEntries) {
    PlayerInMenu();
    PrefsContainer& record = LoadFresh();
    ASSERT_EQ(record.specialOfferContainer->offers.size(), 2u);
    record.specialOfferContainer->ActivateOffer(1);
    record.specialOfferContainer->SetEndTime(1, engine::DateTime(2026, 5, 1, 12, 0, 0));
    // Taken while the table still has two rows, so the text holds exactly two entries.
    const std::string stored = engine::ToJson(record);

    AddTableRow();  // a later version ships a third offer
    PrefsContainer read = engine::FromJson<PrefsContainer>(stored);
    // Reading restores what was stored and does not look at the table: two entries, although the
    // table now has three rows.
    ASSERT_EQ(read.specialOfferContainer->offers.size(), 2u);
    EXPECT_EQ(read.specialOfferContainer->offers[0].status, OfferStatus::Active);
    EXPECT_EQ(read.specialOfferContainer->offers[0].endTime, engine::DateTime(2026, 5, 1, 12, 0, 0));
    // This comparison must come before RestoreShapes, since a third entry would change the written
    // text.
    EXPECT_EQ(engine::ToJson(read), stored) << "the history and its dates round-trip";

    (void)read.RestoreShapes();
    // Growth adds at the end and leaves the stored entries at their indexes, so content IDs keep
    // pointing at the same offers. The new entry's id follows the same rule as in a fresh history:
    // index 2 gives 4.
    ASSERT_EQ(read.specialOfferContainer->offers.size(), 3u);
    EXPECT_EQ(read.specialOfferContainer->offers[0].status, OfferStatus::Active);
    EXPECT_EQ(read.specialOfferContainer->offers[2].id, 4);
    // Without the restored entry, ID 3 would be out of range and read as occurred, and the new
    // offer would look as if it had already run.
    EXPECT_FALSE(read.specialOfferContainer->IsOfferOccurred(3)) << "the new offer has not run";
}

}  // namespace
