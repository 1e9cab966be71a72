/*
 * Drives a game's adverts from start-up to show: Init applies the configuration at hand, a routine
 * waits for the downloaded one and the age gate, and then a back end is chosen and wired to the
 * event handlers. Loads go through one first-in, first-out queue worked by a single routine, and
 * the back end's failure and dismissal events feed it again through named delayed calls. Shows
 * check readiness, ask the back end and then adjust the configuration handler's counters.
 * Parameters and the mediation source are static, shared state, so they must be set before the
 * back end is chosen from them.
 */
#pragma once
// The bodies of AdManagerBase<T>; included once per concrete manager.

#include <algorithm>
#include <string>

#include "engine/app/application.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/ads/ad_config_downloader.h"
#include "game/ads/ad_config_handler.h"
#include "game/ads/ad_manager_base.h"
#include "game/ads/ad_mob_ad_setter.h"
#include "game/ads/ad_utils.h"
#include "game/ads/ads_listener.h"
#include "game/ads/age_tag_manager.h"
#include "game/ads/locale_getter.h"
#include "game/ads/logger.h"
#include "game/ads/mock_ad_setter.h"
#include "game/ads/module_manager.h"
#include "game/services/version_checker.h"

namespace ad_manager_detail {

inline std::string TrueFalse(bool value) {
    return value ? "True" : "False";
}

inline std::string Number(float value) {
    return engine::Format("{0}", value);
}

}  // namespace ad_manager_detail

// ---- creation ----

template <class T>
T* AdManagerBase<T>::Instance() {
    // The quitting flag keeps a late caller from making a new manager during shutdown, so the
    // result can be null and callers need to check it. Without the flag, an instance that is gone
    // is simply made again.
    if (!instance && !applicationIsQuitting) {
        engine::GameObject& made = engine::GameObject::Create(std::string(kObjectName));
        // The manager's routines and delayed calls run on this component, so losing the object
        // with a scene would stop the queue and the retries.
        engine::DontDestroyOnLoad(made);
        instance = made.AddComponent<T>();
    }
    return instance.Get();
}

// The events are static and would otherwise carry one test's handlers into the next. The list is
// written out by hand, so an event added to the class has to be added here too;
// NetworkStateChangedEvent has another type and is cleared on its own.
template <class T>
void AdManagerBase<T>::ResetBaseForTesting() {
    instance.Reset();
    applicationIsQuitting = false;
    for (Event* event : {&BannerReceivedEvent,
                         &BannerReceiveFailedEvent,
                         &BannerClickedEvent,
                         &BannerExpandedEvent,
                         &BannerCollapsedEvent,
                         &InterstitialReceivedEvent,
                         &InterstitialReceiveFailedEvent,
                         &InterstitialShownEvent,
                         &InterstitialClickedEvent,
                         &InterstitialDismissedEvent,
                         &InterstitialShowFailedEvent,
                         &RewardedVideoReceivedEvent,
                         &RewardedVideoReceiveFailedEvent,
                         &RewardedVideoShownEvent,
                         &RewardedVideoFailedToPlayEvent,
                         &RewardedVideoReceivedRewardEvent,
                         &RewardedVideoReceiveRewardFailedEvent,
                         &RewardedVideoDismissedEvent,
                         &RewardedVideoLeavingAppEvent,
                         &RewardedVideoClickedEvent}) {
        event->Clear();
    }
    NetworkStateChangedEvent.Clear();
}

// The strings are the names InvokeOnce and IsInvoking use for the delayed retries. A method that
// is to be called later by name needs its entry here, spelled exactly as at the call.
template <class T>
void AdManagerBase<T>::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("EnqueueInterstitialRequest", &AdManagerBase<T>::EnqueueInterstitialRequest);
    table.Add("EnqueueRewardedRequest", &AdManagerBase<T>::EnqueueRewardedRequest);
    table.Add("RequestBanner", &AdManagerBase<T>::RequestBanner);
}

// ---- initialisation ----

template <class T>
void AdManagerBase<T>::Init(AdParameters adParameters) {
    // Runs the part of the start-up that needs no waiting, on the configuration the handler
    // already holds, and leaves the rest to SetConfigWhenReady. The steps of initProgress only
    // mark how far this call has come.
    initProgress = 0;
    Logger::Log(TAG, "Vexmo AdsLib " + std::string(AdsLibVersion));
    ageTagManager = gameObject().template AddComponent<AgeTagManager>();
    AdUtils::CheckPlatform();
    // Must precede the banner choice below, which reads the unit ids from the current parameters.
    // The whole set is replaced, so flags put there earlier by SetTestMode last only if the game's
    // parameters carry them as well.
    AdParameters::current = std::move(adParameters);
    initProgress = 0.1F;
    AdUtils::SetDebugAdsSettings();
    initProgress = 0.2F;
    if (AdUtils::IsTablet()) {
        bannerAdUnitId = AdParameters::current.tabletBannerAdUnitId;
        Logger::Log(TAG, "Device is Tablet");
    } else {
        bannerAdUnitId = AdParameters::current.phoneBannerAdUnitId;
        Logger::Log(TAG, "Device is Phone");
    }
    initProgress = 0.3F;
    AdConfigHandler& handler = AdConfigHandler::Create(&transform());
    configHandler = handler;
    handler.currentLocale =
        engine::Application::isEditor() ? mockLocale : LocaleGetter::GetLocale().value_or(std::string());
    // A first pass over the configuration at hand, so that the no-ads versions and the mediation
    // source have values before the download ends. SetConfigWhenReady applies both again from the
    // downloader's configuration.
    SetConfig(*handler.Config());
    initProgress = 0.7F;
    // No back end is initialised yet, so this only refreshes the handler's sub-configuration and
    // cannot queue a load.
    RefreshSubConfig();
    initProgress = 0.8F;
    // With the game's own storage the counters can't be read yet: the delegates are only handed
    // over, and MarkCustomPrefsReady loads them and counts the session later. Otherwise both
    // happen here, so a session is counted once on either path.
    if (isUsingCustomPrefs) {
        handler.SetCustomPrefsMethods(customSaveDelegate, customLoadDelegate);
    } else {
        handler.LoadAdPrefs();
        handler.IncrementSessionCounter();
    }
    // From here the work goes on over later frames. The progress reaches 1 below although no back
    // end has been chosen, so readiness has to be asked of IsInitFinished and not read from the
    // progress.
    StartRoutine(SetConfigWhenReady());
    initProgress = 1;
}

