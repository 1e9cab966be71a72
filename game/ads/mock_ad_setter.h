#pragma once
// The advert back end used inside the editor: loads take three seconds of
// real time and always succeed, shows are fake full-screen adverts, and the
// results go to the same event hub as the real back end's. No banners.

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/ads/ads_listener.h"
#include "game/ads/i_ad_setter.h"
#include "game/ads/mock_ad_loader.h"

class MockAdSetter final : public IAdSetter {
public:
    static constexpr std::string_view kLogTag = "[MockAdSetter] ";

    // Takes the hub of the manager's object and puts the loader under it.
    void SetParent(engine::GameObject& parent);

public:  // IAdSetter
    void Init(std::string_view appId, std::string_view entryInterstitialAdUnitId,
              std::string_view ingameInterstitialAdUnitId, std::string_view rewardedVideoAdUnitId,
              std::string_view bannerAdUnitId) override;
    void LoadBanner() override { WarnBanner(); }
    void HideBanner() override { WarnBanner(); }
    void DestroyBanner() override { WarnBanner(); }
    void FetchInterstitial() override;
    void ShowInterstitial() override;
    [[nodiscard]] bool IsInterstitialLoaded() override { return isEntryMain ? entryLoaded : ingameLoaded; }
    void SwitchMainInterstitialToIngame() override { isEntryMain = false; }
    [[nodiscard]] bool IsIngameInterstitialMain() override { return !isEntryMain; }
    void FetchRewardedVideo() override;
    void ShowRewardedVideo() override;
    [[nodiscard]] bool IsRewardedVideoLoaded() override { return rewardedLoaded; }
    [[nodiscard]] std::string GetDebugString() override;

public:  // queries and the adverts' report
    [[nodiscard]] bool IsEntryMain() const noexcept { return isEntryMain; }
    void AdClosed(const std::string& id, bool result);

private:
    static void WarnBanner();
    void ShowAd(const std::string& id, bool isRewarded);
    [[nodiscard]] const std::string& MainId() const { return isEntryMain ? entryId : ingameId; }

    engine::Ref<MockAdLoader> adLoader;
    engine::Ref<AdsListener> listener;
    std::string entryId;
    std::string ingameId;
    std::string rewardedId;
    bool entryLoaded = false;
    bool ingameLoaded = false;
    bool rewardedLoaded = false;
    bool isEntryMain = true;
};
