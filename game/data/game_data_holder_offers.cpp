/*
 * Loads the special offers, each with its list of items, price and discount, into a dictionary
 * keyed by id. ReadOffer first splits the item cell into entries, then marks guns by position in
 * that list, then reads the price columns. Malformed items and positions fail the row, but a
 * discount out of range is just logged and dropped.
 */
#include "game/data/game_data_holder.h"

// The special offer table.

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/parse.h"
#include "engine/base/strings.h"

namespace {

constexpr std::string_view kEntrySeparator = "|===|";
constexpr std::size_t kEntryFields = 5;

// Relies on Fail not returning, since the value is dereferenced right after it. The message quotes
// both field and entry, as one cell can hold many items.
[[nodiscard]] int EntryInt(const ContentRow& row, const std::string& entry, const std::string& field) {
    const std::optional<int> value = engine::TryParseInt(field);
    if (!value)
        row.Fail("iap_items",
                 "the field \"" + field + "\" of the item \"" + entry + "\" is not a whole number");
    return *value;
}

// "itemID;amount;spriteID;nameID;amountEnabled" entries joined by "|===|";
// fields after the fifth are ignored.
[[nodiscard]] std::vector<SpecialOffer::OfferItem> ReadItems(const ContentRow& row) {
    std::vector<SpecialOffer::OfferItem> items;
    // "7;3;12;name;1|===|8;1;4;other;0" gives two items: 3 of item 7 with its amount enabled, and
    // 1 of item 8 without.
    for (const std::string& entry : engine::Split(row.Text("iap_items"), kEntrySeparator)) {
        const std::vector<std::string> fields = engine::Split(entry, ';');
        if (entry.empty()) row.Fail("iap_items", "an item is empty");
        // Must come before the indexing below, which reads fields 0 to 4.
        if (fields.size() < kEntryFields) {
            row.Fail("iap_items", "the item \"" + entry + "\" has " + std::to_string(fields.size()) +
                                      " fields where it needs itemID;amount;spriteID;nameID;amountEnabled");
        }
        SpecialOffer::OfferItem& item = items.emplace_back();
        item.itemID = EntryInt(row, entry, fields[0]);
        item.itemAmount = EntryInt(row, entry, fields[1]);
        item.spriteID = EntryInt(row, entry, fields[2]);
        item.itemNameID = fields[3];
        // Just 1 enables the amount; other whole numbers read as false, and text fails the row.
        item.amountEnabled = EntryInt(row, entry, fields[4]) == 1;
    }
    return items;
}

// Positions from 1 in the item list.
void MarkGuns(const ContentRow& row, std::vector<SpecialOffer::OfferItem>& items) {
    if (!row.Filled("iap_item_gun")) return;
    for (const int position : row.List("iap_item_gun")) {
        // With 3 items, position 3 marks index 2, while 0 and 4 fail. Testing for below 1 first
        // keeps a negative number out of the unsigned cast. A repeated position sets the same flag
        // again.
        if (position < 1 || static_cast<std::size_t>(position) > items.size()) {
            row.Fail("iap_item_gun", "the position " + std::to_string(position) + " is outside the " +
                                         std::to_string(items.size()) + " items of the offer");
        }
        items[static_cast<std::size_t>(position) - 1].isGun = true;
    }
}

[[nodiscard]] SpecialOffer ReadOffer(const ContentRow& row) {
    SpecialOffer offer;
    row.ReadPresent("id", offer.id);
    row.ReadFilled("name_text_id", offer.offerNameID);
    row.ReadFilled("descr_text_id", offer.offerDescrID);
    std::vector<SpecialOffer::OfferItem> items = ReadItems(row);
    // Needs the complete list, because positions are checked against its size.
    MarkGuns(row, items);
    offer.offerItems = std::move(items);
    row.ReadPresent("cost_currency", offer.offerPriceCurrencyID);
    row.ReadFilled("cost_quant", offer.offerPrice);
    if (row.Present("advert_out")) offer.advertiseOut = row.Int("advert_out") == 1;
    if (row.Present("is_free")) offer.isFree = row.Int("is_free") == 1;
    row.ReadFilled("offer_discount", offer.discountPercent);
    // The old price is price × 100 / (100 − discount): 100 and above would divide
    // by zero or give a negative price, so such rows show no discount at all.
    if (offer.discountPercent < 0 || offer.discountPercent > 99) {
        // Warns and keeps the offer on sale at its price; the message uses the id read at the top.
        // A discount of 99 stays, 100 becomes 0.
        engine::LogWarning("[GameDataHolder] special offer " + std::to_string(offer.id) +
                           ": offer_discount " + std::to_string(offer.discountPercent) +
                           " is outside 0..99; no discount shown");
        offer.discountPercent = 0;
    }
    row.ReadPresent("iap_id", offer.iapID);
    row.ReadPresent("offer_template_id", offer.offerTemplateID);
    return offer;
}

}  // namespace

void GameDataHolder::LoadSpecialOffers() {
    LoadSpecialOffers(ReadTable("specialoffers"));
}

void GameDataHolder::LoadSpecialOffers(const TSVData& rows, std::string_view table) {
    LoadContentTable(rows, table, specialOffers, "id", &ReadOffer, &SpecialOffer::id);
}
