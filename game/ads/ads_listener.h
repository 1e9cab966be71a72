#pragma once
// The ads library's event hub between the active back end and the advert
// manager: the manager listens to the hub's nineteen static events, and Init
// connects the hub's twelve handlers to the back end chosen by the mediation
// source. The mock back end calls the handlers directly. Main thread: the
// back ends raise their events only from their frame step.

#include <string_view>

#include "engine/core/component.h"
#include "engine/sdk/sdk_event.h"
#include "game/ads/ad_event_statics.h"

class AdsListener final : public engine::Component, public AdEventStatics<AdsListener> {
    // The nineteen static events come from AdEventStatics.

    static constexpr std::string_view TAG = "[AdsListener] ";

public:  // lifecycle
    ~AdsListener() override;
    // Once per hub, after the mediation source is settled.
    void Init();

public:  // handlers: each raises the hub event of its name
    void OnInterstitialReceived() { TryLaunchAction(onInterstitialReceivedEvent); }
    void OnInterstitialReceiveFailed() { TryLaunchAction(onInterstitialReceiveFailedEvent); }
    void OnInterstitialDismissed() { TryLaunchAction(onInterstitialDismissedEvent); }
    void OnInterstitialShowFailed() { TryLaunchAction(onInterstitialShowFailedEvent); }
    void OnRewardedVideoReceived() { TryLaunchAction(onRewardedVideoReceivedEvent); }
    void OnRewardedVideoReceiveFailed() { TryLaunchAction(onRewardedVideoReceiveFailedEvent); }
    void OnRewardedVideoShowFailed() { TryLaunchAction(onRewardedVideoShowFailedEvent); }
    void OnRewardedVideoReceivedReward() { TryLaunchAction(onRewardedVideoReceivedRewardEvent); }
    void OnRewardedVideoFailedReceiveReward() { TryLaunchAction(onRewardedVideoFailedReceiveRewardEvent); }
    void OnRewardedVideoDismissed() { TryLaunchAction(onRewardedVideoDismissedEvent); }
    void OnBannerReceived() { TryLaunchAction(onBannerReceivedEvent); }
    void OnBannerReceiveFailed() { TryLaunchAction(onBannerReceiveFailedEvent); }

public:  // tests
    static void ResetForTesting();

private:
    bool isConnectedToAdMob = false;
};
