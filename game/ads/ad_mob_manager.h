#pragma once
// The one concrete back end over the mobile ads SDK: the generic one plus the
// banner unit and the standard banner, 320 by 50 at the bottom of the screen.

#include <string>
#include <string_view>

#include "game/ads/ad_mob_base.h"

class AdMobManager final : public AdMobBase<AdMobManager> {
public:  // commands, main thread
    void Init(std::string_view appId, std::string_view entryInterstitialAdUnitId,
              std::string_view ingameInterstitialAdUnitId, std::string_view rewardedVideoAdUnitId,
              std::string_view bannerAdUnitId);
    void CacheEntryInterstitial() { RequestEntryInterstitial(); }
    void CacheInGameIntestitial() { RequestIngameInterstitial(); }
    [[nodiscard]] bool TryShowEntryInterstitialAd() { return TryShowEntryInterstitial(); }
    [[nodiscard]] bool TryShowInGameInterstitialAd() { return TryShowGameInterstitial(); }
    [[nodiscard]] bool IsRewardedVideoLoaded() const { return IsRewardedVideoCached(); }
    // Made, requested and shown; an empty banner unit changes nothing on screen.
    void LoadBanner();

private:
    std::string bannerAdUnitId;
};
