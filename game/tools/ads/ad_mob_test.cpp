/*
 * Draws the advert test grid and keeps the tester's choice of network across restarts. At start
 * the three stored choices are restored through the same Switch methods the buttons use, with
 * first set so that nothing restarts. A later press stores the id and index and schedules a
 * restart through the example manager. Each call to that manager checks Instance() first or goes
 * through a static that does. AdSetterDebug applies the same store-then-restart pattern to a pair
 * of test objects, and HeyzapTest only reports whether its module was found.
 */
#include "game/tools/ads/ad_mob_test.h"

#include "engine/app/prefs.h"
#include "engine/app/screen.h"
#include "engine/ui/gui.h"
#include "game/ads/module_manager.h"
#include "game/core/static_reset.h"
#include "game/tools/ads/ad_manager_example.h"
#include "game/tools/ads/debug_printer.h"
#include "game/tools/ads/example_helper.h"
#include "game/tools/ads/gui_grid.h"
#include "game/tools/ads/instant_video_example.h"

namespace Vexmo::Ads::Example {

namespace {

const StaticReset kReset{"Ads.Example.AdSetterDebug", &AdSetterDebug::ResetForTesting};

constexpr char kEnterTrigger[] = "game_enter";

// White everywhere but the chosen index, which is blue.
template <size_t N>
void Highlight(std::array<engine::Color, N>& colors, int index) {
    // With three colours and index 1 the result is white, blue, white; an index outside the array
    // leaves them all white.
    for (size_t i = 0; i < N; ++i)
        colors[i] = static_cast<int>(i) == index ? engine::Color::blue() : engine::Color::white();
}

// A switch button tinted with its highlight, the other buttons white.
bool Tinted(int column, int row, const std::string& label, engine::Color tint) {
    // backgroundColor is global GUI state, so it is set back to white before returning; otherwise
    // the tint would spill onto whatever is drawn next.
    engine::GUI::backgroundColor = tint;
    const bool pressed = GUIGrid::Button(column, row, label);
    engine::GUI::backgroundColor = engine::Color::white();
    return pressed;
}

std::string SwitchLabel(const char* network) {
    return std::string("Switch to\n") + network;
}

}  // namespace

void AdMobTest::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("RestartApp", &AdMobTest::RestartApp);
}

void AdMobTest::OnFirstFrame() {
    AdManagerExample* manager = AdManagerExample::Instance();
    if (manager && !manager->initialized) {
        // Keeps Init from creating a banner; the LoadBanner call at the end of this method asks
        // for it once the stored choices are back.
        AdManagerExample::requestBannerAtInit = false;
        manager->Init();
    }
    // Passing first as true only restores: an empty stored id leaves the built-in unit in place,
    // and no restart is scheduled. With false here, each launch would schedule another restart.
    SwitchInterstitialAdUnit(engine::Prefs::GetString(kInterstitialIdKey),
                             engine::Prefs::GetInt(kInterstitialIndexKey), true);
    SwitchRewardedVideoAdUnit(engine::Prefs::GetString(kRewardedIdKey),
                              engine::Prefs::GetInt(kRewardedIndexKey), true);
    SwitchBannerAdUnit(engine::Prefs::GetString(kBannerIdKey), engine::Prefs::GetInt(kBannerIndexKey), true);
    if (DebugPrinter::instance) DebugPrinter::instance->SetEnabled(false);
    if (manager && manager->instantVideo) manager->instantVideo->SetCanShow(false);
    AdManagerExample::LoadBanner();
}

// One choice covers both the entry and the in-game unit. The id is stored even when empty, so the
// id and the highlighted index stay a pair in the prefs.
void AdMobTest::SwitchInterstitialAdUnit(const std::string& adUnitId, int index, bool first) {
    if (!adUnitId.empty()) {
        entryInterstitialAdUnitId = adUnitId;
        ingameInterstitialAdUnitId = adUnitId;
    }
    Highlight(interstitialColors, index);
    engine::Prefs::SetString(kInterstitialIdKey, adUnitId);
    engine::Prefs::SetInt(kInterstitialIndexKey, index);
    (void)engine::Prefs::Save();
    if (!first) ScheduleRestart();
}

