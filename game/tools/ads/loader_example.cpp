/*
 * Runs the sample's start-up as one routine: advert manager set-up, menu scene load, wait for the
 * adverts, entry interstitial, then its own removal. A second routine runs beside it when custom
 * prefs are used and waits for a button press in the GUI. The static instance tells the menu that
 * start-up is still going on.
 */
#include "game/tools/ads/loader_example.h"

#include <string>

#include "engine/app/prefs.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"
#include "game/tools/ads/ad_manager_example.h"
#include "game/tools/ads/gui_grid.h"

namespace Vexmo::Ads::Example {

namespace {

const StaticReset kReset{"Ads.Example.LoaderExample", &LoaderExample::ResetForTesting};

}  // namespace

void LoaderExample::OnConstruct() {
    instance = *this;
    engine::DontDestroyOnLoad(gameObject());
}

void LoaderExample::OnFirstFrame() {
    StartRoutine(Run());
}

void LoaderExample::OnActivated() {
    engine::SceneManager::sceneLoaded().Add(this, [this](const std::string& name) { SceneLoaded(name); });
}

void LoaderExample::OnDeactivated() {
    engine::SceneManager::sceneLoaded().Remove(this);
}

void LoaderExample::OnRemoved() {
    AdManagerExample::InterstitialDismissedEvent.Remove(*this, &LoaderExample::InterstitialDismissed);
    // Cleared only while it still points here, so removing an older loader leaves a newer one
    // registered.
    if (instance.Get() == this) instance = {};
}

void LoaderExample::SceneLoaded(const std::string& /*sceneName*/) {
    // The loader outlives the scene load, so its own listener would otherwise stay on beside any
    // that the new scene brings.
    if (auto* listener = GetComponent<engine::AudioListener>()) listener->SetEnabled(false);
}

engine::Routine LoaderExample::Run() {
    settings = ExampleSettings::Load();
    AdManagerExample* manager = AdManagerExample::Instance();
    if (!manager) co_return;
    // The storage callbacks are handed over before Init, and WaitForPrefs is started without being
    // awaited, so the menu scene can load while the prefs are still unmarked.
    if (settings->usesCustomPrefs) {
        manager->SetCustomPrefsMethods(
            [](std::string_view key, std::string_view value) {
                // Each write is saved at once; the result of the save is ignored.
                engine::Prefs::SetString(key, value);
                (void)engine::Prefs::Save();
            },
            [](std::string_view key) { return engine::Prefs::GetString(key); });
        StartRoutine(WaitForPrefs());
    }
    manager->Init();
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};

    const double started = engine::Time::realtimeSinceStartup();
    const std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(kMenuScene);
    while (load && !load->isDone()) co_await engine::NextFrame{};
    // Covers the whole load including the frames waited, in real time. Without a load operation
    // the loop above is skipped and the time is close to 0.
    sceneLoadTime = engine::Time::realtimeSinceStartup() - started;

    manager->MarkSceneLoaded();
    manager->StartDelayedRequests();
    while (!manager->IsInitFinished()) co_await engine::NextFrame{};

    if (manager->CanShowEntryInterstitial()) {
        AdManagerExample::InterstitialDismissedEvent.Add(*this, &LoaderExample::InterstitialDismissed);
        interstitialShowing = manager->TryShowEntryInterstitial();
        // When nothing was shown there is no dismissal to wait for, so the subscription is taken
        // back and the loop below is passed at once.
        if (!interstitialShowing)
            AdManagerExample::InterstitialDismissedEvent.Remove(*this, &LoaderExample::InterstitialDismissed);
        while (interstitialShowing) co_await engine::NextFrame{};
    }
    manager->MarkLoaderFinished();
    // Removal also clears the instance, and the menu's Start routine polls for exactly that before
    // it shows its buttons.
    engine::Destroy(gameObject());
}

engine::Routine LoaderExample::WaitForPrefs() {
    while (!prefsReady) co_await engine::NextFrame{};
    if (AdManagerExample* manager = AdManagerExample::Instance()) manager->MarkCustomPrefsReady();
}

void LoaderExample::InterstitialDismissed() {
    interstitialShowing = false;
    AdManagerExample::InterstitialDismissedEvent.Remove(*this, &LoaderExample::InterstitialDismissed);
}

void LoaderExample::DrawImmediateGui() {
    GUIGrid::Box(0, 3, 2, 1, "Load time: " + std::to_string(sceneLoadTime));
    // The settings are null until Run has started. Pressing the button ends WaitForPrefs and also
    // hides the button from the next draw on.
    if (settings && settings->usesCustomPrefs && !prefsReady &&
        GUIGrid::Button(2, 3, 2, 1, "Mark prefs ready"))
        prefsReady = true;
}

}  // namespace Vexmo::Ads::Example
