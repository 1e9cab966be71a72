#include "game/ads/ad_manager.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"AdManager", &AdManager::ResetForTesting};

AdManager& AdManager::Instance() noexcept {
    static AdManager instance;
    return instance;
}