void AdMobTest::SwitchRewardedVideoAdUnit(const std::string& adUnitId, int index, bool first) {
    if (!adUnitId.empty()) rewardedVideoAdUnitId = adUnitId;
    Highlight(rewardedColors, index);
    engine::Prefs::SetString(kRewardedIdKey, adUnitId);
    engine::Prefs::SetInt(kRewardedIndexKey, index);
    (void)engine::Prefs::Save();
    if (!first) ScheduleRestart();
}

void AdMobTest::SwitchBannerAdUnit(const std::string& adUnitId, int index, bool first) {
    if (!adUnitId.empty()) bannerAdUnitId = adUnitId;
    Highlight(bannerColors, index);
    engine::Prefs::SetString(kBannerIdKey, adUnitId);
    engine::Prefs::SetInt(kBannerIndexKey, index);
    (void)engine::Prefs::Save();
    if (!first) ScheduleRestart();
}

// The delay has two stages: RestartApp runs 2 seconds after the choice and HardRestartApp waits 1
// more, so the plugin is called after about 3.
void AdMobTest::ScheduleRestart() {
    Invoke("RestartApp", kRestartDelay);
}

void AdMobTest::RestartApp() {
    if (AdManagerExample* manager = AdManagerExample::Instance()) manager->HardRestartApp();
}

bool AdMobTest::IsInterstitialLoaded() {
    const AdManagerExample* manager = AdManagerExample::Instance();
    return manager && manager->IsInterstitialReady();
}

bool AdMobTest::IsRewardedVideoLoaded() {
    const AdManagerExample* manager = AdManagerExample::Instance();
    return manager && manager->IsRewardedVideoReady();
}

bool AdMobTest::TryShowEntryInterstitialAd() {
    AdManagerExample* manager = AdManagerExample::Instance();
    return manager && manager->TryShowEntryInterstitial();
}

bool AdMobTest::TryShowInGameInterstitialAd() {
    AdManagerExample* manager = AdManagerExample::Instance();
    return manager && manager->ShowInGameInterstitial(kEnterTrigger);
}

void AdMobTest::LoadBanner() {
    AdManagerExample::LoadBanner();
}

void AdMobTest::DrawImmediateGui() {
    if (GUIGrid::Button(0, 1, AdManagerExample::IsTestMode() ? "Test mode is On" : "Test mode is Off"))
        AdManagerExample::ForceTestMode();
    if (GUIGrid::Button(1, 1, "Go back\nto main menu")) {
        // The banner goes before the scene load is requested, and a new one is asked for straight
        // after.
        AdManagerExample::HideBanner();
        ExampleHelper::LoadLevel("MenuSceneExample");
        AdManagerExample::LoadBanner();
    }
    DrawRow2();
    DrawRow3();
    DrawRow4();
    if (GUIGrid::Button(0, 5, "Request\nnative\nad")) RequestNativeAd();
}

void AdMobTest::DrawRow2() {
    // enabled is global GUI state too: the fetch button is drawn disabled and its result dropped,
    // then input is switched on again for the rest of the row.
    engine::GUI::enabled = false;
    (void)GUIGrid::Button(0, 2, "Fetch\ninterstitial");
    engine::GUI::enabled = true;
    // The colour only reports readiness here: a press on red still tries the entry interstitial,
    // and the in-game one is tried only when that fails.
    if (Tinted(1, 2, "Show\ninterstitial",
               IsInterstitialLoaded() ? engine::Color::green() : engine::Color::red()) &&
        !TryShowEntryInterstitialAd())
        (void)TryShowInGameInterstitialAd();
    for (int i = 0; i < kNetworks; ++i)
        if (Tinted(2 + i, 2, SwitchLabel(kNetworkNames[static_cast<size_t>(i)]),
                   interstitialColors[static_cast<size_t>(i)]))
            SwitchInterstitialAdUnit(interstitialIds[static_cast<size_t>(i)], i, false);
}

