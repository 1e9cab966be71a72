#pragma once
// What the ads library's tests share: every static of the library and its
// platform put back, and a recording advert back end.

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/app/screen.h"
#include "engine/base/date_time.h"
#include "engine/base/wall_clock.h"
#include "engine/core/resources.h"
#include "engine/sdk/android_bridge.h"
#include "engine/web/web_answers.h"
#include "game/ads/i_ad_setter.h"
#include "game/core/static_reset.h"

namespace ads_testing {

inline void ResetAdsStatics() {
    ResetGameStatics();
    engine::Prefs::ResetForTesting();
    engine::WebAnswers::ResetForTesting();
    engine::AndroidBridge::ResetForTesting();
    engine::Screen::ResetForTesting();
    engine::Application::ResetForTesting();
}

// While it lives, the calendar is at noon of 15 March 2026 with local time
// at UTC, so ages and the year lists of the age gate are fixed.
class FixedToday final {
public:
    FixedToday() {
        engine::WallClock::SetLocalOffsetMinutes(0);
        engine::WallClock::SetVirtual(engine::DateTime(kYear, 3, 15, 12, 0, 0, engine::DateTimeKind::Utc));
    }
    ~FixedToday() {
        engine::WallClock::UseSystem();
        engine::WallClock::UseSystemLocalOffset();
    }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

    static constexpr int kYear = 2026;
};

// A back end that lists each call it gets, in order ("Init(app,entry,ingame,
// rewarded,banner)", "FetchInterstitial", ...), and answers the loaded
// queries from its fields. The switch to the in-game unit is one-way.
class RecordingAdSetter final : public IAdSetter {
public:
    void Init(std::string_view appId, std::string_view entryInterstitialAdUnitId,
              std::string_view ingameInterstitialAdUnitId, std::string_view rewardedVideoAdUnitId,
              std::string_view bannerAdUnitId) override {
        calls.push_back("Init(" + std::string(appId) + "," + std::string(entryInterstitialAdUnitId) + "," +
                        std::string(ingameInterstitialAdUnitId) + "," + std::string(rewardedVideoAdUnitId) +
                        "," + std::string(bannerAdUnitId) + ")");
    }
    void LoadBanner() override { calls.emplace_back("LoadBanner"); }
    void HideBanner() override { calls.emplace_back("HideBanner"); }
    void DestroyBanner() override { calls.emplace_back("DestroyBanner"); }
    void FetchInterstitial() override { calls.emplace_back("FetchInterstitial"); }
    void ShowInterstitial() override { calls.emplace_back("ShowInterstitial"); }
    bool IsInterstitialLoaded() override { return interstitialLoaded; }
    void SwitchMainInterstitialToIngame() override {
        calls.emplace_back("SwitchMainInterstitialToIngame");
        ingameMain = true;
    }
    bool IsIngameInterstitialMain() override { return ingameMain; }
    void FetchRewardedVideo() override { calls.emplace_back("FetchRewardedVideo"); }
    void ShowRewardedVideo() override { calls.emplace_back("ShowRewardedVideo"); }
    bool IsRewardedVideoLoaded() override { return rewardedVideoLoaded; }
    std::string GetDebugString() override { return debugString; }

    std::vector<std::string> calls;
    bool interstitialLoaded = false;
    bool rewardedVideoLoaded = false;
    bool ingameMain = false;
    std::string debugString = "\nRecording back end";
};

}  // namespace ads_testing
