#pragma once
// The special offers' saved state: which offer runs, since which session, the
// starter pack's end and one history entry per offer of the table. Kept inside
// the saved player record; the member names are the stored format (the JSON
// description is in special_offer_container_json.h).

#include <optional>
#include <vector>

#include "engine/base/date_time.h"
#include "game/economy/offer_status.h"
#include "game/economy/special_offer_manager.h"

struct OfferHistory {
    [[nodiscard]] bool OfferOccurred() const noexcept { return status != OfferStatus::NotActive; }
    [[nodiscard]] OfferStatus GetOfferStatus() const noexcept { return status; }
    void ChangeOfferStatus(OfferStatus value) noexcept { status = value; }
    // Active from now.
    void Activate();

    int id = 0;
    OfferStatus status = OfferStatus::NotActive;
    engine::DateTime startTime;
    engine::DateTime endTime;
};

class SpecialOfferContainer {
public:  // lifecycle
    // Starts with no offer chosen and the starter pack ending now; reads the
    // special-offer table, which must be loaded first.
    SpecialOfferContainer();
    // One fresh history entry per table row, id 2 × the row index.
    void Init();
    // A history made before the table grew gets fresh entries for the new
    // rows, the old ones kept; a longer one is left as it is. The entries added.
    int FitToTable();

public:  // by content id k, from 1, at index k − 1; an id without an entry
         // (−1, or beyond the history) has already occurred, reads Error and changes nothing
    [[nodiscard]] bool IsOfferOccurred(int contentId) const;
    [[nodiscard]] OfferStatus GetOfferStatus(int contentId) const;
    void SetEndTime(int contentId, const engine::DateTime& date);
    void ActivateOffer(int contentId);
    // The status of the entry of currentOfferContentID.
    void ChangeCurrentStatus(OfferStatus status);
    // None when currentOfferContentID has no entry.
    [[nodiscard]] std::optional<engine::DateTime> GetCurrentOfferEndTime() const;
    [[nodiscard]] std::optional<engine::DateTime> GetCurrentOfferStartTime() const;

public:  // stored state
    int currentOfferContentID = 0;
    int activationSession = 0;
    bool starterPackShowAfterTut = false;
    bool newTierUnlocked = false;
    engine::DateTime starterPackEndTime;
    std::vector<OfferHistory> offers;
    int diamondPopupCnt = 0;
    SpecialOfferManager::SpecialOfferType activeOffer = SpecialOfferManager::SpecialOfferType::StarterPack;

private:
    [[nodiscard]] const OfferHistory* EntryOf(int contentId) const;
    [[nodiscard]] OfferHistory* EntryOf(int contentId);
};
