// The shop and store-product tables: the shop rows and their groups keyed by
// order, the lenient and defaulted cells, the diamond packs, and the store
// products with their variants.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/data/game_data_holder.h"
#include "tests/data/content_tables_test_support.h"

namespace {

using data_testing::ContentRows;
using data_testing::ErrorOf;
using Holder = GameDataHolder;
using Offer = SpecialOfferManager::SpecialOfferType;

using ShopTablesTest = data_testing::ContentTablesTest;

// Feeds small hand-written tables to the loaders of GameDataHolder and reads the results back
// through its lookups and static dictionaries. Shop rows pass through this helper, which takes a
// tab-separated header and rows, while product tables go straight to LoadIAPs. A load replaces
// what the previous one left, so a test can load several tables in turn, but a lookup must come
// before the next load.
void LoadShop(const char* header, const std::vector<std::string>& rows) {
    Holder::LoadShopItemsSplited(ContentRows("Raw/shopitems", header, rows));
}

TEST_F(ShopTablesTest, GroupsAreKeyedByOrderAndShareTheRecords) {
    // Orders repeat across groups on purpose: 13 and 15 share order 1, while 14 and 16 share order
    // 0. Loading them without an error shows that an order has to be unique only within its group.
    LoadShop("id\tgroup\torderID", {"12\tShopGold\t2", "13\tShopEnergy\t1", "14\tSpecialOffer\t0",
                                    "15\tFreeResources\t1", "16\t1\t0"});
    const auto gold = Holder::GetShopItem(ShopItemTypes::ShopGold, 2);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->id, 12);
    // Both sides are pointers, so this compares identity and not equal fields: a change made
    // through one dictionary is seen through the other.
    EXPECT_EQ(gold, Holder::shopItems[12]) << "one record in both dictionaries";
    EXPECT_EQ(Holder::GetShopItem(ShopItemTypes::ShopEnergy, 1)->id, 13) << "the same order in another group";
    EXPECT_EQ(Holder::GetShopItem(ShopItemTypes::FreeResources, 1)->id, 15);
    // Row 16 gives its group as 1, which is the number of ShopGold, so renumbering the enum would
    // move such rows to another group.
    EXPECT_EQ(Holder::GetShopItem(ShopItemTypes::ShopGold, 0)->id, 16) << "a group by its number";
    // Row 14 has this very group and order, yet the lookup gives null. An order missing from an
    // ordinary group throws instead, as the gold lookup of order 5 below shows.
    EXPECT_EQ(Holder::GetShopItem(ShopItemTypes::SpecialOffer, 0), nullptr);
    EXPECT_TRUE(Holder::shopItems.ContainsKey(14)) << "offer rows are only in the whole list";
    EXPECT_THROW((void)Holder::GetShopItem(ShopItemTypes::ShopGold, 5), std::out_of_range);

    // The gold group held rows 12 and 16 until this load, so finding it empty afterwards proves
    // the replacement.
    LoadShop("id\torderID", {"1\t0", "2\t1"});
    EXPECT_EQ(Holder::shopSpecialItems.Count(), 2) << "without a group column every row is a special item";
    EXPECT_TRUE(Holder::shopGoldItems.empty()) << "a load replaces every group";
}

