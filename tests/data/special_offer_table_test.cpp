// The special offer table: the item list inside one cell, gun marks, flags
// and the cells that stop the load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/game_data_holder.h"
#include "tests/data/content_tables_test_support.h"

namespace {

using data_testing::ContentRows;
using data_testing::ErrorOf;
using Holder = GameDataHolder;

using SpecialOfferTableTest = data_testing::ContentTablesTest;

// A row is twelve cells in this order, so it needs eleven tabs even when most cells are empty. One
// tab too few or too many moves the later values under other columns, and a case would then fail
// on a column it does not mean to test.
constexpr const char* kHeader =
    "id\tname_text_id\tdescr_text_id\tiap_item_gun\tiap_items\tcost_currency\tcost_quant\tadvert_out\tis_"
    "free\t"
    "offer_discount\tiap_id\toffer_template_id";

// Fills the static Holder::specialOffers table, which the tests read directly afterwards. A bad
// cell leaves this call as an exception, whose text ErrorOf picks up.
void LoadOffers(const std::vector<std::string>& rows) {
    Holder::LoadSpecialOffers(ContentRows("Raw/specialoffers", kHeader, rows));
}

TEST_F(SpecialOfferTableTest, ItemsGunsAndFlags) {
    // Items in a cell are split by |===| and their fields by semicolons: id, amount, sprite, name
    // id, amount flag. Five fields are needed; the sixth of the second item, "extra", is accepted
    // and shows up nowhere.
    LoadOffers(
        {"1\tstarter\tstarter_d\t2\t1;500;4;item_a;1|===|7;3;2;item_b;0;extra\t$\t4."
         "99\t1\t0\t70\tspecialoffer1\t1",
         "2\t\t\t\t3;50;3;item_gold;1\t\t\t0\t1\t\t\t4", "3\t\t\t\t3;50;3;g;1\t\t\t0\t2\t\t\t4"});
    const SpecialOffer& starter = Holder::specialOffers[1];
    // Both checks stop the test on failure, because the lines below dereference the optional and
    // index two items.
    ASSERT_TRUE(starter.offerItems.has_value());
    ASSERT_EQ(starter.offerItems->size(), 2u);
    const SpecialOffer::OfferItem& first = (*starter.offerItems)[0];
    EXPECT_EQ(first.itemID, 1);
    EXPECT_EQ(first.itemAmount, 500);
    EXPECT_EQ(first.spriteID, 4);
    EXPECT_EQ(first.itemNameID, "item_a");
    EXPECT_TRUE(first.amountEnabled);
    // The gun cell holds 2, which means index 1, so the first item stays unmarked.
    EXPECT_FALSE(first.isGun);
    const SpecialOffer::OfferItem& second = (*starter.offerItems)[1];
    EXPECT_EQ(second.itemID, 7);
    EXPECT_FALSE(second.amountEnabled);
    EXPECT_TRUE(second.isGun) << "position 2 counts from 1";
    EXPECT_EQ(starter.offerNameID, "starter");
    EXPECT_FLOAT_EQ(starter.offerPrice, 4.99f);
    EXPECT_TRUE(starter.advertiseOut);
    EXPECT_FALSE(starter.isFree);
    EXPECT_EQ(starter.discountPercent, 70);
    EXPECT_EQ(starter.iapID, "specialoffer1");
    EXPECT_EQ(starter.offerTemplateID, 1);

    // Empty name, price and discount cells load as "" and 0, whereas an empty is_free or
    // offer_template_id stops the load, as the next test shows.
    const SpecialOffer& free = Holder::specialOffers[2];
    EXPECT_TRUE(free.isFree);
    EXPECT_FALSE((*free.offerItems)[0].isGun) << "no gun marks";
    EXPECT_EQ(free.offerPrice, 0.0f);
    EXPECT_EQ(free.discountPercent, 0);
    EXPECT_EQ(free.offerNameID, "");
    EXPECT_FALSE(Holder::specialOffers[3].isFree) << "only 1 is free";
}

TEST_F(SpecialOfferTableTest, BadCellsNameTableLineAndColumn) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* error;
    };
    const Case cases[] = {
        {"empty item list", {"1\t\t\t\t\t\t\t0\t0\t\t\t0"}, "Raw/specialoffers: line 3, column iap_items"},
        {"separator at the end",
         {"1\t\t\t\t3;5;0;g;1|===|\t\t\t0\t0\t\t\t0"},
         "column iap_items: an item is empty"},
        {"short item",
         {"1\t\t\t\t3;5;0;g\t\t\t0\t0\t\t\t0"},
         "column iap_items: the item \"3;5;0;g\" has 4 fields"},
        {"amount that is no number",
         {"1\t\t\t\t3;many;0;g;1\t\t\t0\t0\t\t\t0"},
         "column iap_items: the field \"many\""},
        {"gun outside the items",
         {"1\t\t\t2\t3;5;0;g;1\t\t\t0\t0\t\t\t0"},
         "column iap_item_gun: the position 2"},
        {"empty free flag", {"1\t\t\t\t3;5;0;g;1\t\t\t0\t\t\t\t0"}, "column is_free"},
        {"empty template", {"1\t\t\t\t3;5;0;g;1\t\t\t0\t0\t\t\t"}, "column offer_template_id"},
        {"repeated id",
         {"1\t\t\t\t3;5;0;g;1\t\t\t0\t0\t\t\t0", "1\t\t\t\t3;5;0;g;1\t\t\t0\t0\t\t\t0"},
         "line 4, column id: the key 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ErrorOf([&] { LoadOffers(c.rows); });
        // Only a part of the message is compared, so its other wording may change; the whole
        // message is printed when the part is not found.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // This reads the table as the last case left it: its first row was stored before the second
    // repeated key 1. A case added after that one would change what is counted here.
    EXPECT_EQ(Holder::specialOffers.Count(), 1) << "the offer before the fault stays";
}

}  // namespace
