// The store's catalogue that --online runs hand to the store: it reads, it
// sells every store SKU of the product table at the shop's real-money price,
// and a file that does not hold stops the program with its reason.

#include "app/lib/store_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/sdk/store.h"
#include "engine/sdk/store_account.h"
#include "game/data/text_file.h"
#include "tests/engine/app/temp_folder.h"

namespace store_catalogue_test {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedContent = HUNT_SOURCE_DIR "/content";

// The tab-separated rows of a shipped table, from its third line (names in the second).
std::vector<std::map<std::string, std::string>> TableRows(const std::string& name) {
    std::istringstream lines(ReadTextFile(kShippedContent / "Raw" / (name + ".txt")));
    std::vector<std::vector<std::string>> cells;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> row;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');) row.push_back(cell);
        cells.push_back(row);
    }
    std::vector<std::map<std::string, std::string>> rows;
    for (std::size_t i = 2; i < cells.size(); ++i) {
        std::map<std::string, std::string> row;
        for (std::size_t c = 0; c < cells[1].size() && c < cells[i].size(); ++c)
            row[cells[1][c]] = cells[i][c];
        rows.push_back(row);
    }
    return rows;
}

TEST(StoreCatalogueTest, TheShippedCatalogueSellsEveryStoreSkuAtTheShopsPrice) {
    std::map<std::string, double> byId;
    for (const engine::StoreProduct& product : hunt::ReadStoreCatalogue(kShippedContent))
        byId[product.storeSpecificId] = product.price;
    std::map<std::string, std::string> skuOfProduct;
    for (const auto& row : TableRows("iaps")) {
        EXPECT_TRUE(byId.contains(row.at("bundle"))) << row.at("bundle");
        skuOfProduct.emplace(row.at("shop_item_id"), row.at("bundle"));
    }
    int priced = 0;
    for (const auto& row : TableRows("shopitems")) {
        if (row.at("cost_currency") != "$" || row.at("iap_id").empty()) continue;
        const std::string& sku = skuOfProduct.at(row.at("iap_id"));
        // The first row that sells a product sets its price; the others sell it at that price too.
        if (byId.at(sku) == std::stod(row.at("cost_quant"))) ++priced;
    }
    EXPECT_GE(priced, 20) << "the shop's gold, diamond and energy packs show their prices";
}

TEST(StoreCatalogueTest, ACatalogueThatDoesNotHoldIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        const char* text;
        const char* reason;  // none: it reads
    };
    const Case cases[] = {
        {"not JSON", "{\n", "does not read: [json.exception.parse_error.101] parse error at line 2"},
        {"no product list", R"({"items": []})", "not a catalogue"},
        {"a product without its id", R"({"products": [{"price": 1}]})", "no \"storeSpecificId\""},
        {"a negative price", R"({"products": [{"storeSpecificId": "a", "price": -1}]})",
         "\"a\" has no price"},
        {"a price in words", R"({"products": [{"storeSpecificId": "a", "price": "one"}]})",
         "\"a\" has no price"},
        {"no products", R"({"products": []})", "no products"},
        {"a title that is no text", R"({"products": [{"storeSpecificId": "a", "price": 1, "title": 5}]})",
         "does not read: [json.exception.type_error.302]"},
        {"a product with only its id and price", R"({"products": [{"storeSpecificId": "a", "price": 2.5}]})",
         nullptr},
        {"a product list of null", R"({"products": null})", "not a catalogue"},
        {"a price of null", R"({"products": [{"storeSpecificId": "a", "price": null}]})",
         "\"a\" has no price"},
        {"the second product without its id",
         R"({"products": [{"storeSpecificId": "a", "price": 1}, {"price": 1}]})", "no \"storeSpecificId\""},
        {"a repeated price: the last one",
         R"({"products": [{"storeSpecificId": "a", "price": -1, "price": 2.5}]})", nullptr},
        {"a currency of null",
         R"({"products": [{"storeSpecificId": "a", "price": 2.5, "currencyCode": null}]})",
         "does not read: [json.exception.type_error.302]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TempFolder folder;
        std::ofstream(folder.path() / "store-catalogue.json") << c.text;
        if (c.reason == nullptr) {
            const auto products = hunt::ReadStoreCatalogue(folder.path());
            ASSERT_EQ(products.size(), 1u);
            EXPECT_EQ(products[0].price, 2.5);
            EXPECT_EQ(products[0].currencyCode, "USD");
            continue;
        }
        try {
            (void)hunt::ReadStoreCatalogue(folder.path());
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("store-catalogue.json"), std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
    // Every member a product gives is what the store sells it with.
    engine::testing::TempFolder full;
    std::ofstream(full.path() / "store-catalogue.json")
        << R"({"products": [{"title": "gold", "storeSpecificId": "a\/b", "price": 3, "priceText": "3,00 \u20ac",)"
           R"( "currencyCode": "EUR", "description": "a pack", "extra": [1]}, {"storeSpecificId": "c",)"
           R"( "price": 0}]})";
    const auto products = hunt::ReadStoreCatalogue(full.path());
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].storeSpecificId, "a/b");
    EXPECT_EQ(products[0].price, 3.0);
    EXPECT_EQ(products[0].priceText, "3,00 \xE2\x82\xAC");
    EXPECT_EQ(products[0].currencyCode, "EUR");
    EXPECT_EQ(products[0].title, "gold");
    EXPECT_EQ(products[0].description, "a pack");
    EXPECT_EQ(products[1].priceText, "$0.99") << "a member not given keeps the store's own";
    // The store would open empty: no pack ships without its catalogue.
    engine::testing::TempFolder empty;
    EXPECT_THROW((void)hunt::ReadStoreCatalogue(empty.path()), std::runtime_error);
}

