#include "app/lib/store_catalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/app/durable_file.h"

namespace hunt {
namespace {

constexpr const char* kCataloguePath = "store-catalogue.json";

[[noreturn]] void Refuse(const std::string& reason) {
    throw std::runtime_error(std::string(kCataloguePath) + ": " + reason);
}

void ReadProducts(const nlohmann::json& list, std::vector<engine::StoreProduct>& products) {
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object()) Refuse("a product is not an object");
        engine::StoreProduct product;
        product.storeSpecificId = entry.value("storeSpecificId", std::string());
        if (product.storeSpecificId.empty()) Refuse("a product has no \"storeSpecificId\"");
        if (!entry.contains("price") || !entry["price"].is_number() || entry["price"].get<double>() < 0.0)
            Refuse("\"" + product.storeSpecificId + "\" has no price of 0 or more");
        product.price = entry["price"].get<double>();
        product.priceText = entry.value("priceText", product.priceText);
        product.currencyCode = entry.value("currencyCode", product.currencyCode);
        product.title = entry.value("title", std::string());
        product.description = entry.value("description", std::string());
        products.push_back(std::move(product));
    }
}

}  // namespace

std::vector<engine::StoreProduct> ReadStoreCatalogue(const std::filesystem::path& contentDir) {
    const std::filesystem::path file = contentDir / kCataloguePath;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) Refuse("is missing");
    std::ifstream in(file, std::ios::binary);
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& problem) {
        Refuse(std::string("does not read: ") + problem.what());
    }
    if (!document.is_object() || !document.contains("products") || !document["products"].is_array())
        Refuse("not a catalogue (an object with a \"products\" list)");
    std::vector<engine::StoreProduct> products;
    // A field of the wrong type is the catalogue's fault, named as such.
    try {
        ReadProducts(document["products"], products);
    } catch (const nlohmann::json::exception& problem) {
        Refuse(std::string("does not read: ") + problem.what());
    }
    if (products.empty()) Refuse("no products: the shop would sell nothing");
    return products;
}

void NameTransactionsForThisRun(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / "store-runs.txt";
    int runs = 0;
    std::ifstream(file) >> runs;
    // A count that does not read starts again: names could repeat only on a
    // folder whose count was damaged.
    runs = runs > 0 ? runs + 1 : 1;
    const std::string failure = engine::ReplaceFileDurably(file, std::to_string(runs) + "\n");
    if (!failure.empty()) throw std::runtime_error("the store's run count: " + failure);
    engine::Store::SetTransactionPrefix("R" + std::to_string(runs) + "T");
}

}  // namespace hunt