// Packs loose arguments into an AdParameters and hands it to the other overload. The three unnamed
// arguments are ignored, and fields not set here, such as delayInitialRequests, keep the defaults
// of AdParameters.
template <class T>
void AdManagerBase<T>::Init(std::string_view appId, std::string_view entryInterstitialAdUnitId,
                            std::string_view ingameInterstitialAdUnitId,
                            std::string_view rewardedVideoAdUnitId, std::string_view phoneBannerAdUnitId,
                            std::string_view tabletBannerAdUnitId, std::string_view /*nativeAdUnitId*/,
                            bool /*shouldWaitForAd*/, bool /*disableVideo*/, bool logsEnabled,
                            bool debugAdsEnabled, std::function<bool()> isConnected) {
    AdParameters parameters;
    parameters.appId = std::string(appId);
    parameters.entryInterstitialAdUnitId = std::string(entryInterstitialAdUnitId);
    parameters.ingameInterstitialAdUnitId = std::string(ingameInterstitialAdUnitId);
    parameters.rewardedVideoAdUnitId = std::string(rewardedVideoAdUnitId);
    parameters.phoneBannerAdUnitId = std::string(phoneBannerAdUnitId);
    parameters.tabletBannerAdUnitId = std::string(tabletBannerAdUnitId);
    parameters.logsEnabled = logsEnabled;
    parameters.debugAdsEnabled = debugAdsEnabled;
    parameters.isConnected = std::move(isConnected);
    Init(std::move(parameters));
}

// Only stores the delegates. Init passes them to the handler it makes, and isUsingCustomPrefs also
// decides whether UpdateTimeouts gives the preferences a waiting time of their own.
template <class T>
void AdManagerBase<T>::SetCustomPrefsMethods(SaveDelegate saveMethod, LoadDelegate loadMethod) {
    isUsingCustomPrefs = true;
    customSaveDelegate = std::move(saveMethod);
    customLoadDelegate = std::move(loadMethod);
}

// Has an effect only when the parameters asked to wait for an address and Init has made the
// handler. An address that is refused still starts the downloader, with the address the handler
// already has, because SetConfigWhenReady waits for the download to be over.
template <class T>
void AdManagerBase<T>::SetConfigUrl(std::string_view url) {
    if (!AdParameters::current.waitForConfigUrl) return;
    AdConfigHandler* handler = configHandler.Get();
    if (handler == nullptr) return;
    // Anything else would be requested as it stands and fail, or reach a host nobody meant.
    if (AdUtils::IsWebAddress(url)) handler->SetConfigUrl(url);
    handler->StartDownloader();
}

// Puts a fresh AdParameters in place, so apart from the two flags each field returns to its
// default, the unit ids included. Init replaces the whole set again.
template <class T>
void AdManagerBase<T>::SetTestMode(bool option) {
    AdParameters fresh;
    fresh.debugAdsEnabled = option;
    fresh.logsEnabled = option;
    AdParameters::current = std::move(fresh);
    AdUtils::SetDebugAdsSettings();
}

// The filter is stored first because the sub-configuration is refreshed right after it. That
// refresh may also queue an interstitial when the back end is already running.
template <class T>
void AdManagerBase<T>::SetMaxAdContentRating(AdHelper::AdContentFiltering value) {
    AdHelper::SetAdContentFilteringVal(value);
    Logger::Log(TAG, "Max ad content rating set to " + std::string(AdHelper::Name(value)));
    RefreshSubConfig();
}

// Feeds the two values InitAdMediationSource depends on: the version codes that get no adverts and
// the source that picks the back end. It therefore has to run before the back end is chosen; a
// later call doesn't swap a running one.
template <class T>
void AdManagerBase<T>::SetConfig(const AdConfig& config) {
    AdHelper::SetAppVersionNoAds(config.appVersionNoAds);
    SetAdMediationSource(config.mediationSwitch);
}

// The comparison ignores case, so "AdMob" and "admob" both select adMob. An absent or unknown name
// changes nothing and the source chosen earlier stays in force; the log line shows the one that
// results.
template <class T>
void AdManagerBase<T>::SetAdMediationSource(const std::optional<std::string>& source) {
    const std::string text = engine::ToLower(source.value_or(std::string()));
    if (text == "admob") {
        AdHelper::SetMediationSrc(AdHelper::MediationSource::adMob);
    } else if (text == "heyzap") {
        AdHelper::SetMediationSrc(AdHelper::MediationSource::heyzap);
    }
    const bool heyzap = AdHelper::MediationSrc() == AdHelper::MediationSource::heyzap;
    Logger::Log(TAG, std::string("SetAdMediationSource, current med src: ") + (heyzap ? "heyzap" : "adMob"));
}

// The second half of the start-up, in a fixed order: downloaded configuration, age gate, content
// rating, sub-configuration, back end. Each wait spans frames in which the handler may be
// destroyed, so its pointer is fetched again after a wait and never carried across one.
template <class T>
engine::Routine AdManagerBase<T>::SetConfigWhenReady() {
    while (configHandler && !configHandler->IsConfigDownloaded()) co_await engine::NextFrame{};
    // The loop above also ends when the handler is gone, so leaving it doesn't prove that a
    // configuration arrived.
    AdConfigHandler* handler = configHandler.Get();
    AgeTagManager* ageTags = ageTagManager.Get();
    if (handler == nullptr || ageTags == nullptr) co_return;
    Logger::Log(TAG, "Config is ready");
    // Comes before the age gate and the back end so that both start from the refreshed
    // configuration.
    handler->RefreshConfig();
    ageTags->DownloadAndSetConfig([] { return IsConnected(); });
    while (!AgeTagManager::isConfigSet) co_await engine::NextFrame{};
    handler = configHandler.Get();
    if (handler == nullptr) co_return;
    // Has to come before InitAdMediationSource below, which reads the version list and the
    // mediation source this sets.
    if (const AdConfigDownloader* downloader = handler->Downloader()) SetConfig(*downloader->currentConfig);
    CheckESRB();
    ageTagReady = true;
    RefreshSubConfig();
    InitAdMediationSource();
}

