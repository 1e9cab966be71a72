#pragma once
// The special offers' saved state: which offer runs, since which session, the
// starter pack's end and one history entry per offer of the table. Kept inside
// the saved player record; the member names are the stored format (the JSON
// description is in special_offer_container_json.h).

#include <vector>

#include "engine/base/date_time.h"
#include "game/economy/special_offer_manager.h"

enum class OfferStatus {
    NotActive = 0,
    Active = 1,
    ExtendedActive = 2,
    ForceEnd = 3,
    Expired = 4,
    Error = 5
};

struct OfferHistory {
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

public:  // stored state
    int currentOfferContentID = 0;
    int activationSession = 0;
    bool starterPackShowAfterTut = false;
    bool newTierUnlocked = false;
    engine::DateTime starterPackEndTime;
    std::vector<OfferHistory> offers;
    int diamondPopupCnt = 0;
    SpecialOfferManager::SpecialOfferType activeOffer = SpecialOfferManager::SpecialOfferType::StarterPack;
};
