#pragma once
// The ads library's advert manager, one per game as the game's own subclass
// T. It owns the advert back end, the configuration handler (with its
// downloader and the player's advert counters) and the age gate, and feeds
// the back end one load at a time through a small queue.
//
// Start-up, as the game's loader drives it: Init fills the parameters and
// starts the configuration; once the configuration and the age gate are in,
// the back end is chosen and initialised; StartDelayedRequests queues the
// first loads; MarkSceneLoaded starts the count-downs that bound the wait for
// a first interstitial; IsInitFinished is what the loader waits on;
// MarkLoaderFinished makes the in-game interstitial the main one.
//
// Everything runs on the main thread: the back end's events reach the
// handlers through the ads event hub, which is drained in the frame step.
// Retries are delayed calls by name on this component, at most one pending a
// request type, so a run of failures never piles up calls.
//
// The member bodies are in ad_manager_base_impl.h, included where T is made.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/ads/ad_config.h"
#include "game/ads/ad_helper.h"
#include "game/ads/ad_parameters.h"
#include "game/ads/i_ad_setter.h"
#include "game/core/event_delegate.h"

class AdConfigHandler;
class AgeTagManager;

template <class T>
class AdManagerBase : public engine::Component {
public:
    enum class RequestType { Interstitial = 0, Rewarded = 1 };
    using Event = EventExtensions::EventDelegate<>;
    using SaveDelegate = std::function<void(std::string_view key, std::string_view value)>;
    using LoadDelegate = std::function<std::string(std::string_view key)>;

    static constexpr std::string_view TAG = "[AdManagerBase] ";
    static constexpr std::string_view AdsLibVersion = "v2.5.6";
    static constexpr std::string_view kObjectName = "AdManager";
    // The optional mediation module's manager class.
    static constexpr std::string_view kHeyzapManagerClass = "Vexmo.Ads.Internal.HeyzapManager";

public:  // creation
    // The one manager, made on first use on a scene-surviving object "AdManager";
    // none once the manager was destroyed while quitting.
    [[nodiscard]] static T* Instance();
    [[nodiscard]] float InitProgress() const noexcept { return initProgress; }
    // The game fills the parameters and calls Init(AdParameters).
    virtual void Init() = 0;

public:  // engine callbacks
    void OnRemoved() override {
        UnlistenEvents();
        OnDestroyInternal();
    }
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // set-up before or around Init
    // Effective only before Init: the handler takes the delegates when it is made.
    void SetCustomPrefsMethods(SaveDelegate saveMethod, LoadDelegate loadMethod);
    void SetConfigUrl(std::string_view url);
    static void SetTestMode(bool option);
    [[nodiscard]] static bool IsTestMode() { return AdParameters::current.debugAdsEnabled; }
    void SetMaxAdContentRating(AdHelper::AdContentFiltering value);

public:  // start-up markers
    void MarkSceneLoaded();
    void MarkLoaderFinished();
    void MarkCustomPrefsReady();
    void StartDelayedRequests();

public:  // readiness
    [[nodiscard]] bool IsAgeTagManagerReady() const noexcept { return ageTagReady; }
    [[nodiscard]] bool IsInitFinished() const;
    [[nodiscard]] bool IsReadyForRequests() const;
    [[nodiscard]] bool IsConfigReadyOrTimedOut() const;
    [[nodiscard]] bool IsInitialInterstitialCachedOrTimedOut() const;
    [[nodiscard]] bool ArePrefsReadyOrTimedOut() const;

public:  // queries
    [[nodiscard]] virtual bool AdsEnabled() const { return !AdHelper::currentAppVersionNoAds; }
    [[nodiscard]] static bool IsConnected() { return AdHelper::IsConnected(); }
    [[nodiscard]] bool IsInterstitialReady() const;
    [[nodiscard]] virtual bool IsRewardedVideoReady() const;
    [[nodiscard]] bool CanShowEntryInterstitial() const;
    [[nodiscard]] bool CanShowInGameInterstitial(std::string_view trigger) const;
    [[nodiscard]] bool CanFetchToShowInGameInterstitial(std::string_view trigger) const;
    [[nodiscard]] int GetSnrIngameTimeout() const;
    [[nodiscard]] int GetSnrRewardedTimeout() const;
    [[nodiscard]] std::string GetDebugString() const;

public:  // counters, requests and shows
    void IncrementCountersForTrigger(std::string_view triggerName, int amount = 1);
    void EnqueueInterstitialRequest() { EnqueueAdRequest(RequestType::Interstitial); }
    void EnqueueRewardedRequest() { EnqueueAdRequest(RequestType::Rewarded); }
    // True only when the back end was asked to show a loaded interstitial.
    bool TryShowEntryInterstitial();
    bool ShowInGameInterstitial(std::string_view trigger);
    virtual void ShowRewardedVideo();
    void CreateStandardBanner();
    void DestroyBanner();

public:  // what the tests and the debug screens read
    [[nodiscard]] IAdSetter* AdSetter() const noexcept { return adSetter.get(); }
    [[nodiscard]] bool AdSetterInitialized() const noexcept { return adSetterInitialized; }
    [[nodiscard]] AdConfigHandler* ConfigHandler() const noexcept { return configHandler.Get(); }
    [[nodiscard]] AgeTagManager* AgeTags() const noexcept { return ageTagManager.Get(); }
    [[nodiscard]] const std::vector<RequestType>& RequestQueue() const noexcept { return adRequestQueue; }
    [[nodiscard]] bool IsRequestingReady() const noexcept { return isRequestingReady; }
    [[nodiscard]] float SnrTimeoutLeft() const noexcept { return snrTimeoutLeft; }
    [[nodiscard]] float CustomPrefsTimeoutLeft() const noexcept { return customPrefsTimeoutLeft; }
    [[nodiscard]] static std::string_view Name(RequestType type) noexcept;
    // Tests: a manager without the start-up, over the stored or shipped
    // configuration, with `setter` as its initialised back end. Call it
    // offline, so that the configuration download is over at once.
    void UseAdSetterForTesting(std::shared_ptr<IAdSetter> setter);

public:  // the manager's events, raised after its own reaction to the back end's
    static inline Event BannerReceivedEvent;
    static inline Event BannerReceiveFailedEvent;
    static inline Event BannerClickedEvent;
    static inline Event BannerExpandedEvent;  // never raised
    static inline Event BannerCollapsedEvent;
    static inline Event InterstitialReceivedEvent;
    static inline Event InterstitialReceiveFailedEvent;
    static inline Event InterstitialShownEvent;
    static inline Event InterstitialClickedEvent;
    static inline Event InterstitialDismissedEvent;
    static inline Event InterstitialShowFailedEvent;
    static inline Event RewardedVideoReceivedEvent;
    static inline Event RewardedVideoReceiveFailedEvent;
    static inline Event RewardedVideoShownEvent;
    static inline Event RewardedVideoFailedToPlayEvent;
    static inline Event RewardedVideoReceivedRewardEvent;
    static inline Event RewardedVideoReceiveRewardFailedEvent;
    static inline Event RewardedVideoDismissedEvent;
    static inline Event RewardedVideoLeavingAppEvent;
    static inline Event RewardedVideoClickedEvent;
    static inline EventExtensions::EventDelegate<bool> NetworkStateChangedEvent;  // never raised

