/*
 * Shows the menu's buttons once the loader has gone, and leads from them to the game, the network
 * test scene or the exit. Starting the game runs a routine that puts the adverts in order, waits
 * out an interstitial if one came up, and then loads the game scene.
 */
#include "game/tools/ads/menu_example.h"

#include <string>

#include "engine/app/application.h"
#include "game/ads/ad_helper.h"
#include "game/tools/ads/ad_manager_example.h"
#include "game/tools/ads/debug_printer.h"
#include "game/tools/ads/example_helper.h"
#include "game/tools/ads/gui_grid.h"
#include "game/tools/ads/instant_video_example.h"
#include "game/tools/ads/loader_example.h"

namespace Vexmo::Ads::Example {

namespace {

bool HeyzapSource() {
    return AdHelper::MediationSrc() == AdHelper::MediationSource::heyzap;
}

void ShowInstantVideo(bool show) {
    AdManagerExample* manager = AdManagerExample::Instance();
    if (manager && manager->instantVideo) manager->instantVideo->SetCanShow(show);
}

}  // namespace

void MenuExample::OnFirstFrame() {
    StartRoutine(Start());
}

void MenuExample::OnRemoved() {
    AdManagerExample::InterstitialDismissedEvent.Remove(*this, &MenuExample::InterstitialDismissed);
}

// On a return from the game no loader exists, so the loop ends at once and the menu appears
// without a wait.
engine::Routine MenuExample::Start() {
    while (LoaderExample::Exists()) co_await engine::NextFrame{};
    guiOn = true;
    if (DebugPrinter::instance) DebugPrinter::instance->SetEnabled(true);
    ShowInstantVideo(true);
}

void MenuExample::DrawImmediateGui() {
    if (!guiOn) return;
    // The button is tested first so that it is still drawn while the game loads; loadingGame only
    // keeps a second press from starting another LoadGame.
    if (GUIGrid::Button(0, 1, "Start game") && !loadingGame) StartRoutine(LoadGame());
    if (GUIGrid::Button(1, 1, "Quit game")) engine::Application::Quit();
    const std::string source = HeyzapSource() ? "Heyzap" : "AdMob";
    if (GUIGrid::Button(0, 2, "Launch\n" + source + " test")) {
        AdManagerExample::HideBanner();
        ExampleHelper::LoadLevel(HeyzapSource() ? "HeyzapTest" : "AdMobTest");
    }
}

engine::Routine MenuExample::LoadGame() {
    loadingGame = true;
    ShowInstantVideo(false);
    AdManagerExample* manager = AdManagerExample::Instance();
    if (manager) {
        manager->DestroyBanner();
        // The counter goes up whether or not an interstitial follows.
        manager->IncrementCountersForTrigger(kEnterCounter, 1);
        if (manager->CanShowInGameInterstitial(kEnterTrigger)) {
            AdManagerExample::InterstitialDismissedEvent.Add(*this, &MenuExample::InterstitialDismissed);
            interstitialShowing = manager->ShowInGameInterstitial(kEnterTrigger);
            // A refused show leaves interstitialShowing false, so the loop below ends at once and
            // the subscription is no longer needed.
            if (!interstitialShowing)
                AdManagerExample::InterstitialDismissedEvent.Remove(*this,
                                                                    &MenuExample::InterstitialDismissed);
        }
    }
    while (interstitialShowing) co_await engine::NextFrame{};
    // Reached without an advert manager too, since interstitialShowing then keeps its initial
    // false.
    ExampleHelper::LoadLevel(kGameScene);
}

// Clearing the flag lets the waiting LoadGame go on to the level load at its next check.
void MenuExample::InterstitialDismissed() {
    interstitialShowing = false;
    AdManagerExample::InterstitialDismissedEvent.Remove(*this, &MenuExample::InterstitialDismissed);
}

}  // namespace Vexmo::Ads::Example
