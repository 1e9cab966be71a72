#pragma once
// The ads sample's advert manager: the ads library's manager filled with the
// sample's own advert units, as a game other than ours would drive it. It
// keeps the sample's rewarded-video button, follows the connection with the
// banner and switches the mediation source from a button at the top.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/ads/ad_manager_base.h"
#include "game/tools/ads/example_settings.h"

namespace Vexmo::Ads::Example {

class InstantVideoExample;

class AdManagerExample final : public AdManagerBase<AdManagerExample> {
public:
    static constexpr std::string_view kLogTag = "[AdManager]";
    static constexpr std::string_view kAdsEnabledKey = "AdsLibEnabled";
    static constexpr std::string_view kRestartMethod = "restartApp";
    static constexpr float kRestartDelay = 1;  // seconds before the plugin restarts the application

public:  // engine callbacks
    void DrawImmediateGui() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // lifecycle
    // Once; later calls do nothing until ReInit.
    void Init() override;
    // New advert units: the banner id as the phone banner; then Init again.
    void ReInit(std::string_view entryId, std::string_view ingameId, std::string_view rewardedId,
                std::string_view bannerId);

public:  // commands
    static void ForceTestMode();
    static void SetBannerVisibility(bool visible);
    static void LoadBanner();
    static void HideBanner();
    void NetworkStateChanged(bool connected);
    // The plugin restarts the application a second from now.
    void HardRestartApp();

public:  // queries
    [[nodiscard]] bool AdsEnabled() const override;

    static void ResetForTesting();

public:  // the sample's advert units and settings
    std::string entryInterstitialAdUnitId = "sample-entry-interstitial";
    std::string ingameInterstitialAdUnitId = "sample-ingame-interstitial";
    std::string rewardedVideoAdUnitId = "sample-rewarded-video";
    std::string phoneBannerAdUnitId = "sample-banner";
    std::string tabletBannerAdUnitId = "sample-banner";
    std::string appId = "sample-app";
    std::string nativeAdUnitId = "sample-native";  // never used
    bool initialized = false;
    std::shared_ptr<const ExampleSettings> settings;
    engine::Ref<InstantVideoExample> instantVideo;
    std::string labelTxt;

    static inline bool requestBannerAtInit = true;

private:
    void StartReset();
};

}  // namespace Vexmo::Ads::Example
