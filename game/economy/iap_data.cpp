/*
 * Turns rows of the store-product table into IAPData records, merging rows that share a product
 * id. A row is checked in full before anything is changed, so an incomplete one leaves the
 * dictionary as it was.
 */
#include "game/economy/iap_data.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/parse.h"

namespace {
// An empty cell counts as a missing one: it would register "_a" or "x_" with the store.
std::optional<std::string_view> Filled(const TSVData::Row& row, std::string_view column) {
    const std::optional<std::string_view> cell = row.Find(column);
    if (!cell || cell->empty()) return std::nullopt;
    return cell;
}
}  // namespace

void IAPData::LoadData(const TSVData::Row& row, Dictionary& iaps) {
    const std::optional<std::string_view> productId = Filled(row, "shop_item_id");
    if (!productId) return;
    IAPData* held = iaps.Find(std::string(*productId));
    IAPData fresh;
    fresh.id = *productId;
    // Later code writes through one reference, whether the product is already held or new; fresh
    // is dropped unused when it is held.
    IAPData& record = held != nullptr ? *held : fresh;

    const std::optional<std::string_view> variant = Filled(row, "shop_item_id_var");
    const std::optional<std::string_view> bundle = Filled(row, "bundle");
    if (!variant || !bundle) return;
    record.AddVariant(*variant, *bundle);
    if (const std::optional<std::string_view> consumable = Filled(row, "consumable")) {
        // A readable cell overwrites the earlier value, so the last such row decides: 1 gives
        // true, 0 or 2 false.
        if (const std::optional<int> value = engine::TryParseInt(*consumable))
            record.consumable = *value == 1;
    }
    if (held == nullptr) {
        // The key is copied out first because fresh, its id included, is moved in the same call.
        std::string key = fresh.id;
        iaps.Add(std::move(key), std::move(fresh));
    }
}

void IAPData::AddVariant(std::string_view variantName, std::string_view bundle) {
    // Needs id to be set already: id "pack" with variant "a" gives "pack_a".
    skuVariants.push_back({id + "_" + std::string(variantName), std::string(bundle)});
}
