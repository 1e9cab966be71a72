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
#include <vector>

#include "engine/sdk/store.h"

namespace hunt {

// A pack without the file offers nothing (the store then opens with no
// product). Throws std::runtime_error naming the file when it does not read
// or a product lacks its store id or has a negative price.
[[nodiscard]] std::vector<engine::StoreProduct> ReadStoreCatalogue(const std::filesystem::path& contentDir);

}  // namespace hunt
