#pragma once
// One store product: its id, whether it can be bought again, and its store
// SKUs, one per variant. The store-product table gives one row per variant;
// rows with the same product id add variants to one record.

#include <string>
#include <string_view>
#include <vector>

#include "game/data/content_dictionary.h"
#include "game/data/tsv_data.h"

class IAPData {
public:
    struct SKUVariant {
        std::string varId;  // product id + "_" + variant name
        std::string sku;

        [[nodiscard]] bool operator==(const SKUVariant&) const = default;
    };
    using Dictionary = ContentDictionary<std::string, IAPData>;

public:  // reading the store-product table
    // Reads one row into the dictionary's record of its `shop_item_id` (or a
    // new one): a row without `shop_item_id`, `shop_item_id_var` or `bundle`
    // changes nothing; a `consumable` cell that is not a whole number is
    // ignored. Never fails.
    static void LoadData(const TSVData::Row& row, Dictionary& iaps);
    void AddVariant(std::string_view variantName, std::string_view bundle);

public:
    std::string id;
    bool consumable = false;
    std::vector<SKUVariant> skuVariants;
};
