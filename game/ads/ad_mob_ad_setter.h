#pragma once
// The advert back end of the AdMob mediation source: the manager's contract
// over AdMobManager, plus the choice of the main interstitial. The entry
// interstitial is main until the one-way switch to the in-game one.

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "game/ads/ad_mob_manager.h"
#include "game/ads/i_ad_setter.h"

class AdMobAdSetter final : public IAdSetter {
public:
    // Makes sure the back end exists.
    AdMobAdSetter();

public:  // IAdSetter
    void Init(std::string_view appId, std::string_view entryInterstitialAdUnitId,
              std::string_view ingameInterstitialAdUnitId, std::string_view rewardedVideoAdUnitId,
              std::string_view bannerAdUnitId) override;
    void LoadBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void FetchInterstitial() override;
    void ShowInterstitial() override;
    [[nodiscard]] bool IsInterstitialLoaded() override;
    void SwitchMainInterstitialToIngame() override { isEntryMain = false; }
    [[nodiscard]] bool IsIngameInterstitialMain() override { return !isEntryMain; }
    void FetchRewardedVideo() override;
    void ShowRewardedVideo() override;
    [[nodiscard]] bool IsRewardedVideoLoaded() override;
    [[nodiscard]] std::string GetDebugString() override;

private:
    // None once the back end was destroyed: every call then does nothing.
    engine::Ref<AdMobManager> adMobManager;
    bool isEntryMain = true;
};

// "Cached:\n \- [Main] Entry: True\n \- Ingame: False\n \- Rewarded: False": one main marker.
[[nodiscard]] std::string CachedStatusText(bool isEntryMain, bool entryLoaded, bool ingameLoaded,
                                           bool rewardedLoaded);