    static inline bool applicationIsQuitting = false;  // NOLINT: set by the destroy step
    // Tests: the instance, the quitting flag and every handler go.
    static void ResetBaseForTesting();

public:  // the back end's events, subscribed by ListenForEvents
    void BannerReceived();
    void BannerReceiveFailed();
    void BannerClicked();
    void BannerCollapsed();
    void InterstitialReceived();
    void InterstitialReceiveFailed();
    void InterstitialShown();
    void InterstitialShowFailed();
    void InterstitialDismissed();
    void InterstitialClicked();
    void RewardedVideoReceived();
    void RewardedVideoReceiveFailed();
    void RewardedVideoDismissed();
    void RewardedVideoShown();
    void RewardedVideoShowFailed();
    void RewardedVideoReceivedReward();
    void RewardedVideoReceiveRewardFailed();
    void RewardedVideoLeavingApp();
    void RewardedVideoClicked();

protected:  // for the game's subclass
    void Init(AdParameters adParameters);
    void Init(std::string_view appId, std::string_view entryInterstitialAdUnitId,
              std::string_view ingameInterstitialAdUnitId, std::string_view rewardedVideoAdUnitId,
              std::string_view phoneBannerAdUnitId, std::string_view tabletBannerAdUnitId,
              std::string_view nativeAdUnitId, bool shouldWaitForAd, bool disableVideo, bool logsEnabled,
              bool debugAdsEnabled, std::function<bool()> isConnected);
    virtual void ListenForEvents();
    virtual void OnDestroyInternal() { applicationIsQuitting = true; }
    [[nodiscard]] int GetCounterValue(std::string_view name) const;
    bool ShowInGameInterstitialNoConfig();
    void RequestInterstitialVideo();
    void RequestRewardedVideo();

private:  // configuration and back end
    void SetConfig(const AdConfig& config);
    static void SetAdMediationSource(const std::optional<std::string>& source);
    engine::Routine SetConfigWhenReady();
    void CheckESRB();
    void RefreshSubConfig();
    void InitAdMediationSource();
    // False when the optional module could not be loaded and the source fell back.
    bool ChooseAdSetter();
    void UnlistenEvents();
    void RequestInitialAds();
    engine::Routine UpdateTimeouts();
    [[nodiscard]] const AdConfig* CurrentConfig() const;
    [[nodiscard]] bool IsEntryInterstitialEnabled() const;
    [[nodiscard]] bool HasShowTriggers() const;

private:  // the queue and the shows
    void EnqueueAdRequest(RequestType reqType);
    engine::Routine ProcessAdRequestQueue();
    engine::Routine WaitForBannerAndRequest();
    void RequestBanner();
    bool ShowInterstitial();
    // One pending delayed call of that name at a time.
    void InvokeOnce(std::string_view methodName, float delaySeconds);

protected:  // tuning, seconds
    float secondsToRequestInterstitialOnSuccess = 2;
    float secondsToRequestInterstitialOnFail = 10;
    float secondsToRequestVideoAdOnSuccess = 2;
    float secondsToRequestVideoAdOnFail = 10;
    float secondsToRequestBannerOnFail = 10;
    float secondsForRequestTimeout = 3;
    float secondsBetweenQueuedRequests = 1;

protected:  // state
    std::shared_ptr<IAdSetter> adSetter;
    bool adSetterInitialized = false;
    bool ageTagReady = false;
    engine::Ref<AgeTagManager> ageTagManager;
    engine::Ref<AdConfigHandler> configHandler;
    std::string bannerAdUnitId;
    bool isUsingCustomPrefs = false;
    SaveDelegate customSaveDelegate;
    LoadDelegate customLoadDelegate;
    float snrTimeoutLeft = 0;
    float customPrefsTimeoutLeft = 0;
    std::string mockLocale = "en-GB";
    bool isRequestingReady = false;
    bool triedDelayedRequestsWithNoSetter = false;
    std::vector<RequestType> adRequestQueue;
    bool requestingAds = false;

private:
    float initProgress = 0;
    static inline engine::Ref<T> instance;
};