// The age gate's letter replaces the rating in the parameters only when esrbToAge knows it; with
// an unknown or missing letter the rating stays as it was. It runs before the back end is
// initialised, so the parameters are settled by then.
template <class T>
void AdManagerBase<T>::CheckESRB() {
    const std::string& letter = AgeTagManager::currentConfig.ESRB;
    if (!AgeTagManager::esrbToAge(letter)) return;
    if (letter != AdParameters::current.applicationContentRating)
        AdParameters::current.applicationContentRating = letter;
}

// Besides refreshing the handler it makes up for a missing load: new settings may switch on show
// triggers when nothing was queued for them. That happens only once the in-game interstitial is
// the main one, so the entry advert's own loading isn't disturbed.
template <class T>
void AdManagerBase<T>::RefreshSubConfig() {
    AdConfigHandler* handler = configHandler.Get();
    if (handler == nullptr) return;
    handler->RefreshSubConfig();
    // adSetterInitialized is tested before adSetter is used, since the pointer is null until a
    // back end has been chosen.
    if (AdsEnabled() && HasShowTriggers() && adSetterInitialized && adSetter->IsIngameInterstitialMain() &&
        !adSetter->IsInterstitialLoaded() && IsReadyForRequests()) {
        EnqueueInterstitialRequest();
    }
    Logger::Log(TAG, "Subconfig refresh finished");
}

// Ends either with a running back end or with adverts off for this version. In the second case no
// setter is made and AdsEnabled turns false, which lets IsInitFinished succeed without any advert.
// If the version code can't be read, adverts stay on.
template <class T>
void AdManagerBase<T>::InitAdMediationSource() {
    const bool heyzap = AdHelper::MediationSrc() == AdHelper::MediationSource::heyzap;
    Logger::Log(TAG, std::string("InitAdMediationSource, med src: ") + (heyzap ? "heyzap" : "adMob"));
    AdUtils::SetLogSettings();
    if (const std::optional<int> code = VersionChecker::GetBundleVersionCode()) {
        const std::vector<int>& blacklisted = AdHelper::AppVersionNoAds();
        if (std::find(blacklisted.begin(), blacklisted.end(), *code) != blacklisted.end()) {
            Logger::Log(TAG, "bundleVersionCode is blacklisted, disabling ad system.");
            AdHelper::currentAppVersionNoAds = true;
            return;
        }
    }
    AdsListener& listener = gameObject().template AddComponent<AdsListener>();
    Logger::Log(TAG, "bundleVersionCode is not blacklisted, enabling ad system.");
    // A failed choice has already set the source to admob, so the second pass takes the AdMob
    // branch and can't fail again: the recursion is one level deep. The return keeps this pass
    // from setting the back end up a second time.
    if (!ChooseAdSetter()) {
        InitAdMediationSource();
        return;
    }
    // The hub and the handlers are in place before the back end starts, so an event raised as
    // early as its Init finds someone listening.
    listener.Init();
    ListenForEvents();
    const AdParameters& parameters = AdParameters::current;
    adSetter->Init(parameters.appId, parameters.entryInterstitialAdUnitId,
                   parameters.ingameInterstitialAdUnitId, parameters.rewardedVideoAdUnitId, bannerAdUnitId);
    // Without an entry advert there is nothing to wait for. Making the in-game interstitial the
    // main one before the first request also makes IsInitialInterstitialCachedOrTimedOut true at
    // once.
    if (!IsEntryInterstitialEnabled()) adSetter->SwitchMainInterstitialToIngame();
    adSetterInitialized = true;
    // With delayed requests the loads normally wait for StartDelayedRequests. If that call came
    // before the back end existed, it left triedDelayedRequestsWithNoSetter behind, and the loads
    // it asked for start here.
    if (!parameters.delayInitialRequests || triedDelayedRequestsWithNoSetter) RequestInitialAds();
}

// In the editor the mock is used whatever the mediation source says. A false result leaves
// adSetter unset but the source changed to admob, so the caller must choose again before it uses
// the pointer.
template <class T>
bool AdManagerBase<T>::ChooseAdSetter() {
    if (engine::Application::isEditor()) {
        Logger::Log(TAG, "Enabling mock ad setter");
        auto mock = std::make_shared<MockAdSetter>();
        mock->SetParent(gameObject());
        adSetter = std::move(mock);
        return true;
    }
    if (AdHelper::MediationSrc() == AdHelper::MediationSource::heyzap) {
        if (ModuleManager::InitModule(kHeyzapManagerClass)) {
            adSetter = ModuleManager::GetModuleIAdSetter();
            return true;
        }
        Logger::LogError(TAG,
                         "Mediation source is set to heyzap, but there's no module imported, falling back to "
                         "admob");
        SetAdMediationSource(std::string("admob"));
        return false;
    }
    adSetter = std::make_shared<AdMobAdSetter>();
    return true;
}

// Ties the hub's events to member functions through one table, so a new event needs a row here and
// an entry in UnlistenEvents. The handlers are added under this object as their owner, which is
// what UnlistenEvents removes them by.
template <class T>
void AdManagerBase<T>::ListenForEvents() {
    using Hub = AdsListener;
    struct Link {
        engine::SdkEvent<>* event;
        void (AdManagerBase<T>::*handler)();
    };
    const Link links[] = {
        {&Hub::onInterstitialReceivedEvent, &AdManagerBase<T>::InterstitialReceived},
        {&Hub::onInterstitialReceiveFailedEvent, &AdManagerBase<T>::InterstitialReceiveFailed},
        {&Hub::onInterstitialDismissedEvent, &AdManagerBase<T>::InterstitialDismissed},
        {&Hub::onInterstitialShownEvent, &AdManagerBase<T>::InterstitialShown},
        {&Hub::onInterstitialShowFailedEvent, &AdManagerBase<T>::InterstitialShowFailed},
        {&Hub::onInterstitialClickedEvent, &AdManagerBase<T>::InterstitialClicked},
        {&Hub::onRewardedVideoReceivedEvent, &AdManagerBase<T>::RewardedVideoReceived},
        {&Hub::onRewardedVideoReceiveFailedEvent, &AdManagerBase<T>::RewardedVideoReceiveFailed},
        {&Hub::onRewardedVideoShownEvent, &AdManagerBase<T>::RewardedVideoShown},
        {&Hub::onRewardedVideoShowFailedEvent, &AdManagerBase<T>::RewardedVideoShowFailed},
        {&Hub::onRewardedVideoReceivedRewardEvent, &AdManagerBase<T>::RewardedVideoReceivedReward},
        {&Hub::onRewardedVideoFailedReceiveRewardEvent, &AdManagerBase<T>::RewardedVideoReceiveRewardFailed},
        {&Hub::onRewardedVideoDismissedEvent, &AdManagerBase<T>::RewardedVideoDismissed},
        {&Hub::onRewardedVideoLeavingApplicationEvent, &AdManagerBase<T>::RewardedVideoLeavingApp},
        {&Hub::onRewardedVideoClickedEvent, &AdManagerBase<T>::RewardedVideoClicked},
        {&Hub::onBannerReceivedEvent, &AdManagerBase<T>::BannerReceived},
        {&Hub::onBannerHideEvent, &AdManagerBase<T>::BannerCollapsed},
        {&Hub::onBannerReceiveFailedEvent, &AdManagerBase<T>::BannerReceiveFailed},
        {&Hub::onBannerClickedEvent, &AdManagerBase<T>::BannerClicked},
    };
    // The hub's events are static: a handler must not outlive its manager.
    const engine::Ref<AdManagerBase<T>> self = this;
    // The lambda copies the handler pointer and the reference, not the link, because the table is
    // gone when this function returns and the events fire later.
    for (const Link& link : links) {
        link.event->Add(this, [self, handler = link.handler] {
            if (AdManagerBase<T>* manager = self.Get()) (manager->*handler)();
        });
    }
}

