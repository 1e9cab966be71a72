/*
 * Carries back-end advert events to the hub's handlers, with one table behind both connecting and
 * disconnecting. Init takes one of two routes: for the adMob source it subscribes to the back
 * end's static events, for another source it hooks the same handlers to the module by event name.
 * A handler then raises the hub's own event. The callbacks hold the hub's address, so the hub must
 * outlive its connections or remove them.
 */
#include "game/ads/ads_listener.h"

#include <string_view>

#include "game/ads/ad_helper.h"
#include "game/ads/ad_mob_manager.h"
#include "game/ads/module_manager.h"
#include "game/core/static_reset.h"

static const StaticReset kReset{"AdsListener", &AdsListener::ResetForTesting};

namespace {

using Handler = void (AdsListener::*)();
using BackEnd = AdMobBase<AdMobManager>;

// One row serves both routes: the event pointer for the direct subscription, the name for the
// module, the handler for either.
struct Connection {
    std::string_view eventName;
    engine::SdkEvent<>* backEndEvent;
    Handler handler;
};

// The twelve handlers and the back-end events of the same names, in the order they are connected.
const Connection kConnections[] = {
    {"onInterstitialReceivedEvent", &BackEnd::onInterstitialReceivedEvent,
     &AdsListener::OnInterstitialReceived},
    {"onInterstitialReceiveFailedEvent", &BackEnd::onInterstitialReceiveFailedEvent,
     &AdsListener::OnInterstitialReceiveFailed},
    {"onInterstitialDismissedEvent", &BackEnd::onInterstitialDismissedEvent,
     &AdsListener::OnInterstitialDismissed},
    {"onInterstitialShowFailedEvent", &BackEnd::onInterstitialShowFailedEvent,
     &AdsListener::OnInterstitialShowFailed},
    {"onRewardedVideoReceivedEvent", &BackEnd::onRewardedVideoReceivedEvent,
     &AdsListener::OnRewardedVideoReceived},
    {"onRewardedVideoReceiveFailedEvent", &BackEnd::onRewardedVideoReceiveFailedEvent,
     &AdsListener::OnRewardedVideoReceiveFailed},
    {"onRewardedVideoShowFailedEvent", &BackEnd::onRewardedVideoShowFailedEvent,
     &AdsListener::OnRewardedVideoShowFailed},
    {"onRewardedVideoReceivedRewardEvent", &BackEnd::onRewardedVideoReceivedRewardEvent,
     &AdsListener::OnRewardedVideoReceivedReward},
    {"onRewardedVideoFailedReceiveRewardEvent", &BackEnd::onRewardedVideoFailedReceiveRewardEvent,
     &AdsListener::OnRewardedVideoFailedReceiveReward},
    {"onRewardedVideoDismissedEvent", &BackEnd::onRewardedVideoDismissedEvent,
     &AdsListener::OnRewardedVideoDismissed},
    {"onBannerReceivedEvent", &BackEnd::onBannerReceivedEvent, &AdsListener::OnBannerReceived},
    {"onBannerReceiveFailedEvent", &BackEnd::onBannerReceiveFailedEvent, &AdsListener::OnBannerReceiveFailed},
};

}  // namespace

AdsListener::~AdsListener() {
    // Only the direct route sets the flag, so a hub that used the module or never ran Init has
    // nothing to remove here.
    if (!isConnectedToAdMob) return;
    for (const Connection& c : kConnections) c.backEndEvent->Remove(this);
}

void AdsListener::Init() {
    if (AdHelper::MediationSrc() == AdHelper::MediationSource::adMob) {
        for (const Connection& c : kConnections) {
            // The hub's address is also the key under which the destructor removes the callback,
            // so both calls must pass the same pointer.
            c.backEndEvent->Add(this, [this, handler = c.handler] { (this->*handler)(); });
        }
        isConnectedToAdMob = true;
        return;
    }
    // The module lives as long as the program: nothing disconnects from it.
    for (const Connection& c : kConnections) {
        ModuleManager::HookUpDelegate(ModuleManager::kHeyzapListenerClass, c.eventName,
                                      [this, handler = c.handler] { (this->*handler)(); });
    }
}

void AdsListener::ResetForTesting() {
    ClearEvents();
}
