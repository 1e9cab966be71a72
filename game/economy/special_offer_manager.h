#pragma once
// The special offers the player can be shown. So far the kinds of offer,
// the running offer's status and its countdown events; which one is active
// is kept in the saved record.

#include "game/core/event_delegate.h"

class SpecialOfferManager {
public:
    enum class OfferStatus {
        NotActive = 0,
        Active = 1,
        ExtendedActive = 2,
        ForceEnd = 3,
        Expired = 4,
        Error = 5
    };

    enum class SpecialOfferType {
        StarterPack = 0,
        LimitedTimeOffer = 1,
        DiamondDiscount = 2,
        ExtraCash = 3,
        None = 4
    };

    static inline OfferStatus offerStatus = OfferStatus::NotActive;
    // The running offer's kind; the post-game gold multiplier reads it.
    static inline SpecialOfferType activeOffer = SpecialOfferType::None;
    static inline EventExtensions::EventDelegate<float> updateTimer;  // seconds left
    static inline EventExtensions::EventDelegate<> onComplete;        // the offer ended

    // Reports -1 to the timer listeners; the countdown itself is not built yet.
    static void ResetTimer() { updateTimer.Fire(-1); }

    // Activates the starter pack when it is eligible; true when activated.
    // Eligibility is not built yet: the request is counted and nothing activates.
    static bool TryActivateStarterPack() {
        ++starterPackRequests;
        return false;
    }
    static inline int starterPackRequests = 0;
    // The start-up's steps; which offer runs is not built yet, so none does.
    static void LoadActiveOffer() noexcept {}
    static void TryActivateOffer() noexcept {}
    static void SetupNotif() noexcept {}
    // A boss win opened a new tier; which offer that may bring is not built yet.
    static void NewTierUnlocked() noexcept {}
    // The player obtained gun number (group + 1) gunNumber; ending an offer
    // of that gun is not built yet.
    static void BoughtGun(int /*gunNumber*/) noexcept {}

    static void ResetForTesting() noexcept {
        starterPackRequests = 0;
        offerStatus = OfferStatus::NotActive;
        activeOffer = SpecialOfferType::None;
        updateTimer.Clear();
        onComplete.Clear();
    }

    SpecialOfferManager() = delete;
};