TEST_F(ShopTablesTest, CellsFillTheirFields) {
    struct Case {
        const char* name;
        const char* header;
        const char* row;
        std::function<void(const ShopItemData&)> check;
    };
    // A missing column and an empty cell can differ: spriteID gives 0 without the column but -1
    // for an empty or unreadable cell, while the sign's id is -1 either way.
    const Case cases[] = {
        {"sprite that is no number", "id\tspriteID", "1\tx",
         [](const ShopItemData& i) { EXPECT_EQ(i.imageSpriteID, -1); }},
        {"empty sprite", "id\tspriteID", "1\t",
         [](const ShopItemData& i) { EXPECT_EQ(i.imageSpriteID, -1); }},
        {"no sprite column", "id", "1", [](const ShopItemData& i) { EXPECT_EQ(i.imageSpriteID, 0); }},
        {"empty sign", "id\tmark_text_id", "1\t",
         [](const ShopItemData& i) { EXPECT_EQ(i.shopItemMarketingID, -1); }},
        {"no sign column", "id", "1",
         [](const ShopItemData& i) {
             EXPECT_EQ(i.shopItemMarketingID, -1);
             EXPECT_EQ(i.shopItemMarketingParam, "");
         }},
        {"adverts out for 1", "id\tadvert_out", "1\t1",
         [](const ShopItemData& i) { EXPECT_TRUE(i.advertiseOut); }},
        {"adverts stay for 2", "id\tadvert_out", "1\t2",
         [](const ShopItemData& i) { EXPECT_FALSE(i.advertiseOut); }},
        {"goods pair by position", "id\tiap_item_id\tiap_item_quant", "1\t3;7\t500;10",
         [](const ShopItemData& i) {
             // Semicolons split both cells and the positions match up: item 3 comes with 500, item
             // 7 with 10.
             EXPECT_EQ(i.shopItemPurchaseItemIDs, (std::vector<int>{3, 7}));
             EXPECT_EQ(i.shopItemPurchaseItemAmount, (std::vector<int>{500, 10}));
         }},
        {"empty goods", "id\tiap_item_id", "1\t",
         [](const ShopItemData& i) { EXPECT_FALSE(i.shopItemPurchaseItemIDs); }},
        {"price and texts", "id\tcost_currency\tcost_quant\tname_text_id\tdescr_text_id\tiap_id",
         "1\t$\t4.99\t12\t3_2\tgold",
         [](const ShopItemData& i) {
             EXPECT_EQ(i.shopItemCostCurrencyID, "$");
             EXPECT_FLOAT_EQ(i.shopItemCost, 4.99f);
             EXPECT_EQ(i.shopItemNameID, 12);
             // The description id is kept as text because it may carry a suffix, as 3_2 does,
             // while the name id is a plain number.
             EXPECT_EQ(i.shopItemDescrID, "3_2");
             EXPECT_EQ(i.iapID, "gold");
         }},
        {"empty price", "id\tcost_quant", "1\t",
         [](const ShopItemData& i) { EXPECT_EQ(i.shopItemCost, 0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadShop(c.header, {c.row});
        // Every case uses id 1, and since each load starts afresh the record found here belongs to
        // the current case.
        c.check(*Holder::shopItems[1]);
    }
}

TEST_F(ShopTablesTest, BadCellsNameTableLineAndColumn) {
    const data_testing::BadTableCase cases[] = {
        {"empty group", "id\tgroup", {"1\t"}, "Raw/shopitems: line 3, column group"},
        {"unknown group", "id\tgroup", {"1\tShopSilver"}, "column group: \"ShopSilver\" names no member"},
        {"repeated id",
         "id\tgroup\torderID",
         {"1\tShopGold\t0", "1\tShopEnergy\t0"},
         "line 4, column id: the key 1"},
        {"repeated order in a group",
         "id\tgroup\torderID",
         {"1\tShopEnergy\t1", "2\tShopEnergy\t1"},
         "line 4, column orderID: the key 1"},
        {"price that is no number", "id\tcost_quant", {"1\tfree"}, "column cost_quant"},
    };
    data_testing::ExpectEachErrorNamesItsFault(cases, &LoadShop);
}

TEST_F(ShopTablesTest, DiamondPacksByClampedOrder) {
    std::vector<std::string> rows;
    // Each group gets orders 0 to 6. The ids tell the result apart: the tens give the group (1
    // plain, 2 discounted) and the units the order.
    for (int order = 0; order < 7; ++order) {
        rows.push_back(std::to_string(10 + order) + "\tShopDiamonds\t" + std::to_string(order));
        rows.push_back(std::to_string(20 + order) + "\tShopDiamondsDiscounted\t" + std::to_string(order));
    }
    LoadShop("id\tgroup\torderID", rows);
    struct Case {
        const char* name;
        int index;
        Offer offer;
        int id;
    };
    const Case cases[] = {
        {"the pack asked for", 3, Offer::None, 13},          {"nothing found (-1)", -1, Offer::None, 10},
        {"beyond the last", 9, Offer::StarterPack, 16},      {"discount", 3, Offer::DiamondDiscount, 23},
        {"discount, beyond", 9, Offer::DiamondDiscount, 26},
    };
    // The index is clamped to the orders present: -1 becomes 0 and finds 10, while 9 becomes 6 and
    // finds 16, or 26 with the discount. StarterPack still reads the plain group; only
    // DiamondDiscount switches among the offers tried.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Holder::GetDiamondItem(c.index, c.offer)->id, c.id);
    }
    LoadShop("id\tgroup\torderID", {"1\tShopGold\t0"});
    // An optional row: the diamond page leaves its card out and goes on; asked
    // for at every page build, it is reported once.
    const engine::LogCapture log;
    // The log capture starts after the load, so the count below covers just these two lookups.
    EXPECT_EQ(Holder::GetDiamondItem(0, Offer::None), nullptr) << "no diamond packs";
    EXPECT_EQ(Holder::GetDiamondItem(0, Offer::None), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no diamond pack of order 0"));
}

TEST_F(ShopTablesTest, StoreProductsGatherTheirVariants) {
    // Rows with the same product id gather in one record, in row order, and each variant's name
    // joins the two ids with an underscore: gold and a give gold_a.
    Holder::LoadIAPs(ContentRows("Raw/iaps", "shop_item_id\tshop_item_id_var\tbundle\tconsumable",
                                 {"gold\ta\tsku.gold.a\t0", "gold\tb\tsku.gold.b\tyes",
                                  "energy\tv1\tsku.energy\t1", "energy\tv2\tsku.energy2\t"}));
    const IAPData* gold = Holder::GetIAPData("gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->skuVariants,
              (std::vector<IAPData::SKUVariant>{{"gold_a", "sku.gold.a"}, {"gold_b", "sku.gold.b"}}));
    EXPECT_FALSE(gold->consumable) << "0, and \"yes\" changes nothing";
    // The first energy row sets the flag with 1 and the second leaves its cell empty, so a later
    // row does not clear what an earlier one set.
    EXPECT_TRUE(Holder::GetIAPData("energy")->consumable) << "an empty cell changes nothing";
    // An unknown product gives null and does not throw, unlike an unknown order in an ordinary
    // shop group.
    EXPECT_EQ(Holder::GetIAPData("diamond"), nullptr);

    // Gold was present after the first load, so its absence here also shows that older products
    // are dropped.
    Holder::LoadIAPs(ContentRows("Raw/iaps", "shop_item_id\tshop_item_id_var", {"gold\ta"}));
    EXPECT_EQ(Holder::GetIAPData("gold"), nullptr) << "without a bundle column the product is not added";
    Holder::LoadIAPs(ContentRows("Raw/iaps", "shop_item_id_var\tbundle", {"a\tsku"}));
    EXPECT_TRUE(Holder::iaps.empty()) << "a row without a product id is ignored";
}

// An empty cell is a missing one: it would register "_a", "x_" or a product
// without a store id.
TEST_F(ShopTablesTest, EmptyProductCellsMakeNoRecord) {
    // The first three rows each lack one cell: the product, the variant, then the bundle. The last
    // lacks its variant although gold already exists, so it must not add a second entry to that
    // record.
    Holder::LoadIAPs(
        ContentRows("Raw/iaps", "shop_item_id\tshop_item_id_var\tbundle",
                    {"\ta\tsku.a", "x\t\tsku.x", "y\tv1\t", "gold\tv1\tsku.gold", "gold\t\tsku.g2"}));
    // Comparing the full list of ids makes a stray record show up by name in the failure.
    std::vector<std::string> ids;
    for (const auto& [id, record] : Holder::iaps) ids.push_back(id);
    EXPECT_EQ(ids, std::vector<std::string>{"gold"});
    EXPECT_EQ(Holder::GetIAPData("gold")->skuVariants,
              (std::vector<IAPData::SKUVariant>{{"gold_v1", "sku.gold"}}));
}

}  // namespace
