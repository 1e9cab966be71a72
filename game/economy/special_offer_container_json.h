/*
 * Pairs each listed member of the two saved types with a string key, in constexpr tuples that the
 * JSON code reaches through engine::JsonFields; the tables hold no values and run no logic.
 */
#pragma once
// The stored form of the special offers' saved state, for the files that read
// or write the saved record.

#include "engine/base/json_fields.h"
#include "game/economy/special_offer_container.h"

template <>
struct engine::JsonFields<OfferHistory> {
    static constexpr auto fields = std::make_tuple(
        Field("id", &OfferHistory::id), Field("status", &OfferHistory::status),
        Field("startTime", &OfferHistory::startTime), Field("endTime", &OfferHistory::endTime));
};

template <>
struct engine::JsonFields<SpecialOfferContainer> {
    using C = SpecialOfferContainer;
    // Stored records are matched by these strings, so a member can be renamed freely as long as
    // its key stays the same.
    static constexpr auto fields =
        std::make_tuple(Field("currentOfferContentID", &C::currentOfferContentID),
                        Field("activationSession", &C::activationSession),
                        Field("starterPackShowAfterTut", &C::starterPackShowAfterTut),
                        Field("newTierUnlocked", &C::newTierUnlocked),
                        Field("starterPackEndTime", &C::starterPackEndTime), Field("offers", &C::offers),
                        Field("diamondPopupCnt", &C::diamondPopupCnt), Field("activeOffer", &C::activeOffer));
};
