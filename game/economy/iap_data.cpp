#include "game/economy/iap_data.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/parse.h"

namespace {
// An empty cell counts as a missing one: it would register "_a" or "x_" with the store.
const std::string* Filled(const TSVData::Row& row, std::string_view column) {
    const std::string* cell = row.Find(column);
    return cell != nullptr && !cell->empty() ? cell : nullptr;
}
}  // namespace

void IAPData::LoadData(const TSVData::Row& row, Dictionary& iaps) {
    const std::string* productId = Filled(row, "shop_item_id");
    if (productId == nullptr) return;
    IAPData* held = iaps.Find(*productId);
    IAPData fresh;
    fresh.id = *productId;
    IAPData& record = held != nullptr ? *held : fresh;

    const std::string* variant = Filled(row, "shop_item_id_var");
    const std::string* bundle = Filled(row, "bundle");
    if (variant == nullptr || bundle == nullptr) return;
    record.AddVariant(*variant, *bundle);
    if (const std::string* consumable = row.Find("consumable");
        consumable != nullptr && !consumable->empty()) {
        if (const std::optional<int> value = engine::TryParseInt(*consumable))
            record.consumable = *value == 1;
    }
    if (held == nullptr) {
        std::string key = fresh.id;
        iaps.Add(std::move(key), std::move(fresh));
    }
}

void IAPData::AddVariant(std::string_view variantName, std::string_view bundle) {
    skuVariants.push_back({id + "_" + std::string(variantName), std::string(bundle)});
}
