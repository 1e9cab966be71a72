/*
 * Answers read-only questions about the goods of one offer. GetOfferSprite and GetOfferAmount both
 * go through GoodAt, so they accept and refuse the same positions, while GetGun searches for the
 * guns those two leave out.
 */
#include "game/economy/special_offer.h"

#include "engine/base/number_text.h"
#include "game/core/global_helper.h"

namespace {

// Item n when it is there and no gun; none otherwise.
const SpecialOffer::OfferItem* GoodAt(const std::optional<std::vector<SpecialOffer::OfferItem>>& items,
                                      int n) {
    if (!items || n < 0 || static_cast<std::size_t>(n) >= items->size()) return nullptr;
    const SpecialOffer::OfferItem& item = (*items)[static_cast<std::size_t>(n)];
    // Guns are refused but still count as positions: in a bundle of a gun and then diamonds, n = 0
    // gives null and n = 1 the diamonds. The pointer leads into the offer's own vector and must
    // not be kept across a change to it.
    return item.isGun ? nullptr : &item;
}

std::string Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

int SpecialOffer::GetGun() const noexcept {
    if (!offerItems) return -1;
    for (const OfferItem& item : *offerItems) {
        // The first gun in list order wins; later ones are not reported.
        if (item.isGun) return item.itemID;
    }
    return -1;
}

std::shared_ptr<engine::Sprite> SpecialOffer::GetOfferSprite(int n) const {
    const OfferItem* item = GoodAt(offerItems, n);
    return item != nullptr ? GlobalHelper::GetIAPSprite(item->itemID, item->spriteID) : nullptr;
}

int SpecialOffer::GetOfferAmount(int n) const noexcept {
    const OfferItem* item = GoodAt(offerItems, n);
    return item != nullptr ? item->itemAmount : -1;
}

std::string SpecialOffer::ToString() const {
    std::string text = "[SpecialOffer] " + std::to_string(id) + "\n,NameID " + offerNameID + "\n,DescrID " +
                       offerDescrID + "\n,PriceCurrencyID " + offerPriceCurrencyID + "\n,Price " +
                       engine::ToString(offerPrice) + "\n,adsOut " + Flag(advertiseOut) + "\n,iapID " +
                       iapID + "\n";
    // An offer without a list and one with an empty list give the same text.
    if (!offerItems) return text;
    for (std::size_t index = 0; index < offerItems->size(); ++index) {
        const OfferItem& item = (*offerItems)[index];
        text += "Item " + std::to_string(index) + " itemID " + std::to_string(item.itemID) + ", itemAmount " +
                std::to_string(item.itemAmount) + ", isGun " + Flag(item.isGun) + "\n";
    }
    return text;
}
