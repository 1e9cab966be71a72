/*
 * Produces the price and cost texts and picks the pack that covers a shortfall. The store price
 * lookups share one path, from product id to its first catalogue variant to the store's product,
 * and use the caller's value when that path yields nothing for sale. The pack search reads the
 * balance and the running offer afresh on each call, so its answer holds only for that moment.
 */
#include "game/economy/shop_controller.h"

// Prices on buttons, cost texts and the pack that covers a shortfall.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/base/culture.h"
#include "engine/base/format.h"
#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_manager.h"
#include "game/economy/economy_tuning.h"
#include "game/economy/purchaser.h"
#include "game/economy/special_offer_manager.h"

namespace {

constexpr int kGoldId = 3;
constexpr int kDiamondId = 1;
constexpr int kDiamondPacks = 7;  // the diamond table's places 0..6, plain or discounted

// How the store's currencies are written. A code missing here is written as
// itself ("CHF 4.99"), so a price never shows a symbol of the wrong currency.
struct CurrencyWriting {
    std::string_view code;
    std::string_view symbol;
    int decimals;
};

// Codes are matched exactly, so a lower-case "usd" counts as missing. The array size must grow
// with the rows.
constexpr std::array<CurrencyWriting, 16> kCurrencies{{
    {"USD", "$", 2},
    {"EUR", "€", 2},
    {"GBP", "£", 2},
    {"JPY", "¥", 0},
    {"KRW", "₩", 0},
    {"CNY", "¥", 2},
    {"RUB", "₽", 2},
    {"INR", "₹", 2},
    {"BRL", "R$", 2},
    {"PLN", "zł", 2},
    {"TRY", "₺", 2},
    {"CAD", "CA$", 2},
    {"AUD", "A$", 2},
    {"MXN", "MX$", 2},
    {"IDR", "Rp", 0},
    {"VND", "₫", 0},
}};

// Null covers both a product the store does not know and one it lists but cannot sell now, so
// callers need a single test for their fallback.
const engine::Product* StoreProduct(std::string_view id) {
    const std::string variant = ShopController::GetVariantID(id);
    const engine::Product* product = Purchaser::GetProductInfo(variant);
    return product != nullptr && product->availableToPurchase ? product : nullptr;
}

}  // namespace

std::string ShopController::GetVariantID(std::string_view id) {
    const IAPData* record = GameDataHolder::GetIAPData(id);
    // The emptiness test protects front(), which is undefined on an empty vector. The first
    // variant in the list is the current one.
    if (record == nullptr || record->skuVariants.empty()) return {};
    return record->skuVariants.front().varId;
}

std::string ShopController::GetItemPrice(std::string_view id, std::string_view fallback) {
    const engine::Product* product = StoreProduct(id);
    return product != nullptr ? product->metadata.localizedPriceString : std::string(fallback);
}

std::string ShopController::GetItemPrice(std::string_view id, float tablePrice) {
    // The temporary text lives until the end of this full expression, so the view passed as
    // fallback stays valid while it is copied.
    return GetItemPrice(id, FallbackPriceText(tablePrice));
}

float ShopController::GetItemPriceFloat(std::string_view id, float fallback) {
    const engine::Product* product = StoreProduct(id);
    return product != nullptr ? static_cast<float>(product->metadata.localizedPrice) : fallback;
}

std::string ShopController::GetLocalizedPriceCurrency(std::string_view id, float price) {
    // Cents first, halves to the even cent; the format then has nothing left to round.
    const double cents = std::nearbyint(static_cast<double>(price) * 100.0);
    // The store supplies only the currency here; the amount stays the caller's. A float 4.99 is
    // slightly below 4.99, but times 100 it rounds to 499 and is written from 4.99 again, while
    // 0.125 gives 12.5, then 12 cents.
    const engine::Product* product = StoreProduct(id);
    if (product == nullptr || product->metadata.isoCurrencyCode.empty())
        return engine::Format("{0:C}", cents / 100.0);
    return GetFormatedPrice(cents / 100.0, product->metadata.isoCurrencyCode);
}

