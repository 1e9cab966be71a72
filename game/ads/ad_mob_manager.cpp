/*
 * Starts the AdMob back end with its ad unit ids and later puts up the banner, so Init has to run
 * before LoadBanner.
 */
#include "game/ads/ad_mob_manager.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"AdMobManager", &AdMobManager::ResetForTesting};

void AdMobManager::Init(std::string_view appId, std::string_view entryInterstitialAdUnitId,
                        std::string_view ingameInterstitialAdUnitId, std::string_view rewardedVideoAdUnitId,
                        std::string_view bannerAdUnitId) {
    // Kept as an owned copy, since LoadBanner needs the id after the caller's view may be gone.
    this->bannerAdUnitId = std::string(bannerAdUnitId);
    InitInternal(appId, entryInterstitialAdUnitId, ingameInterstitialAdUnitId, rewardedVideoAdUnitId,
                 bannerAdUnitId);
}

void AdMobManager::LoadBanner() {
    InitBanner(bannerAdUnitId, BannerSize{320, 50}, BannerPosition::Bottom);
    SetBannerVisibility(true);
}
