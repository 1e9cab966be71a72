#pragma once
// The contract between the advert manager and an advert back end, in slot
// order. Every operation runs on the main thread. Fetches and shows return no
// outcome: the back end raises the ads listener's events, and whoever waits
// for an outcome waits for the matching event.

#include <string>
#include <string_view>

class IAdSetter {
public:
    virtual ~IAdSetter() = default;

    // Once, before any other operation, with the parameters' ids and the banner
    // unit chosen for the device.
    virtual void Init(std::string_view appId = {}, std::string_view entryInterstitialAdUnitId = {},
                      std::string_view ingameInterstitialAdUnitId = {},
                      std::string_view rewardedVideoAdUnitId = {}, std::string_view bannerAdUnitId = {}) = 0;
    virtual void LoadBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    // The main interstitial: the entry unit until switched, then the in-game unit.
    virtual void FetchInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    [[nodiscard]] virtual bool IsInterstitialLoaded() = 0;
    // One-way; may be called again.
    virtual void SwitchMainInterstitialToIngame() = 0;
    [[nodiscard]] virtual bool IsIngameInterstitialMain() = 0;
    virtual void FetchRewardedVideo() = 0;
    virtual void ShowRewardedVideo() = 0;
    [[nodiscard]] virtual bool IsRewardedVideoLoaded() = 0;
    [[nodiscard]] virtual std::string GetDebugString() = 0;

protected:
    IAdSetter() = default;
    IAdSetter(const IAdSetter&) = default;
    IAdSetter& operator=(const IAdSetter&) = default;
};