// Must name the same events as the table in ListenForEvents; one left out here would keep its
// entry in the static hub after the manager is gone. It is harmless when nothing was added, as
// when the manager is removed before a back end was chosen.
template <class T>
void AdManagerBase<T>::UnlistenEvents() {
    using Hub = AdsListener;
    for (engine::SdkEvent<>* event :
         {&Hub::onInterstitialReceivedEvent, &Hub::onInterstitialReceiveFailedEvent,
          &Hub::onInterstitialDismissedEvent, &Hub::onInterstitialShownEvent,
          &Hub::onInterstitialShowFailedEvent, &Hub::onInterstitialClickedEvent,
          &Hub::onRewardedVideoReceivedEvent, &Hub::onRewardedVideoReceiveFailedEvent,
          &Hub::onRewardedVideoShownEvent, &Hub::onRewardedVideoShowFailedEvent,
          &Hub::onRewardedVideoReceivedRewardEvent, &Hub::onRewardedVideoFailedReceiveRewardEvent,
          &Hub::onRewardedVideoDismissedEvent, &Hub::onRewardedVideoLeavingApplicationEvent,
          &Hub::onRewardedVideoClickedEvent, &Hub::onBannerReceivedEvent, &Hub::onBannerHideEvent,
          &Hub::onBannerReceiveFailedEvent, &Hub::onBannerClickedEvent}) {
        // One handler an event per listening pass: take off as many as were added.
        while (event->HandlerCount() > 0) {
            // Handlers of other owners keep the count above zero, so the loop also needs an end
            // when nothing was removed. With two of ours and one of another owner the count can go
            // 3, 2, 1; the next Remove leaves it at 1 and the loop breaks.
            const std::size_t before = event->HandlerCount();
            event->Remove(this);
            if (event->HandlerCount() == before) break;
        }
    }
}

// ---- initial requests and markers ----

template <class T>
void AdManagerBase<T>::RequestInitialAds() {
    // Opens IsReadyForRequests when the first loads were delayed; until then RefreshSubConfig and
    // MarkLoaderFinished hold back their own requests.
    isRequestingReady = true;
    Logger::Log(TAG, "Requesting initial ads");
    const bool entryEnabled = IsEntryInterstitialEnabled();
    // The queue keeps its order. With an entry advert the interstitial goes first, because the
    // loader waits for it; without one the rewarded video goes first and an interstitial follows
    // only if some trigger could show it. The two conditions exclude each other, so one
    // interstitial at most is queued.
    if (entryEnabled) EnqueueInterstitialRequest();
    EnqueueRewardedRequest();
    if (!entryEnabled && HasShowTriggers()) EnqueueInterstitialRequest();
}

// A call before the back end is ready isn't lost: the flag makes InitAdMediationSource start the
// loads as soon as it can. When the parameters asked for no delay, the loads have already been
// started there and this only warns.
template <class T>
void AdManagerBase<T>::StartDelayedRequests() {
    if (!adSetterInitialized) {
        Logger::Log(TAG, "Trying to start delayed requests but adSetter isnt initialized");
        triedDelayedRequestsWithNoSetter = true;
        return;
    }
    if (AdParameters::current.delayInitialRequests) {
        RequestInitialAds();
    } else {
        Logger::LogWarning(TAG, "Trying to start delayed requests, but they arent set");
    }
}

// Does nothing before Init, as there is no handler yet. The waiting times start here and not in
// Init, so a slow first scene doesn't use them up.
template <class T>
void AdManagerBase<T>::MarkSceneLoaded() {
    AdConfigHandler* handler = configHandler.Get();
    if (handler == nullptr) return;
    handler->firstSceneLoaded = true;
    if (AdConfigDownloader* downloader = handler->Downloader()) downloader->StartRemoteTimeout();
    StartRoutine(UpdateTimeouts());
}

// Counts down the waits for the first interstitial and for the custom preferences, each only while
// it is still needed, and ends when neither is. Unscaled time is used so that a paused game can't
// hold the loader.
template <class T>
engine::Routine AdManagerBase<T>::UpdateTimeouts() {
    if (const AdConfig* config = CurrentConfig()) {
        // The times are copied as numbers, so a configuration replaced later doesn't change a
        // running wait. Timed out means below zero: from 5 with frames of 0.5 seconds, ten frames
        // reach 0, which still waits, and the eleventh gives -0.5 and ends it.
        snrTimeoutLeft = static_cast<float>(config->snrTimeout);
        if (isUsingCustomPrefs) customPrefsTimeoutLeft = static_cast<float>(config->customPrefsTimeout);
    }
    for (;;) {
        bool counted = false;
        const float dt = engine::Time::unscaledDeltaTime();
        if (!IsInitialInterstitialCachedOrTimedOut()) {
            snrTimeoutLeft -= dt;
            counted = true;
        }
        if (!ArePrefsReadyOrTimedOut()) {
            customPrefsTimeoutLeft -= dt;
            counted = true;
        }
        if (!counted) co_return;
        co_await engine::NextFrame{};
    }
}