std::string ShopController::GetFormatedPrice(double price, std::string_view currencyCode) {
    // A copy, so the symbol and digits set below leave the device's shared culture untouched.
    engine::NumberFormat numbers = engine::CurrentCulture()->numbers;
    // The code stands in as the symbol until a table row replaces it. A code without a row also
    // keeps the device's number of decimals.
    numbers.currencySymbol = std::string(currencyCode);
    for (const CurrencyWriting& currency : kCurrencies) {
        if (currency.code != currencyCode) continue;
        numbers.currencySymbol = std::string(currency.symbol);
        numbers.currencyDecimalDigits = currency.decimals;
        break;
    }
    // Still equal means that no row replaced the code. A layout of "$n" becomes "$ n" and "n$"
    // becomes "n $"; one that already has the space matches neither search and stays as it is.
    if (numbers.currencySymbol == currencyCode) {
        // A code is a word: keep it apart from the digits.
        std::string& layout = numbers.currencyPositiveLayout;
        if (const std::size_t at = layout.find("$n"); at != std::string::npos) layout.replace(at, 2, "$ n");
        if (const std::size_t at = layout.find("n$"); at != std::string::npos) layout.replace(at, 2, "n $");
    }
    return engine::Format(numbers, "{0:C}", price);
}

std::string ShopController::FallbackPriceText(float price) {
    return engine::FormatNumber(price, "0.00", engine::InvariantCulture().numbers);
}

std::string ShopController::GetCostText(std::string_view currencyId, int amount) {
    const std::string grouped = IntExtensions::ToStringCurrency(amount, Global::numberFormat);
    // These are the text forms of kGoldId and kDiamondId, so the two must change together.
    if (currencyId == "3") return StringManager::Get("shop_item_cost_gold", {grouped});
    if (currencyId == "1") return StringManager::Get("shop_item_cost_diamonds", {grouped});
    return StringManager::Get("shop_item_cost", {grouped});
}

std::shared_ptr<ShopItemData> ShopController::GetBestPurchase(int currencyId, int price) {
    if (currencyId != kGoldId && currencyId != kDiamondId) return nullptr;
    // With a balance of 120, a price of 500 and a remainder of 10, the pack must hold at least
    // 390; of packs with 300, 400 and 1000 the one with 400 is chosen.
    const int balance = currencyId == kGoldId ? PlayerData::gold() : PlayerData::diamonds();
    // In 64 bits: a balance far below 0 and a large price must not wrap.
    const long long needed =
        std::llabs(static_cast<long long>(balance) - price) + EconomyTuning::kRemainingDiamondsAfterIAP.Get();
    std::shared_ptr<ShopItemData> best;
    // Keeps the smallest sufficient pack whatever order the amounts come in. The strict comparison
    // lets the first of two equal packs stand, which is the lower place because both loops go up
    // by key.
    const auto consider = [&](const std::shared_ptr<ShopItemData>& pack) {
        if (!pack || pack->FirstAmount() < needed) return;
        if (!best || pack->FirstAmount() < best->FirstAmount()) best = pack;
    };
    if (currencyId == kGoldId) {
        // Keys are taken to run from 0 without gaps: a missing one is skipped, but a row keyed at
        // Count() or above is not looked at.
        for (int key = 0; key < GameDataHolder::shopGoldItems.Count(); ++key) {
            if (const auto* pack = GameDataHolder::shopGoldItems.Find(key)) consider(*pack);
        }
    } else {
        const bool discounted =
            SpecialOfferManager::activeOffer() == SpecialOfferManager::SpecialOfferType::DiamondDiscount;
        // This table only sets how many places to try; GetDiamondItem picks the row itself from
        // the running offer.
        const auto& table =
            discounted ? GameDataHolder::shopDiamondDiscountedItems : GameDataHolder::shopDiamondItems;
        // Rows past the seventh are left out, and a shorter table ends the search sooner.
        const int packs = std::min(kDiamondPacks, table.Count());
        for (int key = 0; key < packs; ++key)
            consider(GameDataHolder::GetDiamondItem(key, SpecialOfferManager::activeOffer()));
    }
    return best;
}
