#pragma once
// Runs at most one special offer at a time: a starter pack, a limited-time gun
// offer, a diamond discount or extra cash. Decides which kind starts and when,
// times it (an active period, a last-chance period, then expiry), shows its
// popup at chosen moments, starts its purchase and plans a reminder before it
// ends. A static class; its saved state is the record's SpecialOfferContainer.

#include "engine/core/routine.h"
#include "game/core/event_delegate.h"
#include "game/economy/offer_status.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class SpecialOffer;
class SpecialOfferContainer;
struct PopupSpecialOfferEntries;

class SpecialOfferManager {
public:
    using OfferStatus = ::OfferStatus;

    enum class SpecialOfferType {
        StarterPack = 0,
        LimitedTimeOffer = 1,
        DiamondDiscount = 2,
        ExtraCash = 3,
        None = 4
    };

public:  // the fixed content ids of the offer table
    static constexpr int STARTERPACK_OFFER_ID = 1;
    static constexpr int DIAMONDS_EXTRA_ID = 6;
    static constexpr int EXTRA_CASH_ID = 7;

public:                              // start-up and menu creation
    static void SetupNotif();        // reminders at pause and quit
    static void LoadActiveOffer();   // resumes the saved offer's timing
    static void TryActivateOffer();  // chooses and starts an offer; the first kind allowed wins
    // Starts the starter pack when it is allowed; true when started.
    static bool TryActivateStarterPack();

public:                             // what the game reports
    static void NewTierUnlocked();  // a boss win opened a new tier
    // The player obtained gun number (group + 1) gunNumber: a running gun offer of it ends.
    // A store delivery passes saveNow false: the offer's end goes into the
    // record with the grant and its transaction, in the delivery's one save.
    static void BoughtGun(int gunNumber, bool saveNow = true);
    // Stops the countdown, reports −1, then times the current offer again.
    static void ResetTimer();
    static void ForceOfferEnd();
    // Starts an offer of the kind at once, without its conditions.
    static void DebugRunOffer(SpecialOfferType type, int offerID);

public:  // popups; each true when the popup was (or counts as) shown
    static bool TryShowMenuPopup();
    static void TryShowOfferPopup();
    static bool TryShowMenuPopupResults(bool force);
    static bool TryShowMapPopup(bool force);
    [[nodiscard]] static bool WillShowPopup();
    static void ShowSpecialOffer(int contentId);
    // The row's popup texts, icons, button and preview gun by its layout template;
    // all empty for an unknown template. Actions are the caller's.
    [[nodiscard]] static PopupSpecialOfferEntries PreparePopupOfferData(const SpecialOffer& row);

public:  // the offer's card on a shop strip
    // Fills `card` (a card made before) with the row's content, or spawns a new
    // "SpecialOfferShop" card under `anchor`; the card's holder object, or none
    // without a row of that id or without its layout.
    static engine::GameObject* ShowOfferInShop(engine::GameObject* card, int contentId,
                                               engine::Transform& anchor);
    static engine::GameObject* CreateOfferItemInShop(engine::GameObject* card, int contentId,
                                                     engine::Transform& anchor);

public:  // buying
    static void BuySpecialOffer();
    static void OfferPurchased();

public:  // timing
    // Times the current offer: active, last chance or expired (a clock set back
    // by more than a day ends it).
    static void Run();

public:  // queries
    [[nodiscard]] static SpecialOfferContainer& specialOfferContainer();
    [[nodiscard]] static SpecialOfferType activeOffer();
    // Raises onOfferChanged before the value is stored, then saves the record
    // (unless saveNow is false: the caller saves).
    static void SetActiveOffer(SpecialOfferType value, bool saveNow = true);
    [[nodiscard]] static const SpecialOffer* currentOffer();  // none without a row of the current id
    [[nodiscard]] static int GetCurrentOfferID();

public:  // state, at its values at program start
    static inline OfferStatus offerStatus = OfferStatus::NotActive;
    static inline EventExtensions::EventDelegate<float> updateTimer;  // seconds left; −1 when reset
    static inline EventExtensions::EventDelegate<> onComplete;        // the active period ended
    static inline EventExtensions::EventDelegate<SpecialOfferType> onOfferChanged;
    static inline engine::Routine timerIEnumerator;
    static inline int offerShowCnt = 0;  // map-page opportunities since its popup was last shown there

    static void ResetForTesting() noexcept;

    SpecialOfferManager() = delete;

private:
    static void HandleWillLoseFocusLate();
    static void TrySetNotificationLate();
    static void ActivateExtraCash();
    static void ActivateTLOPack();
    static void ActivateDiscountPack();
    [[nodiscard]] static bool CheckExtraCashConditions();
    [[nodiscard]] static bool CheckLTOConditions();
    [[nodiscard]] static bool CheckDiamondDiscountConditions();
    [[nodiscard]] static bool CheckTLOGunConditions(int tier);
    // Marks the entry active from now until now + hours and records the launch count.
    static void StartOffer(int contentId, double hours, int session);
    static void StopTimer();
    static void CloseInLastChance();
    // The close action that ends an offer in its last-chance period.
    static void RegisterLastChanceClose();
    [[nodiscard]] static PopupSpecialOfferEntries EntriesWithActions(const SpecialOffer& row);
    static engine::Routine TimerUpdateC(float lockTime);
};
