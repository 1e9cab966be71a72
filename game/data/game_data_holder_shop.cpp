#include "game/data/game_data_holder.h"

// The shop and store-product tables and their look-ups.

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/parse.h"
#include "game/core/static_reset.h"

namespace {

// Missing diamond packs already reported: (discounted, order).
std::set<std::pair<bool, int>> missingDiamondPacks;
const StaticReset kMissingPacksReset{"GameDataHolder.missingDiamondPacks",
                                     [] { missingDiamondPacks.clear(); }};

constexpr std::array<std::string_view, 7> kShopItemTypeNames{
    "SpecialItems",           "ShopGold",      "ShopEnergy",  "ShopDiamonds",
    "ShopDiamondsDiscounted", "FreeResources", "SpecialOffer"};

struct ShopGroup {
    ShopItemTypes type;
    GameDataHolder::ShopItems* dictionary;
};

// Rows read into records, each remembering its row for errors.
struct ReadShopItem {
    std::shared_ptr<ShopItemData> item;
    const TSVData::Row* cells;
};

// Diamond prices are whole: a fractional one was shown rounded and charged
// truncated. It is read as the whole number the card shows, and logged.
void MakeDiamondCostWhole(ShopItemData& item, std::string_view table) {
    if (item.shopItemCostCurrencyID != "1" || std::trunc(item.shopItemCost) == item.shopItemCost) return;
    const float whole = std::round(item.shopItemCost);
    engine::LogError(std::string(table) + ": row id " + std::to_string(item.id) +
                     ", column cost_quant: the diamond cost " + std::to_string(item.shopItemCost) +
                     " is not a whole number; read as " + std::to_string(static_cast<int>(whole)));
    item.shopItemCost = whole;
}

[[nodiscard]] std::shared_ptr<ShopItemData> ReadItem(const ContentRow& row, std::string_view table) {
    auto item = std::make_shared<ShopItemData>();
    row.ReadPresent("id", item->id);
    if (row.Present("group")) item->type = row.Member<ShopItemTypes>("group", kShopItemTypeNames);
    // Lenient: a cell that is no whole number, the empty one included, gives −1.
    if (row.Present("spriteID")) item->imageSpriteID = engine::TryParseInt(row.Text("spriteID")).value_or(-1);
    row.ReadPresent("orderID", item->order);
    row.ReadFilled("name_text_id", item->shopItemNameID);
    row.ReadFilled("descr_text_id", item->shopItemDescrID);
    item->shopItemMarketingID = -1;
    row.ReadFilled("mark_text_id", item->shopItemMarketingID);
    row.ReadFilled("mark_text_param", item->shopItemMarketingParam);
    row.ReadFilled("iap_item_id", item->shopItemPurchaseItemIDs);
    row.ReadFilled("iap_item_quant", item->shopItemPurchaseItemAmount);
    row.ReadPresent("cost_currency", item->shopItemCostCurrencyID);
    row.ReadFilled("cost_quant", item->shopItemCost);
    if (row.Present("advert_out")) item->advertiseOut = row.Int("advert_out") == 1;
    row.ReadPresent("iap_id", item->iapID);
    MakeDiamondCostWhole(*item, table);
    return item;
}

}  // namespace

void GameDataHolder::LoadShopItems() {
    LoadShopItemsSplited(ReadTable("shopitems"));
}

// Each dictionary is built whole and then replaces its field, so a failure
// leaves the fields not yet rebuilt as they were.
void GameDataHolder::LoadShopItemsSplited(const TSVData& rows, std::string_view table) {
    std::vector<ReadShopItem> items;
    ColumnPositions positions;
    for (const TSVData::Row& cells : rows.list()) {
        const ContentRow row(cells, table, positions);
        if (row.IsEmpty()) continue;
        items.push_back({ReadItem(row, table), &cells});
    }

    ShopItems byId;
    for (const ReadShopItem& read : items)
        ContentRow(*read.cells, table).AddTo(byId, read.item->id, read.item, "id");
    shopItems = std::move(byId);

    const std::array<ShopGroup, 6> groups{{
        {ShopItemTypes::ShopGold, &shopGoldItems},
        {ShopItemTypes::ShopDiamonds, &shopDiamondItems},
        {ShopItemTypes::ShopDiamondsDiscounted, &shopDiamondDiscountedItems},
        {ShopItemTypes::SpecialItems, &shopSpecialItems},
        {ShopItemTypes::ShopEnergy, &shopEnergyItems},
        {ShopItemTypes::FreeResources, &shopFreeResourceItems},
    }};
    for (const ShopGroup& group : groups) {
        ShopItems byOrder;
        for (const ReadShopItem& read : items) {
            if (read.item->type != group.type) continue;
            ContentRow(*read.cells, table).AddTo(byOrder, read.item->order, read.item, "orderID");
        }
        *group.dictionary = std::move(byOrder);
    }
}

void GameDataHolder::LoadIAPs() {
    LoadIAPs(ReadTable("iaps"));
}

void GameDataHolder::LoadIAPs(const TSVData& rows) {
    iaps.Clear();
    for (const TSVData::Row& row : rows.list()) {
        if (row.Count() > 0) IAPData::LoadData(row, iaps);
    }
}

std::shared_ptr<ShopItemData> GameDataHolder::GetShopItem(ShopItemTypes type, int key) {
    const ShopItems* group = nullptr;
    switch (type) {
        case ShopItemTypes::SpecialItems:
            group = &shopSpecialItems;
            break;
        case ShopItemTypes::ShopGold:
            group = &shopGoldItems;
            break;
        case ShopItemTypes::ShopEnergy:
            group = &shopEnergyItems;
            break;
        case ShopItemTypes::ShopDiamonds:
            group = &shopDiamondItems;
            break;
        case ShopItemTypes::ShopDiamondsDiscounted:
            group = &shopDiamondDiscountedItems;
            break;
        case ShopItemTypes::FreeResources:
            group = &shopFreeResourceItems;
            break;
        case ShopItemTypes::SpecialOffer:
            return nullptr;
    }
    if (group == nullptr) return nullptr;
    if (const auto* item = group->Find(key)) return *item;
    throw std::out_of_range(std::string(kLogTag) + "no shop item of order " + std::to_string(key) +
                            " in group " + std::string(kShopItemTypeNames[static_cast<std::size_t>(type)]));
}

std::shared_ptr<ShopItemData> GameDataHolder::GetDiamondItem(
    int index, SpecialOfferManager::SpecialOfferType activeOffer) {
    const bool discounted = activeOffer == SpecialOfferManager::SpecialOfferType::DiamondDiscount;
    const ShopItems& packs = discounted ? shopDiamondDiscountedItems : shopDiamondItems;
    // The shop asks for -1 when it found nothing, which gives the pack of order 0.
    const int order = std::max(0, std::min(index, packs.Count() - 1));
    if (const auto* item = packs.Find(order)) return *item;
    // An optional row: the page leaves its card out and a delivery of it stays
    // pending. Asked for at every page build and pricing, it is reported once.
    if (missingDiamondPacks.insert({discounted, order}).second)
        engine::LogError(std::string(kLogTag) + "no diamond pack of order " + std::to_string(order) +
                         (discounted ? " among the discounted packs" : ""));
    return nullptr;
}

const IAPData* GameDataHolder::GetIAPData(std::string_view id) {
    return iaps.Find(id);
}
