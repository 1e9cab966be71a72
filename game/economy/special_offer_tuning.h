#pragma once
// The tuning values of the special offers; durations in hours from now.

#include "game/data/tuning_value.h"

namespace SpecialOfferTuning {

extern const TuningInt kStarterPackDuration;     // hours
extern const TuningInt kStarterPackEndTimeLock;  // hours after its end before a gun offer may follow
extern const TuningInt kExtraCashDuration;       // hours
extern const TuningInt kExtraCashInactivityNeededToActivate;        // whole days away
extern const TuningInt kLimitedTimeOfferDuration;                   // hours
extern const TuningInt kDiamondsPromoDuration;                      // hours
extern const TuningInt kDiamondDiscountLowAmount;                   // diamonds; the discount needs fewer
extern const TuningInt kDiamondsPromoDay;                           // 0 Sunday .. 6 Saturday, local time
extern const TuningFloat kLastChanceOfferTime;                      // hours after the end
extern const TuningInt kStarterPackAfterNMissionsPlayedPopUp;       // map-page opportunities
extern const TuningInt kLimitedTimeOfferAfterNMissionsPlayedPopUp;  // map-page opportunities
extern const TuningInt kDiamondsPromo;  // percent more diamonds while the discount runs
// How often the diamond discount's popup shows by itself in a player's life. It
// used to read the extra cash's inactivity key; its own key keeps that default.
extern const TuningInt kDiamondDiscountAutoPopupCap;

}  // namespace SpecialOfferTuning
