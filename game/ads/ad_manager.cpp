/*
 * Connects the game's advert moments to the shared advert base. Init gathers the project's
 * parameters, hands them to the base and subscribes to the game's events. A rewarded video,
 * in-game interstitial or entry interstitial then passes the same gates: connection, Init if it
 * has not run, and readiness. After them the caller's callback goes into the single CallBack slot,
 * a one-shot handler is subscribed and the advert is requested. When the awaited event arrives,
 * Wrapper unsubscribes the handlers and runs the callback.
 */
#include "game/ads/ad_manager.h"

#include <string>
#include <utility>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "game/ads/ad_manager_base_impl.h"
#include "game/ads/ad_mob_ad_setter.h"
#include "game/ads/mock_ad_setter.h"
#include "game/ads/rewarded_video_sources.h"
#include "game/core/static_reset.h"
#include "game/data/parameter_manager.h"
#include "game/loading/connectivity/connectivity_android.h"
#include "game/mission/game_controller.h"

// Instantiates the base's members in this translation unit, where the implementation header is
// included.
template class AdManagerBase<AdManager>;

namespace {

std::string Parameter(std::string_view key) {
    return Vexmo::ProjectPluginParameters::ParameterManager::Instance().Get(std::string(key));
}

// One connectivity test for the run, handed to every reader of the parameters.
// Only Android has the connectivity plugin; elsewhere (the editor above all,
// where the mock back end serves) the engine's reachability answers.
const std::function<bool()>& ConnectivityTest() {
    // What is kept for the run is the function, not its answer: a call tests the connection anew,
    // so going offline later is noticed.
    static const std::function<bool()> test = [] {
        if (engine::Application::platform() == engine::RuntimePlatform::Android)
            return Vexmo::Connectivity::Internal::ConnectivityAndroid::IsConnected();
        return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    };
    return test;
}

}  // namespace

void AdManager::ResetForTesting() {
    ResetBaseForTesting();
    InterstitialWatched.Clear();
}

static const StaticReset kReset{"AdManager", &AdManager::ResetForTesting};

// Fills just the values that come from the project's settings. The other fields keep their
// defaults until Init sets those it needs.
AdParameters AdManager::ProjectParameters() {
    AdParameters parameters;
    parameters.entryInterstitialAdUnitId = Parameter(kEntryUnitParameter);
    parameters.ingameInterstitialAdUnitId = Parameter(kIngameUnitParameter);
    parameters.rewardedVideoAdUnitId = Parameter(kVideoUnitParameter);
    parameters.appId = Parameter(kAppIdParameter);
    parameters.ageTagConfigUrl = Parameter(kAgeTagUrlParameter);
    return parameters;
}

void AdManager::Init() {
    if (initialized) return;
    AdParameters parameters = ProjectParameters();
    // The identifiers are copied into the manager here because the parameters are moved into the
    // base below. The banner units go the other way, from the manager's members into the
    // parameters.
    entryInterstitialAdUnitId = parameters.entryInterstitialAdUnitId;
    ingameInterstitialAdUnitId = parameters.ingameInterstitialAdUnitId;
    rewardedVideoAdUnitId = parameters.rewardedVideoAdUnitId;
    appId = parameters.appId;
    parameters.phoneBannerAdUnitId = phoneBannerAdUnitId;
    parameters.tabletBannerAdUnitId = tabletBannerAdUnitId;
    parameters.logsEnabled = logsEnabled;
    parameters.debugAdsEnabled = debugAdsEnabled;
    parameters.delayInitialRequests = true;
    parameters.applicationContentRating = std::string(kApplicationContentRating);
    parameters.isConnected = ConnectivityTest();
    AdManagerBase::Init(std::move(parameters));
    AddListeners();
    // Set last, once the base has its parameters and the listeners are in place. The advert
    // moments test this flag to decide whether to call Init themselves.
    initialized = true;
}

void AdManager::IncreaseGameplayCounter() {
    IncrementCountersForTrigger(CounterGameplayTriggerName, 1);
}

void AdManager::DisableAds() {
    // A repeated call stops here, so the warning appears once.
    if (adsDisabled) return;
    adsDisabled = true;
    // The game's own log, not the library's silent one: a run without adverts must say so.
    engine::LogWarning(std::string(kLogTag) +
                       "the advert initialisation did not finish: adverts are off for this run");
}

std::string_view AdManager::BackEndName() const {
    // Tested before the back end, so a run with adverts off reports that even if a setter exists.
    if (!AdsEnabled()) return "none, adverts are off";
    const IAdSetter* setter = AdSetter();
    if (setter == nullptr) return "none yet";
    if (dynamic_cast<const MockAdSetter*>(setter) != nullptr) return "the editor's mock adverts";
    if (dynamic_cast<const AdMobAdSetter*>(setter) != nullptr) return "AdMob";
    return "a mediation module";
}

