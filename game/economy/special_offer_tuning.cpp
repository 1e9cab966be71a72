/*
 * Defines the offer tuning values, each from a key, a default and a pair of bounds; the hour
 * values share an upper figure of 8760, which is 365 days of 24 hours.
 */
#include "game/economy/special_offer_tuning.h"

namespace SpecialOfferTuning {

const TuningInt kStarterPackDuration{"StarterPackDuration", 72, {0, 8760}};
const TuningInt kStarterPackEndTimeLock{"StarterPackEndTimeLock", 48, {0, 8760}};
const TuningInt kExtraCashDuration{"ExtraCashDuration", 24, {0, 8760}};
const TuningInt kExtraCashInactivityNeededToActivate{"ExtraCashInactivityNeededToActivate", 3, {0, 3650}};
const TuningInt kLimitedTimeOfferDuration{"LimitedTimeOfferDuration", 24, {0, 8760}};
const TuningInt kDiamondsPromoDuration{"DiamondsPromoDuration", 24, {0, 8760}};
const TuningInt kDiamondDiscountLowAmount{"DiamondDiscountLowAmount", 15, {0, 1000000}};
// The default 5 is Friday in the header's count, and the pair 0 to 6 spans exactly one week.
const TuningInt kDiamondsPromoDay{"DiamondsPromoDay", 5, {0, 6}};
// A float because the default is fractional: 2.5 hours is two hours and thirty minutes.
const TuningFloat kLastChanceOfferTime{"LastChanceOfferTime", 2.5f, {0.0f, 8760.0f}};
const TuningInt kStarterPackAfterNMissionsPlayedPopUp{"StarterPackAfterNMissionsPlayedPopUp", 3, {0, 1000}};
const TuningInt kLimitedTimeOfferAfterNMissionsPlayedPopUp{
    "LimitedTimeOfferAfterNMissionsPlayedPopUp", 4, {0, 1000}};
const TuningInt kDiamondsPromo{"DiamondsPromo", 30, {0, 1000}};
const TuningInt kDiamondDiscountAutoPopupCap{"DiamondDiscountAutoPopupCap", 3, {0, 1000}};

}  // namespace SpecialOfferTuning
