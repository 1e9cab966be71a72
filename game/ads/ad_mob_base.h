#pragma once
// The generic back end over the mobile ads SDK: one scene-surviving object
// that owns the four placement wrappers and the queue their SDK callbacks
// fill, turns the wrappers' events into nineteen static events, and drains
// the queue on the main thread in every frame step. Static state is one set
// per T.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/sdk_event.h"
#include "game/ads/ad_event_statics.h"
#include "game/ads/ad_helper.h"
#include "game/ads/ad_utils.h"
#include "game/ads/banner_ad_wrapper.h"
#include "game/ads/blocking_queue.h"
#include "game/ads/interstitial_ad_wrapper.h"
#include "game/ads/rewarded_video_wrapper.h"

template <class T>
class AdMobBase : public engine::Component, public AdEventStatics<AdMobBase<T>> {
    using Events = AdEventStatics<AdMobBase<T>>;

    // The nineteen static events come from AdEventStatics.

public:  // the instance
    // Made on first use as a scene-surviving object named after T; none once it was destroyed.
    [[nodiscard]] static T* Instance() {
        if (!instance && !applicationIsQuiting) Create();
        return instance.Get();
    }
    static void Create() {
        engine::GameObject& made = engine::GameObject::Create(engine::ShortTypeNameOf<T>());
        engine::DontDestroyOnLoad(made);
        instance = made.AddComponent<T>();
    }

public:  // engine callbacks
    // The drain, then the rewarded merge, whose close report the next drain raises.
    void FrameUpdate() override {
        while (PendingAction action = pendingActionQueue->DequeueNonBlocking()) action();
        if (rewardedVideo) rewardedVideo->FrameUpdate();
    }
    void OnRemoved() override { OnDestroyInternal(); }
    ~AdMobBase() override {
        DetachAll();
        // Queued actions hold the wrappers' shared state, which holds the queue.
        while (pendingActionQueue->DequeueNonBlocking()) {
        }
    }

public:  // set-up
    void InitInternal(std::string_view appId, std::string_view entryId, std::string_view ingameId,
                      std::string_view rewardedId, std::string_view bannerId);
    void InitBanner(const std::string& bannerId, BannerSize size, BannerPosition pos);

public:  // requests, queries and shows; main thread
    void RequestEntryInterstitial() { entryInterstitial->Load(); }
    void RequestIngameInterstitial() { ingameInterstitial->Load(); }
    void RequestRewardedVideo() { rewardedVideo->Load(); }
    void RequestBanner() { banner->Load(); }
    void ForceCacheInterstitial() {
        if (!ingameInterstitial->IsLoaded() && !ingameInterstitial->IsLoading()) RequestIngameInterstitial();
    }
    [[nodiscard]] bool IsEntryInterstitialCached() const { return entryInterstitial->IsLoaded(); }
    [[nodiscard]] bool IsGameInterstitialCached() const { return ingameInterstitial->IsLoaded(); }
    [[nodiscard]] bool IsRewardedVideoCached() const { return rewardedVideo->IsLoaded(); }
    [[nodiscard]] bool IsBannerLoaded() const { return banner->IsLoaded(); }
    [[nodiscard]] bool IsBannerVisible() const { return banner->IsVisible(); }
    [[nodiscard]] bool TryShowEntryInterstitial() { return entryInterstitial->TryShow(); }
    [[nodiscard]] bool TryShowGameInterstitial() { return ingameInterstitial->TryShow(); }
    [[nodiscard]] bool TryShowRewardedVideo() { return rewardedVideo->TryShow(); }
    void SetBannerVisibility(bool isVisible) { banner->SetVisibility(isVisible); }
    // Hides and destroys the banner view and resets its wrapper, so the next
    // load makes a fresh view with its handlers attached once.
    void DestroyBanner() {
        DetachBanner();
        banner->Destroy();
    }
    [[nodiscard]] static bool IsTablet();
    [[nodiscard]] static bool IsTestMode() { return AdHelper::testModeEnabled; }
    static void SetTestMode(bool val) { AdHelper::testModeEnabled = val; }
    [[nodiscard]] static std::string_view GetTag() { return "[AdMobBase] "; }
    [[nodiscard]] std::string RewardedDebugInfo() const { return rewardedVideo->GetDebugInfo(); }

public:  // tests
    static void ResetForTesting();

protected:
    virtual void OnDestroyInternal() { applicationIsQuiting = true; }

private:
    void CreateInterstitialPlacement(InterstitialAdWrapper& placement, std::string_view id);
    void CreateRewardedPlacement(RewardedVideoWrapper& placement, std::string_view id);
    void ClearInterstitial(InterstitialAdWrapper& placement) const;
    void ClearRewardedVideo(RewardedVideoWrapper& placement) const;
    void DetachBanner();
    void DetachAll();

    std::shared_ptr<PendingActionQueue> pendingActionQueue = std::make_shared<BlockingQueue<PendingAction>>();
    std::unique_ptr<InterstitialAdWrapper> entryInterstitial = std::make_unique<InterstitialAdWrapper>();
    std::unique_ptr<InterstitialAdWrapper> ingameInterstitial = std::make_unique<InterstitialAdWrapper>();
    std::unique_ptr<RewardedVideoWrapper> rewardedVideo = std::make_unique<RewardedVideoWrapper>();
    std::unique_ptr<BannerAdWrapper> banner = std::make_unique<BannerAdWrapper>();
    bool areBannerHandlersAttached = false;  // once per banner view

    static inline engine::Ref<T> instance;
    static inline bool applicationIsQuiting = false;
};

#include "game/ads/ad_mob_base_impl.h"
