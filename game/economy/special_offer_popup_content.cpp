// The texts, icons and button of an offer's popup and shop card, by the row's
// layout template: a gun, a gun with one or two goods, the diamond discount or
// the extra cash.

#include <string>
#include <vector>

#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/data/game_data_holder.h"
#include "game/data/string_manager.h"
#include "game/economy/shop_controller.h"
#include "game/economy/special_offer.h"
#include "game/economy/special_offer_manager.h"
#include "game/economy/special_offer_tuning.h"
#include "game/menus/menus_tuning.h"
#include "game/ui/popups/popup_special_offer_controller.h"
#include "game/ui/sprite_manager.h"

namespace {

// Passed to the localized texts as their first argument, ahead of the number.
constexpr std::string_view kHighlight = "#FFDC18FF";

// The row's offerTemplateID is cast straight to this type, so the numbers have to match the offer
// table. A new layout also needs the range test and the switch in PreparePopupOfferData extended.
enum class Template { Gun = 0, GunTwoItems = 1, GunOneItem = 2, DiamondDiscount = 3, ExtraCash = 4 };

StringPointer Text(std::string_view id) {
    return StringManager::GetData(id);
}
StringPointer Text(std::string_view id, const std::vector<std::string>& args) {
    return StringManager::GetData(id, args);
}
// Wraps text that is already final, such as amounts and blanks, and has no id to look up.
StringPointer Plain(std::string text) {
    return std::make_shared<StringData>(std::move(text), 1.0f);
}

// The gun layouts pass 1 and 2 for the goods, because the first item of the row is the gun.
std::string GoodAmount(const SpecialOffer& row, int n) {
    return "+ " + IntExtensions::ToStringCurrency(row.GetOfferAmount(n), Global::numberFormat);
}

void AddCommonTexts(const SpecialOffer& row, std::vector<StringPointer>& texts) {
    texts.push_back(Text("shopText_" + row.offerNameID));
    // The phase comes from the manager, not from the row, so content prepared before the last
    // chance begins keeps the ordinary description until it is prepared again.
    texts.push_back(SpecialOfferManager::offerStatus == OfferStatus::ExtendedActive
                        ? Text("special_offer_last_chance")
                        : Text("shopDescriptionText_" + row.offerDescrID));
    texts.push_back(Plain(" "));
}

// The row must have at least one item, since front() on an empty list is undefined;
// PreparePopupOfferData tests this before calling.
void AddGunTexts(const SpecialOffer& row, std::vector<StringPointer>& texts) {
    const SpecialOffer::OfferItem& gun = row.offerItems->front();
    texts.push_back(Text("special_offer_only_now"));
    texts.push_back(Text("special_offer_discount_percent", {std::to_string(row.discountPercent)}));
    // Without a discount there is no old price to strike through.
    if (row.discountPercent > 0 && row.discountPercent < 100) {
        const float price = ShopController::GetItemPriceFloat(row.iapID, row.offerPrice);
        // Works back from the reduced price: 7.50 at 25 percent off gives 7.50 * 100 / 75 = 10.
        // The condition above keeps 100 percent out, which would divide by zero.
        const float oldPrice = price * 100.0f / static_cast<float>(100 - row.discountPercent);
        texts.push_back(Text("special_offer_old_price",
                             {ShopController::GetLocalizedPriceCurrency(row.iapID, oldPrice)}));
    } else {
        // The empty text holds the place, so the gun's name and power keep the same index with or
        // without a discount.
        texts.push_back(Plain(""));
    }
    texts.push_back(Text(gun.itemNameID));
    texts.push_back(
        Text("special_offer_max_power_x",
             {std::string(kHighlight), std::to_string(GameDataHolder::GetGunMaxDmg(gun.itemID - 1))}));
}

}  // namespace

PopupSpecialOfferEntries SpecialOfferManager::PreparePopupOfferData(const SpecialOffer& row) {
    PopupSpecialOfferEntries entries;
    const auto layout = static_cast<Template>(row.offerTemplateID);
    const bool gunLayout =
        layout == Template::Gun || layout == Template::GunTwoItems || layout == Template::GunOneItem;
    const bool hasItems = row.offerItems && !row.offerItems->empty();
    // A gun layout without items yields empty content just as an unknown template does. Past this
    // point the switch needs no default case.
    if (row.offerTemplateID < 0 || row.offerTemplateID > 4 || (gunLayout && !hasItems)) return entries;

    AddCommonTexts(row, entries.popupTexts);
    entries.buttonActive.push_back(true);
    if (gunLayout) {
        AddGunTexts(row, entries.popupTexts);
        entries.buttonTexts.push_back(
            Text("button_buy_for_x_usd", {ShopController::GetItemPrice(row.iapID, row.offerPrice)}));
        // This is the item number, one more than the group.
        entries.previewGun = row.offerItems->front().itemID;
    }
    switch (layout) {
        case Template::Gun:
            // Two empty icon slots, as in the other gun layouts, where the sprites of the goods
            // therefore start at index 2.
            entries.popupIcons.resize(2);
            break;
        case Template::GunTwoItems:
            // The three common and five gun texts come first, so this heading has index 8 and the
            // amounts follow from 9.
            entries.popupTexts.push_back(Text("special_offer_pack_include"));
            entries.popupTexts.push_back(Plain(GoodAmount(row, 1)));
            entries.popupTexts.push_back(Plain(GoodAmount(row, 2)));
            entries.popupIcons = {nullptr, nullptr, row.GetOfferSprite(1), row.GetOfferSprite(2)};
            break;
        case Template::GunOneItem:
            entries.popupTexts.push_back(Text("special_offer_pack_include"));
            entries.popupTexts.push_back(Plain(GoodAmount(row, 1)));
            entries.popupIcons = {nullptr, nullptr, row.GetOfferSprite(1)};
            break;
        case Template::DiamondDiscount:
            entries.popupTexts.push_back(
                Text("special_offer_diamond_discount",
                     {std::string(kHighlight), std::to_string(SpecialOfferTuning::kDiamondsPromo.Get())}));
            entries.popupIcons = {SpriteManager::GetPromoPercent()};
            // The gun layouts received their price text earlier; the two layouts without a gun add
            // theirs here, so each layout ends up with one button text.
            entries.buttonTexts.push_back(Text("button_ok"));
            break;
        case Template::ExtraCash:
            entries.popupTexts.push_back(
                Text("special_offer_extra_gold",
                     {std::string(kHighlight), std::to_string(MenusTuning::kExtraCash.Get())}));
            entries.popupIcons = {SpriteManager::GetExtraCash()};
            entries.buttonTexts.push_back(Text("button_ok"));
            break;
    }
    return entries;
}
