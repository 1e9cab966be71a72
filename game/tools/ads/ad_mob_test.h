#pragma once
// The ads sample's advert-network test screen ("AdMobTest"): show each kind of
// advert on demand, watch readiness, switch the test mode, and choose which
// network's sample unit each kind uses. A choice is stored and the
// application restarts to take it up; the chosen button stays highlighted.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace Vexmo::Ads::Example {

class AdMobTest final : public engine::Component {
public:
    static constexpr int kNetworks = 7;        // interstitials and rewarded videos
    static constexpr int kBannerNetworks = 3;  // banners
    static constexpr float kRestartDelay = 2;  // seconds; the restart itself waits one more

    static constexpr std::string_view kInterstitialIdKey = "lastSwitchedAdUnitid";
    static constexpr std::string_view kInterstitialIndexKey = "lastSwitchedColorIndex";
    static constexpr std::string_view kRewardedIdKey = "lastSwitchedRewardedVideoAdUnitId";
    static constexpr std::string_view kRewardedIndexKey = "lastSwitchedRewardedVideoIndex";
    static constexpr std::string_view kBannerIdKey = "lastSwitchedBannerAdUnitId";
    static constexpr std::string_view kBannerIndexKey = "lastSwitchedBannerIndex";

    static constexpr std::array<const char*, kNetworks> kNetworkNames{
        "waterfall", "AdColony", "EngineAds", "FAN", "Chartboost", "AdMob", "Vungle"};
    static constexpr std::array<const char*, kBannerNetworks> kBannerNetworkNames{"waterfall", "AdMob",
                                                                                  "FAN"};
    static constexpr int kFanRewardedIndex = 3;  // no rewarded video of that network to test

public:  // engine callbacks
    void OnFirstFrame() override;
    void DrawImmediateGui() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // switches: a non-empty id is taken, the index highlighted, both stored; a restart follows unless
         // first
    void SwitchInterstitialAdUnit(const std::string& adUnitId, int index, bool first);
    void SwitchRewardedVideoAdUnit(const std::string& adUnitId, int index, bool first);
    void SwitchBannerAdUnit(const std::string& adUnitId, int index, bool first);

public:  // forwards to the example manager
    [[nodiscard]] static bool IsInterstitialLoaded();
    [[nodiscard]] static bool IsRewardedVideoLoaded();
    static bool TryShowEntryInterstitialAd();
    static bool TryShowInGameInterstitialAd();
    static void LoadBanner();
    static void RequestNativeAd() {}

public:  // the sample units: the screen's own, and one per network to switch to
    std::string entryInterstitialAdUnitId = "sample-entry-interstitial";
    std::string ingameInterstitialAdUnitId = "sample-ingame-interstitial";
    std::string rewardedVideoAdUnitId = "sample-rewarded-video";
    std::string bannerAdUnitId = "sample-banner";
    std::array<std::string, kNetworks> interstitialIds{
        "ia-waterfall", "ia-adcolony", "ia-engineads", "ia-fan", "ia-chartboost", "ia-admob", "ia-vungle"};
    std::array<std::string, kNetworks> rewardedIds{"rv-waterfall",  "rv-adcolony", "rv-engineads", "rv-fan",
                                                   "rv-chartboost", "rv-admob",    "rv-vungle"};
    std::array<std::string, kBannerNetworks> bannerIds{"bn-waterfall", "bn-admob", "bn-fan"};
    std::array<engine::Color, kNetworks> interstitialColors{};
    std::array<engine::Color, kNetworks> rewardedColors{};
    std::array<engine::Color, kBannerNetworks> bannerColors{};

private:
    void RestartApp();
    void ScheduleRestart();
    void DrawRow2();
    void DrawRow3();
    void DrawRow4();
};

// Switches a test scene between its AdMob and its Heyzap test object; the
// choice is stored and the application restarts to take it up.
class AdSetterDebug final : public engine::Component {
public:
    static constexpr std::string_view kStateKey = "adMobState";

    void OnConstruct() override;
    void DrawImmediateGui() override;

    static void ResetForTesting() noexcept { instance = {}; }

    static inline engine::Ref<AdSetterDebug> instance;
    engine::Ref<engine::GameObject> adMobTestObject;
    engine::Ref<engine::GameObject> heyzapTestObject;
};

// The optional mediation module's test screen: it says whether the build
// carries the module.
class HeyzapTest final : public engine::Component {
public:
    void OnConstruct() override;
    void DrawImmediateGui() override;

    bool modulePresent = false;
};

}  // namespace Vexmo::Ads::Example
