/*
 * Reads the store's products from a JSON catalogue and numbers the current run, so that its
 * transaction names differ from those the saved record has handled. `ReadStoreCatalogue` tries a
 * direct read of the text first and falls back to a parsed document; both paths share one id and
 * price rule and fill the same list. A catalogue that is refused ends in a `std::runtime_error`
 * that begins with the file's name. `NameTransactionsForThisRun` combines the stored count with
 * the record, writes the new count back and only then sets the store's prefix.
 */
#include "app/lib/store_catalogue.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/app/durable_file.h"
#include "engine/base/file_text.h"
#include "engine/base/json_direct_read.h"

namespace hunt {
namespace {

constexpr const char* kCataloguePath = "store-catalogue.json";
constexpr const char* kNotACatalogue = "not a catalogue (an object with a \"products\" list)";

[[noreturn]] void Refuse(const std::string& reason) {
    throw std::runtime_error(std::string(kCataloguePath) + ": " + reason);
}

// The highest <run> of the record's handled "R<run>T<number>" names; 0 for
// none, and for a record that does not read (the game starts it anew).
long long HighestHandledRun(const std::string& record) {
    // With exceptions turned off, a text that does not parse gives a discarded value, which is no
    // object and so ends in 0 on the next line.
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
        // The size test comes first, since the number is read from the second character on.
        if (text.size() < 2 || text[0] != 'R') continue;
        const auto [next, error] = std::from_chars(text.data() + 1, end, run);
        // "R12T3" gives 12. "R12" has no 'T' after its digits and a number too large for `long
        // long` sets `error`, so both are passed over; a negative run never beats the starting 0.
        if (error == std::errc() && next != end && *next == 'T') highest = std::max(highest, run);
    }
    return highest;
}

// What a product needs before anything else of it is read.
void RequireIdAndPrice(const std::string& id, const std::optional<double>& price) {
    // The id is tested before the price because the price's message quotes it.
    if (id.empty()) Refuse("a product has no \"storeSpecificId\"");
    if (!price || *price < 0.0) Refuse("\"" + id + "\" has no price of 0 or more");
}

void ReadProducts(const nlohmann::json& list, std::vector<engine::StoreProduct>& products) {
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object()) Refuse("a product is not an object");
        engine::StoreProduct product;
        product.storeSpecificId = entry.value("storeSpecificId", std::string());
        const auto price = entry.find("price");
        RequireIdAndPrice(product.storeSpecificId, price != entry.end() && price->is_number()
                                                       ? std::optional<double>(price->get<double>())
                                                       : std::nullopt);
        // `entry` is const, so indexing it needs the key to exist; `RequireIdAndPrice` has already
        // refused an entry without a numeric price.
        product.price = entry["price"].get<double>();
        // An absent key keeps the default of `StoreProduct`; a present one of the wrong type
        // throws, which `ReadStoreCatalogue` turns into a refusal.
        product.priceText = entry.value("priceText", product.priceText);
        product.currencyCode = entry.value("currencyCode", product.currencyCode);
        product.title = entry.value("title", std::string());
        product.description = entry.value("description", std::string());
        products.push_back(std::move(product));
    }
}

// The catalogue as its text lays it out, for a read straight from the text.
struct ProductText {
    std::string storeSpecificId;
    // Empty means the text gave no price, which is refused, while a price of 0 is accepted.
    std::optional<double> price;
    // Taken from `StoreProduct` so that an absent key gives the same value here as in
    // `ReadProducts`.
    std::string priceText = engine::StoreProduct{}.priceText;
    std::string currencyCode = engine::StoreProduct{}.currencyCode;
    std::string title;
    std::string description;
};

// The optional tells a missing "products" list, refused as not a catalogue, from an empty one,
// refused later for having no products.
struct CatalogueText {
    std::optional<std::vector<ProductText>> products;
};

}  // namespace
}  // namespace hunt

// A specialization of an `engine` template cannot stand inside `hunt`, so that namespace closes
// here and reopens below. Both specializations must come before `TryReadPlainCatalogue`, which
// uses them.
template <>
struct engine::JsonFields<hunt::ProductText> {
    using R = hunt::ProductText;
    static constexpr auto fields = std::make_tuple(
        engine::Field("storeSpecificId", &R::storeSpecificId), engine::Field("price", &R::price),
        engine::Field("priceText", &R::priceText), engine::Field("currencyCode", &R::currencyCode),
        engine::Field("title", &R::title), engine::Field("description", &R::description));
};

template <>
struct engine::JsonFields<hunt::CatalogueText> {
    static constexpr auto fields = std::make_tuple(engine::Field("products", &hunt::CatalogueText::products));
};

namespace hunt {
namespace {

// A catalogue whose every member has its type reads straight from its text,
// as the document read below would give it; false for any other text.
bool TryReadPlainCatalogue(std::string_view text, std::vector<engine::StoreProduct>& products) {
    CatalogueText read;
    if (!engine::TryReadJsonDirect(text, read)) return false;
    if (!read.products) Refuse(kNotACatalogue);
    for (ProductText& entry : *read.products) {
        RequireIdAndPrice(entry.storeSpecificId, entry.price);
        products.push_back({.storeSpecificId = std::move(entry.storeSpecificId),
                            .price = *entry.price,
                            .priceText = std::move(entry.priceText),
                            .currencyCode = std::move(entry.currencyCode),
                            .title = std::move(entry.title),
                            .description = std::move(entry.description)});
    }
    return true;
}

}  // namespace

std::vector<engine::StoreProduct> ReadStoreCatalogue(const std::filesystem::path& contentDir) {
    const std::filesystem::path file = contentDir / kCataloguePath;
    std::error_code error;
    // The error code overload does not throw, so a path whose status cannot be read is also
    // refused as missing, as is a directory.
    if (!std::filesystem::is_regular_file(file, error)) Refuse("is missing");
    std::string text;
    (void)engine::ReadFileText(file, text);
    std::vector<engine::StoreProduct> products;
    if (TryReadPlainCatalogue(text, products)) {
        if (products.empty()) Refuse("no products: the shop would sell nothing");
        return products;
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& problem) {
        Refuse(std::string("does not read: ") + problem.what());
    }
    if (!document.is_object() || !document.contains("products") || !document["products"].is_array())
        Refuse(kNotACatalogue);
    // A field of the wrong type is the catalogue's fault, named as such.
    try {
        // Refusals made inside are `std::runtime_error`, which the handler below does not catch,
        // so they keep their own message.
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
    // Empty, non-numeric, negative or overflowing text counts as 0. With "4" stored and "R7T2"
    // handled the answer is 8; with "9" stored it is 10.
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
        // A missing file leaves the text empty, so a fresh folder starts at run 1. The inner scope
        // closes the stream before the file is replaced.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        countText = text.str();
    }
    const long long run = NextStoreRun(countText, record);
    // The count is stored before the prefix is set: if the write fails, the throw leaves the
    // prefix alone and no transaction carries a number that was not recorded.
    const std::string failure = engine::ReplaceFileDurably(file, std::to_string(run) + "\n");
    if (!failure.empty()) throw std::runtime_error("the store's run count: " + failure);
    // `HighestHandledRun` parses this same form, so the two must change together.
    engine::Store::SetTransactionPrefix("R" + std::to_string(run) + "T");
}

}  // namespace hunt
