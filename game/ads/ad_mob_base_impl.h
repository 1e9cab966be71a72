/*
 * Builds the advert placements and forwards their events to the static events. InitInternal sets
 * up the two interstitials and the rewarded video, while InitBanner sets up the banner separately.
 * The wrappers are created with one shared queue, which FrameUpdate drains. Handlers are
 * registered with this as their key and capture nothing, so the Clear and Detach methods remove
 * them by that key.
 */
#pragma once
// The template's bodies, kept out of its table of contents.

#include "game/ads/ad_mob_base.h"

template <class T>
void AdMobBase<T>::InitInternal(std::string_view appId, std::string_view entryId, std::string_view ingameId,
                                std::string_view rewardedId, std::string_view /*bannerId*/) {
    engine::MobileAds::Initialize(std::string(appId));
    // The old wrappers lose their handlers before they are replaced, so a repeated call leaves one
    // set per placement. On a first call there is nothing to remove.
    ClearInterstitial(*entryInterstitial);
    ClearInterstitial(*ingameInterstitial);
    ClearRewardedVideo(*rewardedVideo);
    entryInterstitial = std::make_unique<InterstitialAdWrapper>();
    ingameInterstitial = std::make_unique<InterstitialAdWrapper>();
    rewardedVideo = std::make_unique<RewardedVideoWrapper>();
    CreateInterstitialPlacement(*entryInterstitial, entryId);
    CreateInterstitialPlacement(*ingameInterstitial, ingameId);
    CreateRewardedPlacement(*rewardedVideo, rewardedId);
}

template <class T>
void AdMobBase<T>::InitBanner(const std::string& bannerId, BannerSize size, BannerPosition pos) {
    // An empty id skips creation only: the handler check and the load request below still run.
    if (!bannerId.empty()) banner->Create(bannerId, size, pos, pendingActionQueue);
    // Attached once per view: attaching at every load would raise each event once per load so far.
    if (banner->IsInitialized() && !areBannerHandlersAttached) {
        banner->LoadSuccessEvent.Add(
            this, [](const std::string&) { Events::TryLaunchAction(Events::onBannerReceivedEvent); });
        banner->ClosedEvent.Add(
            this, [](const std::string&) { Events::TryLaunchAction(Events::onBannerHideEvent); });
        banner->LoadFailEvent.Add(this, [](const std::string&, const std::string&) {
            Events::TryLaunchAction(Events::onBannerReceiveFailedEvent);
        });
        areBannerHandlersAttached = true;
    }
    RequestBanner();
}

template <class T>
void AdMobBase<T>::CreateInterstitialPlacement(InterstitialAdWrapper& placement, std::string_view id) {
    // An empty id leaves a bare wrapper without ad unit, queue or handlers, so this placement
    // raises none of the static events.
    if (id.empty()) return;
    placement.Create(std::string(id), pendingActionQueue);
    placement.AdLoadSuccessEvent.Add(
        this, [](const std::string&) { Events::TryLaunchAction(Events::onInterstitialReceivedEvent); });
    // The SDK's text stops here: the library only learns that the load failed.
    placement.AdLoadFailEvent.Add(this, [](const std::string&, const std::string&) {
        Events::TryLaunchAction(Events::onInterstitialReceiveFailedEvent);
    });
    placement.AdClosedEvent.Add(
        this, [](const std::string&) { Events::TryLaunchAction(Events::onInterstitialDismissedEvent); });
}

template <class T>
void AdMobBase<T>::CreateRewardedPlacement(RewardedVideoWrapper& placement, std::string_view id) {
    if (id.empty()) return;
    placement.Create(std::string(id), pendingActionQueue);
    placement.AdLoadSuccessEvent.Add(
        this, [](const std::string&) { Events::TryLaunchAction(Events::onRewardedVideoReceivedEvent); });
    placement.AdLoadFailEvent.Add(this, [](const std::string&, const std::string&) {
        Events::TryLaunchAction(Events::onRewardedVideoReceiveFailedEvent);
    });
    // Closing raises two events in a fixed order, the outcome and then the dismissal: with
    // rewardEarned true, onRewardedVideoReceivedRewardEvent comes before
    // onRewardedVideoDismissedEvent.
    placement.AdClosedEvent.Add(this, [](const std::string&, bool rewardEarned) {
        Events::TryLaunchAction(rewardEarned ? Events::onRewardedVideoReceivedRewardEvent
                                             : Events::onRewardedVideoFailedReceiveRewardEvent);
        Events::TryLaunchAction(Events::onRewardedVideoDismissedEvent);
    });
}

template <class T>
void AdMobBase<T>::ClearInterstitial(InterstitialAdWrapper& placement) const {
    placement.AdLoadSuccessEvent.Remove(this);
    placement.AdLoadFailEvent.Remove(this);
    placement.AdClosedEvent.Remove(this);
}

template <class T>
void AdMobBase<T>::ClearRewardedVideo(RewardedVideoWrapper& placement) const {
    placement.AdLoadSuccessEvent.Remove(this);
    placement.AdLoadFailEvent.Remove(this);
    placement.AdClosedEvent.Remove(this);
}

template <class T>
void AdMobBase<T>::DetachBanner() {
    banner->LoadSuccessEvent.Remove(this);
    banner->LoadFailEvent.Remove(this);
    banner->ClosedEvent.Remove(this);
    // The flag must fall together with the handlers: left true, it would make InitBanner skip
    // attaching, and the next view would raise no static events.
    areBannerHandlersAttached = false;
}

template <class T>
void AdMobBase<T>::DetachAll() {
    ClearInterstitial(*entryInterstitial);
    ClearInterstitial(*ingameInterstitial);
    ClearRewardedVideo(*rewardedVideo);
    DetachBanner();
}

template <class T>
bool AdMobBase<T>::IsTablet() {
    return AdUtils::IsTablet();
}

template <class T>
void AdMobBase<T>::ResetForTesting() {
    // Instance() creates an object only when the reference is empty and the quitting flag is
    // false, so both are reset to let the next call make a new one. Listeners of an earlier test
    // are dropped as well.
    instance.Reset();
    applicationIsQuiting = false;
    Events::ClearEvents();
}