// Turns from the entry advert to the in-game one when loading is over. The request is skipped when
// a delayed one is pending, since that will queue the load itself.
template <class T>
void AdManagerBase<T>::MarkLoaderFinished() {
    if (!adSetterInitialized) return;
    adSetter->SwitchMainInterstitialToIngame();
    if (IsReadyForRequests() && !adSetter->IsInterstitialLoaded() &&
        !IsInvoking("EnqueueInterstitialRequest"))
        EnqueueInterstitialRequest();
}

// The other half of the custom storage path in Init. prefsReady is set in both cases, but loading
// and counting the session happen only with custom storage, because Init has already done them
// otherwise.
template <class T>
void AdManagerBase<T>::MarkCustomPrefsReady() {
    AdConfigHandler* handler = configHandler.Get();
    if (handler == nullptr) return;
    handler->prefsReady = true;
    if (handler->IsUsingCustomPrefs()) {
        handler->LoadAdPrefs();
        handler->IncrementSessionCounter();
    }
}

// ---- readiness ----

template <class T>
bool AdManagerBase<T>::IsReadyForRequests() const {
    // An initialised back end is enough when requests aren't delayed; with a delay,
    // RequestInitialAds must have run as well.
    return adSetterInitialized && (!AdParameters::current.delayInitialRequests || isRequestingReady);
}

template <class T>
bool AdManagerBase<T>::IsConfigReadyOrTimedOut() const {
    // No time is compared here: the handler's answer alone decides, and before Init it is false.
    const AdConfigHandler* handler = configHandler.Get();
    return handler != nullptr && handler->IsConfigDownloaded();
}

template <class T>
bool AdManagerBase<T>::IsInitialInterstitialCachedOrTimedOut() const {
    // The start value 0 isn't below zero, so before MarkSceneLoaded this never counts as timed
    // out.
    if (snrTimeoutLeft < 0) return true;
    if (IsInterstitialReady()) return true;
    // The entry setting is trusted only after the download is over, because the downloaded
    // configuration may still change it.
    if (IsConfigReadyOrTimedOut() && !IsEntryInterstitialEnabled()) return true;
    // The in-game interstitial being the main one means the entry attempt is over. A failed first
    // load switches it in InterstitialReceiveFailed, so the loader goes on at once and doesn't sit
    // out the whole time.
    return adSetterInitialized && adSetter->IsIngameInterstitialMain();
}

// Without custom preferences the time stays at 0 and is never given a length, so unless prefsReady
// is set, the first counted frame takes it below zero and ends the wait.
template <class T>
bool AdManagerBase<T>::ArePrefsReadyOrTimedOut() const {
    const AdConfigHandler* handler = configHandler.Get();
    return customPrefsTimeoutLeft < 0 || (handler != nullptr && handler->prefsReady);
}

template <class T>
bool AdManagerBase<T>::IsInitFinished() const {
    const AdConfigHandler* handler = configHandler.Get();
    if (handler == nullptr || !handler->IsConfigReady()) return false;
    // With adverts off a ready configuration is enough, since no back end may ever come. The call
    // is virtual, so a subclass that switches adverts off while the loader waits releases it here
    // too.
    if (!AdsEnabled()) return true;
    return IsInitialInterstitialCachedOrTimedOut() && ArePrefsReadyOrTimedOut() && IsConfigReadyOrTimedOut();
}

// ---- queries ----

template <class T>
const AdConfig* AdManagerBase<T>::CurrentConfig() const {
    const AdConfigHandler* handler = configHandler.Get();
    return handler != nullptr ? handler->Config().get() : nullptr;
}

template <class T>
bool AdManagerBase<T>::IsEntryInterstitialEnabled() const {
    const AdConfigHandler* handler = configHandler.Get();
    return handler != nullptr && handler->IsEntryInterstitialEnabled();
}

template <class T>
bool AdManagerBase<T>::HasShowTriggers() const {
    const AdConfigHandler* handler = configHandler.Get();
    return handler != nullptr && handler->AreAnyIngameInterstitialsActive();
}

template <class T>
bool AdManagerBase<T>::IsInterstitialReady() const {
    // A loaded advert counts as ready only while there is a connection, so the answer can turn
    // from true to false without anything being shown.
    return IsConfigReadyOrTimedOut() && adSetterInitialized && IsConnected() &&
           adSetter->IsInterstitialLoaded();
}

template <class T>
bool AdManagerBase<T>::IsRewardedVideoReady() const {
    return IsConfigReadyOrTimedOut() && adSetterInitialized && IsConnected() &&
           adSetter->IsRewardedVideoLoaded();
}

template <class T>
bool AdManagerBase<T>::CanShowEntryInterstitial() const {
    return AdsEnabled() && IsEntryInterstitialEnabled() && IsConnected() && IsInterstitialReady();
}

// Asks whether the trigger's rules allow an advert now, loaded or not; CanShowInGameInterstitial
// adds the loaded check. When this is true and the other false, a load is worth waiting for.
template <class T>
bool AdManagerBase<T>::CanFetchToShowInGameInterstitial(std::string_view trigger) const {
    const AdConfigHandler* handler = configHandler.Get();
    return AdsEnabled() && adSetterInitialized && handler != nullptr &&
           handler->CanShowIngameInterstitial(trigger) && IsConnected();
}

template <class T>
bool AdManagerBase<T>::CanShowInGameInterstitial(std::string_view trigger) const {
    return CanFetchToShowInGameInterstitial(trigger) && IsInterstitialReady();
}

template <class T>
int AdManagerBase<T>::GetSnrIngameTimeout() const {
    const AdConfig* config = CurrentConfig();
    return config != nullptr ? config->snrIngameTimeout : 0;
}

template <class T>
int AdManagerBase<T>::GetSnrRewardedTimeout() const {
    const AdConfig* config = CurrentConfig();
    return config != nullptr ? config->snrRewardedTimeout : 0;
}

template <class T>
int AdManagerBase<T>::GetCounterValue(std::string_view name) const {
    const AdConfigHandler* handler = configHandler.Get();
    return handler != nullptr ? handler->GetCounterValue(name) : 0;
}

