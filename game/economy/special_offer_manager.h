#pragma once
// The special offers the player can be shown. Only the kinds of offer live
// here so far; which one is active is kept in the saved record.

class SpecialOfferManager {
public:
    enum class SpecialOfferType {
        StarterPack = 0,
        LimitedTimeOffer = 1,
        DiamondDiscount = 2,
        ExtraCash = 3,
        None = 4
    };

    SpecialOfferManager() = delete;
};
