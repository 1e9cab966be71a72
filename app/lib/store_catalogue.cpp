#include "app/lib/store_catalogue.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/app/durable_file.h"
#include "engine/base/file_text.h"

namespace hunt {
namespace {

constexpr const char* kCataloguePath = "store-catalogue.json";

[[noreturn]] void Refuse(const std::string& reason) {
    throw std::runtime_error(std::string(kCataloguePath) + ": " + reason);
}

// The highest <run> of the record's handled "R<run>T<number>" names; 0 for
// none, and for a record that does not read (the game starts it anew).
long long HighestHandledRun(const std::string& record) {
    const nlohmann::json document = nlohmann::json::parse(record, nullptr, false);
    if (!document.is_object()) return 0;
    const auto handled = document.find("handledTransactions");
    if (handled == document.end() || !handled->is_array()) return 0;
    long long highest = 0;
    for (const nlohmann::json& name : *handled) {
        if (!name.is_string()) continue;
        const std::string& text = name.get_ref<const std::string&>();
        long long run = 0;
        const char* end = text.data() + text.size();
        if (text.size() < 2 || text[0] != 'R') continue;
        const auto [next, error] = std::from_chars(text.data() + 1, end, run);
        if (error == std::errc() && next != end && *next == 'T') highest = std::max(highest, run);
    }
    return highest;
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
    std::string text;
    (void)engine::ReadFileText(file, text);
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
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

long long NextStoreRun(const std::string& countText, const std::string& record) {
    long long run = 0;
    std::istringstream count(countText);
    if (!(count >> run) || run < 0) run = 0;
    // A count lost or damaged (or a copy older than the record) must not
    // start below a run whose transactions the record already handled: their
    // names would come again and be confirmed as granted without being paid.
    run = std::max(run, HighestHandledRun(record));
    return run < std::numeric_limits<long long>::max() ? run + 1 : run;
}

void NameTransactionsForThisRun(const std::filesystem::path& dataDir, const std::string& record) {
    const std::filesystem::path file = dataDir / "store-runs.txt";
    std::string countText;
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        countText = text.str();
    }
    const long long run = NextStoreRun(countText, record);
    const std::string failure = engine::ReplaceFileDurably(file, std::to_string(run) + "\n");
    if (!failure.empty()) throw std::runtime_error("the store's run count: " + failure);
    engine::Store::SetTransactionPrefix("R" + std::to_string(run) + "T");
}

}  // namespace hunt
