#include "game/economy/special_offer_manager.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"SpecialOfferManager", &SpecialOfferManager::ResetForTesting};
