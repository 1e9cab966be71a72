#pragma once
// The nineteen parameterless advert events that the back end and the ads
// event hub each hold as statics of their own, with the same names in the
// same order. Owner makes each class's set its own. Adding and removing
// handlers is safe from any thread; the events are raised on the main thread.

#include "engine/sdk/sdk_event.h"

template <class Owner>
struct AdEventStatics {
    static inline engine::SdkEvent<> onInterstitialReceivedEvent;
    static inline engine::SdkEvent<> onInterstitialReceiveFailedEvent;
    static inline engine::SdkEvent<> onInterstitialDismissedEvent;
    static inline engine::SdkEvent<> onInterstitialShownEvent;
    static inline engine::SdkEvent<> onInterstitialShowFailedEvent;
    static inline engine::SdkEvent<> onInterstitialClickedEvent;
    static inline engine::SdkEvent<> onRewardedVideoReceivedEvent;
    static inline engine::SdkEvent<> onRewardedVideoReceiveFailedEvent;
    static inline engine::SdkEvent<> onRewardedVideoShownEvent;
    static inline engine::SdkEvent<> onRewardedVideoShowFailedEvent;
    static inline engine::SdkEvent<> onRewardedVideoReceivedRewardEvent;
    static inline engine::SdkEvent<> onRewardedVideoFailedReceiveRewardEvent;
    static inline engine::SdkEvent<> onRewardedVideoDismissedEvent;
    static inline engine::SdkEvent<> onRewardedVideoLeavingApplicationEvent;
    static inline engine::SdkEvent<> onRewardedVideoClickedEvent;
    static inline engine::SdkEvent<> onBannerReceivedEvent;
    static inline engine::SdkEvent<> onBannerHideEvent;
    static inline engine::SdkEvent<> onBannerReceiveFailedEvent;
    static inline engine::SdkEvent<> onBannerClickedEvent;

    // An event without subscribers is skipped.
    static void TryLaunchAction(const engine::SdkEvent<>& event) {
        if (event.HasHandlers()) event.Raise();
    }
    // Tests: every handler goes.
    static void ClearEvents() {
        for (engine::SdkEvent<>* event :
             {&onInterstitialReceivedEvent, &onInterstitialReceiveFailedEvent, &onInterstitialDismissedEvent,
              &onInterstitialShownEvent, &onInterstitialShowFailedEvent, &onInterstitialClickedEvent,
              &onRewardedVideoReceivedEvent, &onRewardedVideoReceiveFailedEvent, &onRewardedVideoShownEvent,
              &onRewardedVideoShowFailedEvent, &onRewardedVideoReceivedRewardEvent,
              &onRewardedVideoFailedReceiveRewardEvent, &onRewardedVideoDismissedEvent,
              &onRewardedVideoLeavingApplicationEvent, &onRewardedVideoClickedEvent, &onBannerReceivedEvent,
              &onBannerHideEvent, &onBannerReceiveFailedEvent, &onBannerClickedEvent}) {
            event->Clear();
        }
    }
};
