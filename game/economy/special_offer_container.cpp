#include "game/economy/special_offer_container.h"

#include "game/data/game_data_holder.h"

SpecialOfferContainer::SpecialOfferContainer()
    : currentOfferContentID(-1),
      activationSession(-1),
      starterPackEndTime(engine::DateTime::Now()),
      activeOffer(SpecialOfferManager::SpecialOfferType::None) {
    Init();
}

void SpecialOfferContainer::Init() {
    offers.clear();
    const int rows = GameDataHolder::specialOffers.Count();
    offers.reserve(static_cast<std::size_t>(rows));
    for (int index = 0; index < rows; ++index)
        offers.push_back(OfferHistory{2 * index, OfferStatus::NotActive, {}, {}});
}