// Each run that opens the store on a folder names its transactions apart from
// every earlier run's, which the record keeps as handled: the gold pack of a
// later run is never taken for one already paid.
TEST(StoreCatalogueTest, EachRunOnAFolderNamesItsTransactionsApartFromTheRunsBefore) {
    engine::testing::TempFolder folder;
    const struct {
        const char* name;
        const char* countBefore;  // nullptr: no file
        const char* first;
    } cases[] = {{"the folder's first run", nullptr, "R1T1"},
                 {"the next run", "1\n", "R2T1"},
                 {"a later run", "41\n", "R42T1"},
                 {"a count that does not read on a record without purchases", "many\n", "R1T1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Store::ResetForTesting();
        const fs::path count = folder.path() / "store-runs.txt";
        fs::remove(count);
        if (c.countBefore != nullptr) std::ofstream(count) << c.countBefore;
        hunt::NameTransactionsForThisRun(folder.path(), "");
        EXPECT_EQ(engine::store_detail::NewTransactionID(), c.first);
        EXPECT_NE(engine::store_detail::NewTransactionID(), c.first) << "each transaction once";
        EXPECT_EQ(ReadTextFile(count),
                  std::string(c.first).substr(1, std::string(c.first).find('T') - 1) + "\n");
    }
    engine::Store::ResetForTesting();
}

// A count lost, damaged, older than the record or at its largest never names
// a run whose transactions the record handled: the store would deliver a new
// purchase under a handled name, and the game confirm it without paying.
TEST(StoreCatalogueTest, ARunStartsAboveEveryRunTheRecordHandledWhateverTheCount) {
    const std::string record =
        R"({"gold":15767,"handledTransactions":["R3T1","R7T2","R7T1","bogus","R","RxT1","R5"]})";
    const std::string max = std::to_string(std::numeric_limits<long long>::max());
    const struct {
        const char* name;
        std::string count;
        std::string record;
        long long next;
    } cases[] = {
        {"the count deleted", "", record, 8},
        {"the count damaged", "many\n", record, 8},
        {"the count negative", "-4\n", record, 8},
        {"a copy of the count older than the record", "2\n", record, 8},
        {"a count ahead of the record", "11\n", record, 12},
        {"a count past the int range goes on counting", "2147483647\n", "", 2147483648LL},
        {"a count at the largest number stays there", max + "\n", "", std::numeric_limits<long long>::max()},
        {"a count too long to read starts above the record", max + "0\n", record, 8},
        {"a record that does not read names no run", "", "{\"handledTransactions\": [\"R9T1\"", 1},
        {"handled names of the wrong type are passed over", "", R"({"handledTransactions":[9,"R4T1"]})", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hunt::NextStoreRun(c.count, c.record), c.next);
    }

    engine::testing::TempFolder folder;
    engine::Store::ResetForTesting();
    hunt::NameTransactionsForThisRun(folder.path(), record);  // no count file at all
    EXPECT_EQ(engine::store_detail::NewTransactionID(), "R8T1");
    EXPECT_EQ(ReadTextFile(folder.path() / "store-runs.txt"), "8\n");
    engine::Store::ResetForTesting();
}

}  // namespace
}  // namespace store_catalogue_test