// Counts made before Init are dropped, as no handler exists to keep them.
template <class T>
void AdManagerBase<T>::IncrementCountersForTrigger(std::string_view triggerName, int amount) {
    if (AdConfigHandler* handler = configHandler.Get())
        handler->IncrementCountersForTrigger(triggerName, amount);
}

template <class T>
std::string_view AdManagerBase<T>::Name(RequestType type) noexcept {
    switch (type) {
        case RequestType::Interstitial:
            return "Interstitial";
        case RequestType::Rewarded:
            return "Rewarded";
    }
    // Reached only by a value cast from outside the enumeration. The switch has no default, so
    // that a compiler can warn about a type added without a name.
    return "Unknown";
}

// An existing handler is kept, so a test can prepare it first. ListenForEvents isn't called: the
// hub's events don't reach this manager, and a test calls the handlers itself. A null setter
// leaves the manager without a back end.
template <class T>
void AdManagerBase<T>::UseAdSetterForTesting(std::shared_ptr<IAdSetter> setter) {
    if (!configHandler) {
        AdConfigHandler& handler = AdConfigHandler::Create(&transform());
        handler.currentLocale = mockLocale;
        configHandler = handler;
    }
    configHandler->RefreshSubConfig();
    adSetter = std::move(setter);
    adSetterInitialized = adSetter != nullptr;
}

// ---- the queue ----

template <class T>
void AdManagerBase<T>::EnqueueAdRequest(RequestType reqType) {
    // The type being loaded stays at the head until its turn is over, so a repeat is refused
    // during the load as well. With two request types the queue never holds more than two entries.
    if (std::find(adRequestQueue.begin(), adRequestQueue.end(), reqType) != adRequestQueue.end()) {
        Logger::LogWarning(TAG, "Ad request queue already contains: " + std::string(Name(reqType)));
        return;
    }
    Logger::Log(TAG, "Ad request added to queue: " + std::string(Name(reqType)));
    adRequestQueue.push_back(reqType);
    // A running routine picks up the new entry by itself; a second one would load two adverts at
    // once and erase each other's entries.
    if (!requestingAds) StartRoutine(ProcessAdRequestQueue());
}

// Works the queue one load at a time until it is empty. With both types queued and neither
// answering, the interstitial is dropped after about 3 seconds, the rewarded video is asked for at
// about 4, and the routine ends at about 8.
template <class T>
engine::Routine AdManagerBase<T>::ProcessAdRequestQueue() {
    requestingAds = true;
    co_await engine::NextFrame{};
    while (!adRequestQueue.empty()) {
        const RequestType head = adRequestQueue.front();
        float timeout = secondsForRequestTimeout;
        if (adSetter) {
            Logger::Log(TAG, "Requesting ad: " + std::string(Name(head)));
            const bool interstitial = head == RequestType::Interstitial;
            if (interstitial) {
                adSetter->FetchInterstitial();
            } else {
                adSetter->FetchRewardedVideo();
            }
            // Real time: a slowed or paused game must not stretch the wait.
            while (timeout > 0 && adSetter &&
                   !(interstitial ? adSetter->IsInterstitialLoaded() : adSetter->IsRewardedVideoLoaded())) {
                // Running out of time only ends the wait and doesn't cancel the fetch: an advert
                // that arrives later still counts as loaded. A reported failure doesn't shorten
                // the wait either; its retry comes from the failure handler.
                timeout -= engine::Time::unscaledDeltaTime();
                co_await engine::NextFrame{};
            }
            Logger::Log(TAG, "Finished ad request: " + std::string(Name(head)) +
                                 ", timeout left: " + ad_manager_detail::Number(timeout));
        }
        // Erasing only now is what keeps repeats out during the load. The retry delay after a
        // failure, 10 seconds, has to stay longer than the 3 seconds of this wait, or the retry
        // would find its own type still queued and be refused.
        adRequestQueue.erase(adRequestQueue.begin());
        co_await engine::WaitRealSeconds(secondsBetweenQueuedRequests);
    }
    requestingAds = false;
}

// Asks the back end directly, past the queue, so neither its check for repeats nor its spacing
// applies. RequestRewardedVideo does the same for videos.
template <class T>
void AdManagerBase<T>::RequestInterstitialVideo() {
    if (!adSetterInitialized) return;
    Logger::Log(
        TAG, "Requesting interstitial video, adUnitId: " + AdParameters::current.ingameInterstitialAdUnitId);
    adSetter->FetchInterstitial();
}

template <class T>
void AdManagerBase<T>::RequestRewardedVideo() {
    if (!adSetterInitialized) return;
    Logger::Log(TAG, "Requesting rewarded video, adUnitId: " + AdParameters::current.rewardedVideoAdUnitId);
    adSetter->FetchRewardedVideo();
}

template <class T>
void AdManagerBase<T>::InvokeOnce(std::string_view methodName, float delaySeconds) {
    // The call already pending wins, with its own delay: if a retry is due in 10 seconds, a later
    // request for 2 seconds is dropped and doesn't bring it forward. The name must be one
    // DeclareMethods registers.
    if (!IsInvoking(methodName)) Invoke(methodName, delaySeconds);
}

// ---- shows ----

template <class T>
bool AdManagerBase<T>::ShowInterstitial() {
    // The connection is checked at the moment of the show even though the callers have asked
    // before, and the result tells them whether they may touch the counters.
    if (!IsConnected()) {
        Logger::Log(TAG, "Show interstitial failed. No connection.");
        return false;
    }
    // A show of nothing would count as shown and reset the player's counters.
    if (!adSetterInitialized || !adSetter->IsInterstitialLoaded()) {
        Logger::Log(TAG, "Show interstitial failed. Nothing loaded.");
        return false;
    }
    Logger::Log(TAG, "Showing interstitial");
    // True means the show was asked for, not that it succeeded; that comes later through
    // InterstitialShown or InterstitialShowFailed.
    adSetter->ShowInterstitial();
    return true;
}

// The counters are reset only after the back end has been asked, so a refused attempt costs the
// player's progress towards the next advert nothing.
template <class T>
bool AdManagerBase<T>::TryShowEntryInterstitial() {
    if (!CanShowEntryInterstitial()) return false;
    if (!ShowInterstitial()) return false;
    if (AdConfigHandler* handler = configHandler.Get()) handler->ResetCountersOnEntryShow();
    return true;
}

