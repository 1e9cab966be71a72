#include "game/ads/ad_manager.h"

#include "game/ads/age_tag_manager.h"
#include "game/core/static_reset.h"

static const StaticReset kReset{"AdManager", &AdManager::ResetForTesting};

AdManager& AdManager::Instance() noexcept {
    static AdManager instance;
    return instance;
}

void AdManager::Init() {
    if (initialized) return;
    initialized = true;
    AgeTagManager::SetConfig(AgeTagManager::Config{});
    ageTagManagerReady = true;
    initFinished = true;
}