void AdMobTest::DrawRow3() {
    engine::GUI::enabled = false;
    (void)GUIGrid::Button(0, 3, "Fetch\nrewarded\nvideo");
    engine::GUI::enabled = true;
    // Read once so the tint and the press check agree; unlike in row 2, a press while not ready
    // does nothing.
    const bool ready = IsRewardedVideoLoaded();
    if (Tinted(1, 3, "Show\nrewarded\nvideo", ready ? engine::Color::green() : engine::Color::red()) &&
        ready) {
        if (AdManagerExample* manager = AdManagerExample::Instance()) manager->ShowRewardedVideo();
    }
    for (int i = 0; i < kNetworks; ++i) {
        // Networks start at column 2, so index 3 (FAN) lands in column 5 and is the one drawn
        // disabled.
        engine::GUI::enabled = i != kFanRewardedIndex;
        if (Tinted(2 + i, 3, SwitchLabel(kNetworkNames[static_cast<size_t>(i)]),
                   rewardedColors[static_cast<size_t>(i)]))
            SwitchRewardedVideoAdUnit(rewardedIds[static_cast<size_t>(i)], i, false);
    }
    engine::GUI::enabled = true;
}

void AdMobTest::DrawRow4() {
    if (GUIGrid::Button(0, 4, "Load\nbanner")) LoadBanner();
    if (GUIGrid::Button(1, 4, "Hide\nbanner")) AdManagerExample::HideBanner();
    for (int i = 0; i < kBannerNetworks; ++i)
        if (Tinted(2 + i, 4, SwitchLabel(kBannerNetworkNames[static_cast<size_t>(i)]),
                   bannerColors[static_cast<size_t>(i)]))
            SwitchBannerAdUnit(bannerIds[static_cast<size_t>(i)], i, false);
}

// ---- the test object switch ----

void AdSetterDebug::OnConstruct() {
    instance = *this;
    // A missing key reads as 1, so the first run starts on AdMob.
    const bool adMob = engine::Prefs::GetInt(kStateKey, 1) == 1;
    if (adMobTestObject) adMobTestObject->SetActive(adMob);
    // Derived from the AdMob object's actual state, not the stored one: with no AdMob object set,
    // the Heyzap one is switched on whatever was stored.
    if (heyzapTestObject) heyzapTestObject->SetActive(!(adMobTestObject && adMobTestObject->activeSelf()));
}

void AdSetterDebug::DrawImmediateGui() {
    // In front of the manager's own source switch, which sits at the same place.
    engine::GUI::depth = -1;
    const bool heyzap = heyzapTestObject && heyzapTestObject->activeSelf();
    const engine::Rect top{static_cast<float>(engine::Screen::width()) / 2 - 100, 0, 200, 100};
    if (!engine::GUI::Button(top, heyzap ? "Heyzap test is active" : "AdMob test is active")) return;
    // heyzap still holds the state before the press, so it doubles as the new AdMob state: with
    // Heyzap active, AdMob goes on, Heyzap goes off and 1 is stored.
    if (adMobTestObject) adMobTestObject->SetActive(heyzap);
    if (heyzapTestObject) heyzapTestObject->SetActive(!heyzap);
    engine::Prefs::SetInt(kStateKey, heyzap ? 1 : 0);
    (void)engine::Prefs::Save();
    if (AdManagerExample* manager = AdManagerExample::Instance()) manager->HardRestartApp();
}

void HeyzapTest::OnConstruct() {
    // Asked once at construction; drawing only reads the kept answer.
    modulePresent = ModuleManager::InitModule(ModuleManager::kHeyzapManagerClass);
}

void HeyzapTest::DrawImmediateGui() {
    GUIGrid::Box(0, 1, 3, 1,
                 modulePresent ? "Heyzap module present" : "Heyzap module is absent from this build");
}

}  // namespace Vexmo::Ads::Example
