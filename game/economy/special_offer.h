#pragma once
// One special offer: its texts, its bundle of goods (some of which may be
// guns), its price or free status, its discount label, the store product that
// buys it and the popup layout that presents it. Made empty; the special
// offer table fills it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}  // namespace engine

class SpecialOffer {
public:
    // One good of the offer.
    struct OfferItem {
        int itemID = 0;
        int itemAmount = 0;
        bool isGun = false;
        int spriteID = 0;
        std::string itemNameID;
        bool amountEnabled = false;  // the popup shows the amount
    };

public:  // queries; n is a position from 0 in the offer's items
    // The gun number (group + 1) of the first gun item; −1 without one.
    [[nodiscard]] int GetGun() const noexcept;
    // The icon of item n; none for a gun or a position beyond the items.
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetOfferSprite(int n) const;
    // The amount of item n; −1 for a gun or a position beyond the items.
    [[nodiscard]] int GetOfferAmount(int n) const noexcept;
    // A diagnostic text of the row and its items.
    [[nodiscard]] std::string ToString() const;

public:
    int id = 0;
    std::string offerNameID;
    std::string offerDescrID;
    std::optional<std::vector<OfferItem>> offerItems;
    std::string offerPriceCurrencyID;
    float offerPrice = 0;
    bool advertiseOut = false;
    bool isFree = false;
    int discountPercent = 0;
    std::string iapID;
    int offerTemplateID = 0;
};
