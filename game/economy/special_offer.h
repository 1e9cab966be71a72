#pragma once
// One special offer: its texts, its bundle of goods (some of which may be
// guns), its price or free status, its discount label, the store product that
// buys it and the popup layout that presents it. Made empty; the special
// offer table fills it.

#include <optional>
#include <string>
#include <vector>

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