// The trigger's rules are checked first, and the counters they rest on are reset after the show is
// asked for. Doing it the other way round would make the rules judge the counters just cleared.
template <class T>
bool AdManagerBase<T>::ShowInGameInterstitial(std::string_view trigger) {
    if (!CanShowInGameInterstitial(trigger)) return false;
    if (!ShowInterstitial()) return false;
    if (AdConfigHandler* handler = configHandler.Get()) {
        handler->ResetCountersOnIngameShow();
        handler->firstGameInterstitialShown = true;
    }
    return true;
}

// Leaves out the trigger's rules and the counters, so this show neither needs a trigger nor delays
// the next one. It still waits for the configuration download, through IsInterstitialReady.
template <class T>
bool AdManagerBase<T>::ShowInGameInterstitialNoConfig() {
    if (!AdsEnabled() || !adSetterInitialized || !IsConnected() || !IsInterstitialReady()) return false;
    return ShowInterstitial();
}

// Doesn't ask whether a video is loaded, so check IsRewardedVideoReady first. The counters go down
// when the show is asked for, whether or not a reward follows.
template <class T>
void AdManagerBase<T>::ShowRewardedVideo() {
    if (!IsConnected()) {
        Logger::Log(TAG, "Show rewarded video failed. No connection.");
        return;
    }
    if (!adSetterInitialized) return;
    Logger::Log(TAG, "Showing rewarded video, adUnitId: " + AdParameters::current.rewardedVideoAdUnitId);
    adSetter->ShowRewardedVideo();
    if (AdConfigHandler* handler = configHandler.Get()) handler->DecrementCountersOnVideoShow();
}

// ---- banner ----

template <class T>
void AdManagerBase<T>::CreateStandardBanner() {
    // Safe to call early: the routine holds the request until the configuration and the back end
    // are there.
    Logger::Log(TAG, "Createting standard banner at bottom center with ad unit id: " + bannerAdUnitId);
    StartRoutine(WaitForBannerAndRequest());
}

template <class T>
engine::Routine AdManagerBase<T>::WaitForBannerAndRequest() {
    while (!IsConfigReadyOrTimedOut() || !adSetterInitialized) co_await engine::NextFrame{};
    RequestBanner();
}

template <class T>
void AdManagerBase<T>::RequestBanner() {
    // Checked here again because the delayed retry calls this method by name, without passing
    // through the wait above.
    if (!AdsEnabled() || !adSetterInitialized) {
        Logger::LogWarning(TAG, "Ads disabled, ignoring banner load");
        return;
    }
    Logger::Log(TAG, "Loading banner");
    adSetter->LoadBanner();
}

template <class T>
void AdManagerBase<T>::DestroyBanner() {
    Logger::Log(TAG, "Destroying banner");
    // Tests the pointer and not adSetterInitialized, as a banner may be dropped at any time, even
    // before a back end exists.
    if (adSetter) adSetter->DestroyBanner();
}

// ---- the back end's events ----

namespace ad_manager_detail {
// Skips an event that tests false, so a game that doesn't listen to it needs no empty handler.
inline void Raise(const EventExtensions::EventDelegate<>& event) {
    if (event) event.Fire();
}
}  // namespace ad_manager_detail

template <class T>
void AdManagerBase<T>::BannerReceived() {
    Logger::Log(TAG, "Banner received, adUnitId: " + bannerAdUnitId);
    ad_manager_detail::Raise(BannerReceivedEvent);
}

// Asks for the banner again after 10 seconds, past the queue, which holds only interstitials and
// rewarded videos.
template <class T>
void AdManagerBase<T>::BannerReceiveFailed() {
    Logger::Log(TAG, "Banner receive failed, adUnitId: " + bannerAdUnitId);
    InvokeOnce("RequestBanner", secondsToRequestBannerOnFail);
    ad_manager_detail::Raise(BannerReceiveFailedEvent);
}

template <class T>
void AdManagerBase<T>::BannerClicked() {
    Logger::Log(TAG, "Banner clicked");
    ad_manager_detail::Raise(BannerClickedEvent);
}

template <class T>
void AdManagerBase<T>::BannerCollapsed() {
    Logger::Log(TAG, "Banner collapsed");
    ad_manager_detail::Raise(BannerCollapsedEvent);
}

// Schedules nothing: the queue's routine sees the loaded advert by asking the back end, so this
// only passes the news on.
template <class T>
void AdManagerBase<T>::InterstitialReceived() {
    Logger::Log(TAG, "Interstitial Ad received");
    ad_manager_detail::Raise(InterstitialReceivedEvent);
}

// A failed first load gives up the entry advert: the switch to the in-game one ends the loader's
// wait, and the retry 10 seconds later is made with the in-game interstitial as the main one. The
// game's handlers run last and find both already done.
template <class T>
void AdManagerBase<T>::InterstitialReceiveFailed() {
    Logger::LogWarning(TAG, "Interstitial Ad receive failed");
    InvokeOnce("EnqueueInterstitialRequest", secondsToRequestInterstitialOnFail);
    if (adSetter) adSetter->SwitchMainInterstitialToIngame();
    ad_manager_detail::Raise(InterstitialReceiveFailedEvent);
}

template <class T>
void AdManagerBase<T>::InterstitialShown() {
    Logger::Log(TAG, "Interstitial shown");
    ad_manager_detail::Raise(InterstitialShownEvent);
}

// Uses the longer delay of a failed load, so a back end that can't show isn't asked again at once.
// Which interstitial is the main one doesn't change here.
template <class T>
void AdManagerBase<T>::InterstitialShowFailed() {
    Logger::Log(TAG, "Interstitial show failed");
    InvokeOnce("EnqueueInterstitialRequest", secondsToRequestInterstitialOnFail);
    ad_manager_detail::Raise(InterstitialShowFailedEvent);
}

// One show uses up the advert, so the next load is scheduled 2 seconds later. The switch comes
// first: after the entry advert, the ones that follow are in-game ones.
template <class T>
void AdManagerBase<T>::InterstitialDismissed() {
    Logger::Log(TAG, "Interstitial Ad closed");
    if (adSetter) adSetter->SwitchMainInterstitialToIngame();
    InvokeOnce("EnqueueInterstitialRequest", secondsToRequestInterstitialOnSuccess);
    ad_manager_detail::Raise(InterstitialDismissedEvent);
}

template <class T>
void AdManagerBase<T>::InterstitialClicked() {
    Logger::Log(TAG, "Interstitial clicked");
    ad_manager_detail::Raise(InterstitialClickedEvent);
}

