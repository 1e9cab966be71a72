/*
 * Keeps one history entry per special offer and reads or changes it by content id. The public
 * calls that take an id, and those for the current offer, go through EntryOf, whose null result
 * each of them turns into a harmless default.
 */
#include "game/economy/special_offer_container.h"

#include "game/data/game_data_holder.h"

void OfferHistory::Activate() {
    status = OfferStatus::Active;
    // Only the start is stamped; endTime keeps its old value until SetEndTime is called.
    startTime = engine::DateTime::Now();
}

// These initializers override the header's defaults: activeOffer starts as None, not StarterPack,
// and the −1 content id matches no entry.
SpecialOfferContainer::SpecialOfferContainer()
    : currentOfferContentID(-1),
      activationSession(-1),
      starterPackEndTime(engine::DateTime::Now()),
      activeOffer(SpecialOfferManager::SpecialOfferType::None) {
    Init();
}

void SpecialOfferContainer::Init() {
    offers.clear();
    FitToTable();
}

int SpecialOfferContainer::FitToTable() {
    const int rows = GameDataHolder::specialOffers.Count();
    int added = 0;
    // With 3 entries and 5 rows this adds indexes 3 and 4 with ids 6 and 8 and returns 2. The
    // stored id is not the content id: index 3 is content id 4.
    for (int index = static_cast<int>(offers.size()); index < rows; ++index, ++added)
        offers.push_back(OfferHistory{2 * index, OfferStatus::NotActive, {}, {}});
    return added;
}

bool SpecialOfferContainer::IsOfferOccurred(int contentId) const {
    const OfferHistory* entry = EntryOf(contentId);
    return entry == nullptr || entry->OfferOccurred();
}

OfferStatus SpecialOfferContainer::GetOfferStatus(int contentId) const {
    const OfferHistory* entry = EntryOf(contentId);
    return entry != nullptr ? entry->GetOfferStatus() : OfferStatus::Error;
}

void SpecialOfferContainer::SetEndTime(int contentId, const engine::DateTime& date) {
    if (OfferHistory* entry = EntryOf(contentId)) entry->endTime = date;
}

void SpecialOfferContainer::ActivateOffer(int contentId) {
    if (OfferHistory* entry = EntryOf(contentId)) entry->Activate();
}

void SpecialOfferContainer::ChangeCurrentStatus(OfferStatus status) {
    if (OfferHistory* entry = EntryOf(currentOfferContentID)) entry->ChangeOfferStatus(status);
}

std::optional<engine::DateTime> SpecialOfferContainer::GetCurrentOfferEndTime() const {
    const OfferHistory* entry = EntryOf(currentOfferContentID);
    // None means there is no entry; an entry whose end was never set returns its default time
    // instead.
    return entry != nullptr ? std::optional(entry->endTime) : std::nullopt;
}

std::optional<engine::DateTime> SpecialOfferContainer::GetCurrentOfferStartTime() const {
    const OfferHistory* entry = EntryOf(currentOfferContentID);
    return entry != nullptr ? std::optional(entry->startTime) : std::nullopt;
}

// Content ids start at 1; 0 and below have no entry.
const OfferHistory* SpecialOfferContainer::EntryOf(int contentId) const {
    // With 3 entries, ids 1 to 3 map to indexes 0 to 2 and 4 is refused. The pointer leads into
    // the vector, so do not hold it across Init or FitToTable.
    if (contentId < 1 || static_cast<std::size_t>(contentId) > offers.size()) return nullptr;
    return &offers[static_cast<std::size_t>(contentId) - 1];
}

OfferHistory* SpecialOfferContainer::EntryOf(int contentId) {
    // Must keep the same bounds as the const overload, or reads and writes would disagree about
    // which ids exist.
    if (contentId < 1 || static_cast<std::size_t>(contentId) > offers.size()) return nullptr;
    return &offers[static_cast<std::size_t>(contentId) - 1];
}