// ---- listeners ----

void AdManager::AddListeners() {
    // The flag pairs one subscription with one removal, however often either method is called.
    if (listening) return;
    listening = true;
    GameController::TryShowInterstitial.Add(*this, &AdManager::InterstitialVideo);
    for (const RewardedVideoSources::Entry& source : RewardedVideoSources::All())
        source.event->Add(*this, &AdManager::RewardedVideo);
}

void AdManager::RemoveListeners() {
    if (!listening) return;
    listening = false;
    GameController::TryShowInterstitial.Remove(*this, &AdManager::InterstitialVideo);
    for (const RewardedVideoSources::Entry& source : RewardedVideoSources::All())
        source.event->Remove(*this, &AdManager::RewardedVideo);
}

void AdManager::OnDestroyInternal() {
    // The subscribed events live outside this object and refer to it, so they must let go before
    // it is destroyed; a later raise would call into a dead manager.
    RemoveListeners();
    // Without the flag a read of Instance during shutdown would make a new manager.
    AdManagerBase::OnDestroyInternal();
}

// ---- the advert moments ----

void AdManager::RewardedVideo(std::function<void()> callback) {
    // A request that fails one of these gates returns without running the callback and leaves an
    // earlier pending one in place. Callers must not count on being called back.
    if (!IsConnected()) return;
    if (!initialized) Init();
    if (!IsRewardedVideoReady()) return;
    // A video that ends without its reward event leaves the handler subscribed. Removing it first
    // keeps a single subscription, so one reward does not run the wrapper twice.
    RewardedVideoReceivedRewardEvent.Remove(*this, &AdManager::RewardWrapper);
    RewardedVideoReceivedRewardEvent.Add(*this, &AdManager::RewardWrapper);
    // Stored before the show, so that the handler finds it even if the event is raised before the
    // show call returns.
    CallBack = std::move(callback);
    engine::Log(std::string(kLogTag) + "a rewarded video is shown");
    ShowRewardedVideo();
}

void AdManager::InterstitialVideo(std::function<void()> callback) {
    if (!IsConnected()) return;
    if (!initialized) Init();
    // Checked before subscribing, so a refused trigger does not replace the pending callback.
    if (!CanShowInGameInterstitial(ShowTriggerName)) return;
    SubscribeInterstitialWrapper();
    CallBack = std::move(callback);
    if (ShowInGameInterstitial(ShowTriggerName))
        engine::Log(std::string(kLogTag) + "the in-game interstitial is shown");
}

void AdManager::EntryVideo(std::function<void()> callback) {
    if (!IsConnected()) return;
    if (!initialized) Init();
    if (!CanShowEntryInterstitial()) return;
    SubscribeInterstitialWrapper();
    CallBack = std::move(callback);
    tryEntry = TryShowEntryInterstitial();
}

// Either of the two events can end an interstitial. The first to arrive runs Wrapper, which drops
// both subscriptions, so the callback runs once even if the other event follows.
void AdManager::SubscribeInterstitialWrapper() {
    InterstitialWatched.Remove(*this, &AdManager::Wrapper);
    InterstitialDismissedEvent.Remove(*this, &AdManager::Wrapper);
    InterstitialWatched.Add(*this, &AdManager::Wrapper);
    InterstitialDismissedEvent.Add(*this, &AdManager::Wrapper);
}

// The reward is the screen's to pay; the line says the video earned it.
void AdManager::RewardWrapper() {
    // The slot is tested before Wrapper empties it, so the line is logged only when a callback is
    // waiting.
    if (CallBack) engine::Log(std::string(kLogTag) + "the rewarded video's reward is paid");
    Wrapper();
}

void AdManager::Wrapper() {
    // Handlers go before the callback runs. If the callback requests another advert, the
    // subscriptions made for it are kept.
    InterstitialWatched.Remove(*this, &AdManager::Wrapper);
    InterstitialDismissedEvent.Remove(*this, &AdManager::Wrapper);
    RewardedVideoReceivedRewardEvent.Remove(*this, &AdManager::RewardWrapper);
    // Taken out first: the callback may ask for the next advert.
    std::function<void()> pending = std::move(CallBack);
    // A moved-from std::function is left in an unspecified state, so the slot is emptied
    // explicitly. It also happens before the call, so a new callback stored by the pending one is
    // not erased.
    CallBack = nullptr;
    if (pending) pending();
    tryEntry = false;
}