template <class T>
void AdManagerBase<T>::RewardedVideoReceived() {
    Logger::Log(TAG, "Rewarded video received, adUnitId: " + AdParameters::current.rewardedVideoAdUnitId);
    ad_manager_detail::Raise(RewardedVideoReceivedEvent);
}

// Retries through the queue after 10 seconds. A failed video, unlike a failed interstitial, has no
// bearing on the loader's wait.
template <class T>
void AdManagerBase<T>::RewardedVideoReceiveFailed() {
    Logger::Log(TAG,
                "Rewarded video receive failed, adUnitId: " + AdParameters::current.rewardedVideoAdUnitId);
    InvokeOnce("EnqueueRewardedRequest", secondsToRequestVideoAdOnFail);
    ad_manager_detail::Raise(RewardedVideoReceiveFailedEvent);
}

// The next video is loaded from here and not from the reward, because a video can also be closed
// without one. Dismissal alone therefore doesn't mean that the player earned anything.
template <class T>
void AdManagerBase<T>::RewardedVideoDismissed() {
    Logger::Log(TAG, "Rewarded video closed, adUnitId: " + AdParameters::current.rewardedVideoAdUnitId);
    InvokeOnce("EnqueueRewardedRequest", secondsToRequestVideoAdOnSuccess);
    ad_manager_detail::Raise(RewardedVideoDismissedEvent);
}

template <class T>
void AdManagerBase<T>::RewardedVideoShown() {
    Logger::Log(TAG, "Rewarded video finished with success, adUnitId: " +
                         AdParameters::current.rewardedVideoAdUnitId);
    ad_manager_detail::Raise(RewardedVideoShownEvent);
}

// Raises RewardedVideoFailedToPlayEvent, whose name differs from the handler's. The video is asked
// for again as after a failed load.
template <class T>
void AdManagerBase<T>::RewardedVideoShowFailed() {
    Logger::Log(TAG, "Video Interstitial show failed, adUnitId: ");
    InvokeOnce("EnqueueRewardedRequest", secondsToRequestVideoAdOnFail);
    ad_manager_detail::Raise(RewardedVideoFailedToPlayEvent);
}

// Only this event reports an earned reward. It queues no load; that is left to the dismissal.
template <class T>
void AdManagerBase<T>::RewardedVideoReceivedReward() {
    Logger::Log(TAG, "Rewarded video received reward");
    ad_manager_detail::Raise(RewardedVideoReceivedRewardEvent);
}

template <class T>
void AdManagerBase<T>::RewardedVideoReceiveRewardFailed() {
    Logger::Log(TAG, "Rewarded video receive reward failed");
    ad_manager_detail::Raise(RewardedVideoReceiveRewardFailedEvent);
}

template <class T>
void AdManagerBase<T>::RewardedVideoLeavingApp() {
    Logger::Log(TAG, "Rewarded video leaving app, adUnitId: ");
    ad_manager_detail::Raise(RewardedVideoLeavingAppEvent);
}

template <class T>
void AdManagerBase<T>::RewardedVideoClicked() {
    Logger::Log(TAG, "Rewarded video clicked ");
    ad_manager_detail::Raise(RewardedVideoClickedEvent);
}

// ---- the debug text ----

template <class T>
std::string AdManagerBase<T>::GetDebugString() const {
    using ad_manager_detail::Number;
    using ad_manager_detail::TrueFalse;
    // Can be called at any stage: the handler, the downloader, the configuration and the back end
    // are each checked, and a part that isn't there yet is left out or replaced by a dash, a zero
    // or an empty text.
    const AdConfigHandler* handler = configHandler.Get();
    const AdConfigDownloader* downloader = handler != nullptr ? handler->Downloader() : nullptr;
    const bool configValid = downloader != nullptr && downloader->IsConfigValid();
    std::string text = "\nConfig valid: " + TrueFalse(configValid);
    text += "\n-------------\nDownloader info:";
    text += downloader != nullptr ? downloader->GetDebugString(false) : std::string("-");
    text += "\nDevice locale: " + (handler != nullptr ? handler->currentLocale : std::string()) +
            "\n-------------\n";
    // The configuration's values are printed only when the downloader calls it valid, so a
    // fallback isn't mistaken for a downloaded one.
    if (const AdConfig* config = CurrentConfig(); config != nullptr && configValid) {
        text += "Config ad source: " + config->mediationSwitch.value_or(std::string());
        text += "\nConfig appVersionNoAds: ";
        for (int code : config->appVersionNoAds) text += std::to_string(code) + ", ";
        text += "\nAd Content Filtering: " + config->maxAdContentRating.value_or(std::string());
        text += "\n-------------\n";
    }
    text += "Timeouts: R" + Number(downloader != nullptr ? downloader->RemoteTimeoutLeft() : 0.0F);
    text += " | S" + Number(snrTimeoutLeft) + " | P" + Number(customPrefsTimeoutLeft);
    text += "\nVersion blacklisted: " + TrueFalse(AdHelper::currentAppVersionNoAds);
    text += "\nAds enabled: " + TrueFalse(AdsEnabled());
    text += "\nUses mock ads: " + TrueFalse(dynamic_cast<const MockAdSetter*>(adSetter.get()) != nullptr);
    text += "\nRequesting ready: " + TrueFalse(isRequestingReady) +
            " | Delayed: " + TrueFalse(AdParameters::current.delayInitialRequests) + "\n-------------\n";
    if (handler != nullptr) text += handler->GetDebugString();
    text += "\n-------------\n";
    if (adSetterInitialized) text += adSetter->GetDebugString();
    text += "\n-------------\nRequest queue:";
    // The early return also protects the lines below, which read the first entry without a check.
    if (adRequestQueue.empty()) return text + "-";
    auto entry = adRequestQueue.begin();
    // While the routine runs, the head is printed as the one in work. An interstitial in work with
    // a rewarded video behind it gives "Working (Interstitial) | Queued: Rewarded, ". In the pause
    // between two loads the head is the next one, not yet asked for.
    if (requestingAds) {
        text += "Working (" + std::string(Name(*entry)) + ") | ";
        ++entry;
    }
    text += "Queued: ";
    for (; entry != adRequestQueue.end(); ++entry) text += std::string(Name(*entry)) + ", ";
    return text;
}
