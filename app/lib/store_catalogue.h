#pragma once
// What the store offers the game on a device with a network: the pack's
// "store-catalogue.json", written with the content tables from the shop's
// real-money prices, lists each store SKU of the product table:
//
//   {"products": [{"storeSpecificId": "com.example.hunt.gold.v1", "price": 0.99,
//                  "priceText": "$0.99", "currencyCode": "USD", "title": "gold"}, ...]}
//
// The program hands it to the store stand-in for --online runs, so the store
// opens with the game's products as a store account that sells them would.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdk/store.h"

namespace hunt {

// A pack without the file offers nothing (the store then opens with no
// product). Throws std::runtime_error naming the file when it does not read
// or a product lacks its store id or has a negative price.
[[nodiscard]] std::vector<engine::StoreProduct> ReadStoreCatalogue(const std::filesystem::path& contentDir);

// A store names each transaction once for its account, however many runs of
// the game it serves; the stand-in's account lives in the process. So that a
// run's transactions never take the names of an earlier run's (which the
// record keeps as handled, and would refuse to pay again), each run that opens
// the store on a data folder counts itself there ("store-runs.txt") and its
// transactions are named "R<run>T<number>". Deterministic: the same runs on the
// same folder name the same transactions. `record` is the stored record's
// text: a count lost or damaged starts above every run it handled.
void NameTransactionsForThisRun(const std::filesystem::path& dataDir, const std::string& record);

// The run number after the count `countText` ("store-runs.txt"'s text) and
// above every run whose transactions `record` handled; it stops at the
// largest number instead of wrapping.
[[nodiscard]] long long NextStoreRun(const std::string& countText, const std::string& record);

}  // namespace hunt
