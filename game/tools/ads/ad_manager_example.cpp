/*
 * Fills the ads library's base manager with the sample's unit ids and drives it from one guarded
 * Init. Once initialised, it listens for network changes and answers them by dropping or
 * recreating the banner. The static banner calls go through Instance() and do nothing while there
 * is no manager. A restart takes two steps: HardRestartApp schedules StartReset by name, and
 * StartReset calls the Java plugin. The button at the top changes the mediation source and then
 * asks for that restart.
 */
#include "game/tools/ads/ad_manager_example.h"

#include <utility>

#include "engine/app/prefs.h"
#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/sdk/android_java_class.h"
#include "engine/sdk/device_plugins.h"
#include "engine/ui/gui.h"
#include "game/ads/ad_helper.h"
#include "game/ads/ad_manager_base_impl.h"
#include "game/core/static_reset.h"
#include "game/loading/connectivity/connectivity_android.h"
#include "game/tools/ads/example_helper.h"
#include "game/tools/ads/instant_video_example.h"

// Explicit instantiation: the base template's members for this manager are emitted in this
// translation unit.
template class AdManagerBase<Vexmo::Ads::Example::AdManagerExample>;

namespace Vexmo::Ads::Example {

namespace {

constexpr char kGameScene[] = "GameSceneExample";

void Reset() {
    AdManagerExample::ResetForTesting();
}

const StaticReset kReset{"Ads.Example.AdManagerExample", &Reset};

}  // namespace

// requestBannerAtInit is static and AdMobTest clears it, so it has to be put back here along with
// the base's state.
void AdManagerExample::ResetForTesting() {
    ResetBaseForTesting();
    requestBannerAtInit = true;
}

void AdManagerExample::DeclareMethods(engine::MethodTable& table) const {
    AdManagerBase::DeclareMethods(table);
    // The name must match the string HardRestartApp passes to Invoke.
    table.Add("StartReset", &AdManagerExample::StartReset);
}

void AdManagerExample::Init() {
    if (initialized) return;
    settings = ExampleSettings::Load();
    mockLocale = settings->mockLocale;
    AdParameters parameters;
    parameters.appId = appId;
    parameters.entryInterstitialAdUnitId = entryInterstitialAdUnitId;
    parameters.ingameInterstitialAdUnitId = ingameInterstitialAdUnitId;
    parameters.rewardedVideoAdUnitId = rewardedVideoAdUnitId;
    parameters.phoneBannerAdUnitId = phoneBannerAdUnitId;
    parameters.tabletBannerAdUnitId = tabletBannerAdUnitId;
    parameters.logsEnabled = false;
    parameters.debugAdsEnabled = false;
    parameters.delayInitialRequests = true;
    parameters.isConnected = [] { return Vexmo::Connectivity::Internal::ConnectivityAndroid::IsConnected(); };
    AdManagerBase::Init(std::move(parameters));
    NetworkStateChangedEvent.Add(*this, &AdManagerExample::NetworkStateChanged);
    // AdMobTest clears this flag before calling Init, because it asks for the banner itself later.
    if (requestBannerAtInit) CreateStandardBanner();
    initialized = true;
    engine::GameObject& video = engine::GameObject::Create("InstantVideo");
    engine::DontDestroyOnLoad(video);
    instantVideo = video.AddComponent<InstantVideoExample>();
}

// Clearing initialized is what lets Init pass its guard and build parameters from the new ids; the
// tablet banner id stays as it was.
void AdManagerExample::ReInit(std::string_view entryId, std::string_view ingameId,
                              std::string_view rewardedId, std::string_view bannerId) {
    entryInterstitialAdUnitId = entryId;
    ingameInterstitialAdUnitId = ingameId;
    rewardedVideoAdUnitId = rewardedId;
    phoneBannerAdUnitId = bannerId;
    initialized = false;
    Init();
}

void AdManagerExample::ForceTestMode() {
    SetTestMode(!IsTestMode());
}

void AdManagerExample::SetBannerVisibility(bool visible) {
    if (visible)
        LoadBanner();
    else
        HideBanner();
}

void AdManagerExample::LoadBanner() {
    if (auto* manager = Instance()) manager->CreateStandardBanner();
}

void AdManagerExample::HideBanner() {
    if (auto* manager = Instance()) manager->DestroyBanner();
}

// Three switches must agree. A missing pref counts as 1 (enabled), while settings is null until
// Init has run, so the answer is false before then.
bool AdManagerExample::AdsEnabled() const {
    return engine::Prefs::GetInt(kAdsEnabledKey, 1) == 1 && settings && settings->adsEnabled &&
           AdManagerBase::AdsEnabled();
}

void AdManagerExample::NetworkStateChanged(bool connected) {
    if (!connected) {
        DestroyBanner();
        return;
    }
    // Coming back online in the game scene leaves the banner off; going offline removes it
    // whatever the scene.
    if (ExampleHelper::GetCurrentSceneName() != kGameScene) CreateStandardBanner();
}

void AdManagerExample::HardRestartApp() {
    Invoke("StartReset", kRestartDelay);
}

void AdManagerExample::StartReset() {
    engine::AndroidJavaClass plugin{std::string(engine::DevicePlugins::kRestartClass)};
    plugin.CallStatic(kRestartMethod);
}

void AdManagerExample::DrawImmediateGui() {
    const bool heyzap = AdHelper::MediationSrc() == AdHelper::MediationSource::heyzap;
    const engine::Rect top{static_cast<float>(engine::Screen::width()) / 2 - 100, 0, 200, 100};
    if (!engine::GUI::Button(top, heyzap ? "Heyzap test is active" : "AdMob test is active")) return;
    // The two sources alternate: the next member in declaration order, the last followed by the first.
    AdHelper::SetMediationSrc(heyzap ? AdHelper::MediationSource::adMob : AdHelper::MediationSource::heyzap);
    HardRestartApp();
}

}  // namespace Vexmo::Ads::Example
