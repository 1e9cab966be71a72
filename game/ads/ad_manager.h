#pragma once
// The game's advert manager: the ads library's manager filled from the
// project parameters, and the game's advert moments connected to it. A
// mission's pre-game page counts "counter_gameplay"; the way back to the menu
// may show an in-game interstitial at "trigger_ingame"; every screen that
// offers a rewarded video raises its own event with its reward step, and that
// step runs once, only when the back end reports the reward.
//
// One callback is pending at a time: a new request replaces it, so a video
// closed without a reward never pays later for another screen.

#include <functional>
#include <string>
#include <string_view>

#include "game/ads/ad_manager_base.h"
#include "game/core/event_delegate.h"

class AdManager final : public AdManagerBase<AdManager> {
public:
    static constexpr std::string_view ShowTriggerName = "trigger_ingame";
    static constexpr std::string_view CounterGameplayTriggerName = "counter_gameplay";
    static constexpr std::string_view kLogTag = "[AdManager] ";
    // The project parameters Init reads; every one is required.
    static constexpr std::string_view kEntryUnitParameter = "ads_admob_fs_entry";
    static constexpr std::string_view kIngameUnitParameter = "ads_admob_fs_ingame";
    static constexpr std::string_view kVideoUnitParameter = "ads_admob_fs_video";
    static constexpr std::string_view kAppIdParameter = "ads_admob_fs_app_id";
    static constexpr std::string_view kAgeTagUrlParameter = "ad_tag_url";
    static constexpr std::string_view kApplicationContentRating = "E";

public:  // lifecycle
    // Once; later calls do nothing. Throws when a project parameter is missing.
    void Init() override;
    // The unit ids and the age gate's address Init reads from the project
    // parameters; a key they lack throws std::out_of_range naming it.
    [[nodiscard]] static AdParameters ProjectParameters();

public:  // commands
    void IncreaseGameplayCounter();
    // Adverts off for the rest of the run: the initialisation never answered.
    void DisableAds();

public:  // queries
    [[nodiscard]] bool AdsEnabled() const override { return !adsDisabled && AdManagerBase::AdsEnabled(); }
    [[nodiscard]] bool IsRewardedVideoReady() const override {
        return AdsEnabled() && AdManagerBase::IsRewardedVideoReady();
    }
    [[nodiscard]] bool IsAdsDisabled() const noexcept { return adsDisabled; }
    // The back end the adverts run on, as the log names it.
    [[nodiscard]] std::string_view BackEndName() const;

public:
    bool initialized = false;
    bool tryEntry = false;  // the last entry attempt showed; cleared when its callback ran
    bool logsEnabled = false;
    bool debugAdsEnabled = false;
    std::string entryInterstitialAdUnitId;
    std::string ingameInterstitialAdUnitId;
    std::string rewardedVideoAdUnitId;
    std::string appId;
    std::string phoneBannerAdUnitId;  // the game shows no banner
    std::string tabletBannerAdUnitId;
    std::function<void()> CallBack;  // the advert being shown; none when idle

    // Nothing raises it; the manager's completion step listens around interstitials.
    static inline EventExtensions::EventDelegate<> InterstitialWatched;
    static void ResetForTesting();

private:
    void AddListeners();
    void RemoveListeners();
    void OnDestroyInternal() override;
    void InterstitialVideo(std::function<void()> callback);
    void RewardedVideo(std::function<void()> callback);
    // The entry twin of InterstitialVideo; the start-up raises no entry event.
    void EntryVideo(std::function<void()> callback);
    void Wrapper();
    void RewardWrapper();
    void SubscribeInterstitialWrapper();

    bool adsDisabled = false;
    bool listening = false;
};
