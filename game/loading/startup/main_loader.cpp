/*
 * Runs the start-up behind closed stones, then opens them on the first scene and destroys itself.
 * OnConstruct sets the global state and OnFirstFrame starts Load, which awaits sign-in, saved
 * state, content tables, age gate and scene in turn; waits made through WaitForService give up
 * after a limit. The menu is opened by Autodestroy once the adverts have answered or been given
 * up, the tutorial map by OpenLoader when the hand-over's end event fires. Both meet in
 * FadeOutLoading, whose slide ends in the completion method that destroys the object.
 */
#include "game/loading/startup/main_loader.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/shader_variant_collection.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "game/ads/ad_config_downloader.h"
#include "game/ads/ad_helper.h"
#include "game/ads/age_tag_manager.h"
#include "game/ads/age_tag_window_example.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/player_prefs_controller.h"
#include "game/loading/bundles/initial_asset_manager.h"
#include "game/loading/startup/startup_services.h"
#include "game/mission/loader_hand_over.h"
#include "game/services/privacy_policy.h"

namespace {

using Vexmo::Other::Info::PrivacyPolicy;

constexpr const char* kLogTag = "[MainLoader] ";
constexpr const char* kMenuScene = "MenuNEW";
// The exit status of a run whose start-up gave up.
constexpr int kStartUpFailedExitCode = 1;
constexpr float kFirstWaitSeconds = 0.1f;
constexpr float kShortWaitSeconds = 0.02f;
constexpr float kAgeWaitSeconds = 1;
constexpr float kStoneTravel = 1.2f;  // local units each half slides
constexpr float kStoneSlideSeconds = 0.7f;
constexpr int kFramesPerSecond = 60;

void Say(const std::string& text) {
    engine::Log(kLogTag + text);
}

}  // namespace

// ---- creation ----

void MainLoader::OnConstruct() {
    // The set of services is chosen once and kept: a set placed in services beforehand wins, and
    // changing services later does not affect a loader already running.
    running = services ? services : std::make_shared<StartupServices>();
    Services().TouchTimeManager();
    // Menus refuse input until the first scene opens.
    Global::canResetCounter = false;
    // This 1 is taken back by LoadingMenuCompleted on the way to the menu; on the way to the
    // tutorial OpenLoader sets the counter to 0.
    Global::SetAnimationCounter(1);
    // Load is still running when LoadScenePart brings in the next scene, so the object and its
    // routine must outlive the scene they started in.
    engine::DontDestroyOnLoad(gameObject());
    // The policy's answer does not matter here: closing it either way clears the back action.
    PrivacyPolicy::onClosed.Add(*this, [this](bool /*accepted*/) { CloseLoaderReally(); });
    engine::Application::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::Application::SetTargetFrameRate(kFramesPerSecond);
    engine::Application::SetRunInBackground(false);
    Services().InitPrefsController();
    // Off unless stored; LoadScenePart stores 1 once it finds that the player has reached the
    // menu.
    Global::gamePadEnabled = engine::Prefs::GetInt("GamePadEnabled", 0) != 0;
    engine::Prefs::SetInt("iCloudReady", 1);
    engine::Prefs::SetInt("iCloudEnabled", 2);
    engine::Prefs::SetInt("boostsSessionUsed", 0);
    engine::Prefs::SetInt("sessionStart", 1);
}

void MainLoader::OnFirstFrame() {
    // The routine's handle is kept because the failure handler is attached to this very run.
    const engine::Routine load = StartRoutine(Load());
    // A start-up that throws would leave the player behind closed stones until
    // the run's limit, reported as a success: the failure ends the program.
    engine::Engine::Current().routines().OnFailure(load, [](const std::string& message) {
        engine::LogError(std::string(kLogTag) + "the start-up failed: " + message + ": the program quits");
        engine::Application::SetExitCode(kStartUpFailedExitCode);
        engine::Application::Quit();
    });
}

void MainLoader::OnRemoved() {
    // On the tutorial path the stones may open before the adverts report
    // their initialisation; they must still leave their loading mode.
    MarkLoaderFinished();
}

void MainLoader::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("Load", &MainLoader::Load);
    // FadeOutLoading picks this method or the next by its string, for the tween or for CallMethod,
    // so the names here and there must stay the same. The object is destroyed only in these two
    // methods.
    table.Add("LoadingMenuCompleted", &MainLoader::LoadingMenuCompleted);
    table.Add("LoadingGameCompleted", &MainLoader::LoadingGameCompleted);
    table.Add("Autodestroy", &MainLoader::Autodestroy);
    table.Add("AgeWindowClosed", &MainLoader::AgeWindowClosed);
    table.Add("CloseLoaderReally", &MainLoader::CloseLoaderReally);
}

StartupServices& MainLoader::Services() {
    // Makes the same choice as OnConstruct, for a call that comes before it or on a loader that
    // skipped it.
    if (!running) running = services ? services : std::make_shared<StartupServices>();
    return *running;
}

// ---- the sequence ----

engine::Routine MainLoader::Load() {
    co_await engine::NextFrame{};
    // The reference stays good across the waits because running holds the services for as long as
    // the loader lives.
    StartupServices& with = Services();
    Say("start-up");
    with.PlayMenuMusic();
    with.GlobalInit();
    with.LoadPrefsLocal(false);
    with.CopyRecordTimestamp();
    with.CreateGamepad();
    PlayerPrefsController::loadDataType = PlayerPrefsController::LoadDataType::none;
    with.InitGamesService();
    co_await engine::WaitSeconds(kFirstWaitSeconds);

    // SignIn returns in the same way whether it was skipped, answered or timed out, so a failed
    // sign-in does not stop the start-up.
    engine::Routine signIn = SignIn();
    co_await signIn;

    with.LoadEnemiesOnMap();
    with.LoadNotifications();
    co_await engine::WaitSeconds(kShortWaitSeconds);

    // Unlike the service waits this one has no way round: nothing below runs until
    // Global::prefsLoaded is set.
    engine::Routine prefs = PrefsPart();
    co_await prefs;

    with.CountSession();
    with.CreateTutorial();
    with.SetupNotification();

    // Shared by two waits. The fonts' result is not looked at, since the start-up goes on either
    // way; the value tested further down is that of the adverts.
    bool answered = false;
    engine::Routine fonts = WaitForService([&with] { return with.FontCached(); }, "fonts", answered);
    co_await fonts;
    // Started here but waited for only after the scene is in, so the adverts can initialise while
    // the tables, the age gate and the scene are dealt with.
    with.InitAdverts();
    with.InitAppRater();
    engine::Routine data = DataLoadPart();
    co_await data;

    engine::Routine ageGate = AgeGate();
    co_await ageGate;

    with.StartDelayedRequests();
    engine::Routine scene = LoadScenePart();
    co_await scene;
    // GiveUpToMenu asks to quit when no scene can be loaded; there is then nothing to open the
    // stones on.
    if (engine::Application::quitRequested()) co_return;

    engine::Routine adverts =
        WaitForService([&with] { return with.AdvertInitFinished(); }, "advert initialisation", answered);
    co_await adverts;
    if (answered) {
        Say("adverts ready: " + with.AdvertBackEnd());
    } else {
        // Adverts that have not answered within the limit are turned off for good measure before
        // the menu opens, rather than left half started.
        with.DisableAdverts();
    }
    // The tutorial map is up: its stones are opened by OpenLoader, so only the adverts' loading
    // mode is ended here. A menu that stands in for a failed map takes the menu's ending below.
    if (!with.MainMenuReached() && !fellBackToMenu) {
        MarkLoaderFinished();
        co_return;
    }
    // When TryEntry reports true, opening the stones is left to whoever ends the advert, for
    // instance through the callback given to ShowEntry.
    if (!ShowEntryAd()) Autodestroy();
}

engine::Routine MainLoader::SignIn() {
    StartupServices& with = Services();
    // Holds the reason for not signing in; null means that all three checks passed and sign-in is
    // tried.
    const char* skipped = nullptr;
    if (!with.IsConnected()) {
        skipped = "sign-in not tried: no network";
    } else if (with.IsPlayerAuthenticated()) {
        skipped = "already signed in";
    } else if (!with.CanAutoAuth()) {
        skipped = "sign-in not tried: the player has not chosen to sign in";
    }
    if (skipped != nullptr) {
        Say(skipped);
        PlayGameServicesEnd = true;
        co_return;
    }
    // Lowered before the request, so an answer that comes while AuthenticatePlayer is still
    // running is not lost.
    PlayGameServicesEnd = false;
    Say("signing in");
    with.AuthenticatePlayer(PlayerPrefsController::firstSilent);
    bool answered = false;
    engine::Routine wait = WaitForService([] { return PlayGameServicesEnd; }, "sign-in", answered);
    co_await wait;
    // Answered means only that the flag went up, which both the success and the failure handler
    // do; the outcome is asked from the service.
    if (answered) {
        Say(with.IsPlayerAuthenticated() ? "signed in" : "sign-in failed");
        co_return;
    }
    with.SignInTimedOut();
    // Raised by hand after a time-out, so that the flag does not go on showing a sign-in in
    // progress.
    PlayGameServicesEnd = true;
}

engine::Routine MainLoader::PrefsPart() {
    for (;;) {
        if (Global::prefsLoaded) co_return;
        // Adds up frame time in a static, so the limit counts from whatever the timer already
        // holds. Past the limit the local copy is forced, unless a conflict has been shown or a
        // short snapshot loaded; in those cases the loop keeps waiting for prefsLoaded.
        PlayerPrefsController::LoadPrefsWaitTimer += engine::Time::deltaTime();
        if (!Global::prefsLoaded &&
            PlayerPrefsController::LoadPrefsWaitTimer > PlayerPrefsController::LoadPrefsWaitTime &&
            !PlayerPrefsController::conflictShowed && !PlayerPrefsController::shortSnapshotLoaded) {
            Say("saved state taken from the local copy");
            Services().LoadPrefsLocal(true);
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine MainLoader::DataLoadPart() {
    StartupServices& with = Services();
    engine::Routine tables = with.LoadTables();
    co_await tables;
    bool answered = false;
    // The result is not tested: after a time-out the steps below run with whatever tables are in.
    engine::Routine wait =
        WaitForService([&with] { return with.TablesLoaded(); }, "content tables", answered);
    co_await wait;
    with.GlobalLateInit();
    with.LoadActiveOffer();
    with.TryActivateOffer();
    if (!with.IsConnected()) {
        // Offline, the shop is put off until the network returns. Global::dataLoaded is still set,
        // as on the connected path.
        with.StartShopOnReconnect();
        Global::dataLoaded = true;
        co_return;
    }
    with.InitShop();
    // Ends when the shop is ready or kShopWaitSeconds of frame time have passed; unlike
    // WaitForService it gives up without a warning.
    for (float remaining = kShopWaitSeconds; !with.ShopInitialized() && remaining > 0;) {
        remaining -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    Global::dataLoaded = true;
}

engine::Routine MainLoader::AgeGate() {
    StartupServices& with = Services();
    bool ready = false;
    engine::Routine readiness =
        WaitForService([&with] { return with.AgeTagManagerReady(); }, "age-tag readiness", ready);
    co_await readiness;
    // An age service that does not get ready in time skips the gate instead of holding up the
    // start.
    if (!ready) co_return;  // no age gate
    co_await engine::WaitSeconds(kAgeWaitSeconds);
    bool configured = false;
    engine::Routine config =
        WaitForService([&with] { return with.AgeConfigSet(); }, "age-tag configuration", configured);
    co_await config;
    // The window is shown only when the configuration came, the gate is on and the stored age is
    // -1, which stands for no answer yet. A stored age of 12, say, goes straight on.
    if (!configured || !with.AgeGateEnabled() || with.StoredAge() != -1) co_return;

    // Subscribed before Show, so that even a window closed at once is noticed.
    AgeTagWindowExample::WindowClosed.Add(*this, &MainLoader::AgeWindowClosed);
    if (AgeTagWindowExample* window = AgeTagWindow.Get()) {
        Say("asking for the player's age");
        window->Show();
    } else {
        engine::LogError(std::string(kLogTag) + "the age gate is on but the scene has no age window");
        co_return;
    }
    // The player takes as long as they need.
    while (!ageWindowClosed) co_await engine::NextFrame{};
    Say("the age window closed: age " + std::to_string(with.StoredAge()) + " stored, advert content filter " +
        std::string(AdHelper::Name(AdHelper::AdContentFilteringVal())));
    co_await engine::WaitSeconds(kAgeWaitSeconds);
}

engine::Routine MainLoader::LoadScenePart() {
    StartupServices& with = Services();
    co_await engine::WaitSeconds(kShortWaitSeconds);
    std::shared_ptr<engine::AsyncOperation> operation;
    // Remembers which scene was asked for; GiveUpToMenu needs it to tell a failed map from a
    // failed menu.
    std::string scene = kMenuScene;
    if (with.MainMenuReached()) {
        Global::gamePadEnabled = true;
        engine::Prefs::SetInt("GamePadEnabled", 1);
        Say(std::string("loading \"") + kMenuScene + "\"");
        operation = with.LoadScene(kMenuScene);
        co_await engine::WaitSeconds(kShortWaitSeconds);
    } else {
        // Runs before the map load starts, so the scene does not begin on settings that are about
        // to be wiped.
        WipeForTutorial();
        with.SelectTutorialMission();
        co_await engine::WaitSeconds(kShortWaitSeconds);
        const std::string map = Global::GetMapName(1);
        scene = map;
        Say("loading \"" + map + "\" for the tutorial");
        operation = with.LoadScene(map);
        // The collections are warmed while the map loads, using time that would be spent waiting
        // anyway.
        engine::Routine warm = WarmFirstRunCollections();
        co_await warm;
        // From here the end of the hand-over opens the stones. GiveUpToMenu removes the handler if
        // the map turns out to have failed.
        LoaderHandOver::OnEnd().Add(*this, &MainLoader::OpenLoader);
        co_await engine::WaitSeconds(kShortWaitSeconds);
    }
    // A scene that cannot load reports nothing: there is no progress to wait for.
    while (operation && !operation->isDone()) co_await engine::WaitSeconds(kShortWaitSeconds);
    // A null operation passes both this test and the wait above, and counts as loaded.
    if (operation && operation->failed()) {
        engine::Routine giveUp = GiveUpToMenu(scene);
        co_await giveUp;
    }
    // Reached after a failure too, once GiveUpToMenu has returned.
    with.MarkSceneLoaded();
}

// A scene whose content does not build would leave the player behind closed
// stones for ever. The start-up gives up: the failure is kept for the exit
// status, the menu stands in and the player is told; without even the menu
// there is nothing to go on with and the program quits.
engine::Routine MainLoader::GiveUpToMenu(const std::string& failedScene) {
    StartupServices& with = Services();
    engine::Application::SetExitCode(kStartUpFailedExitCode);
    LoaderHandOver::OnEnd().Remove(*this, &MainLoader::OpenLoader);
    // If the menu itself failed, it is not tried again and the program goes straight to quitting.
    if (failedScene != kMenuScene) {
        Say("\"" + failedScene + "\" cannot be built: loading \"" + kMenuScene + "\" instead");
        const std::shared_ptr<engine::AsyncOperation> menu = with.LoadScene(kMenuScene);
        while (menu && !menu->isDone()) co_await engine::WaitSeconds(kShortWaitSeconds);
        if (menu && !menu->failed()) {
            // The player's record still says that the menu was not reached, so this flag is what
            // sends Load and FadeOutLoading down the menu's path.
            fellBackToMenu = true;
            with.ShowSceneError();
            co_return;
        }
    }
    engine::LogError(std::string(kLogTag) + "no scene to go on with: the program quits");
    engine::Application::Quit();
}

engine::Routine MainLoader::AssetBundlePart() {
    if (Vexmo::AssetBundles::InitialAssetManager* bundles = initialAssetManager.Get())
        bundles->StartLoadingBundles();
    co_return;
}

engine::Routine MainLoader::WarmFirstRunCollections() {
    // One frame passes for each entry, even an empty or already warm one, which spreads the shader
    // work: five entries take five frames.
    for (const auto& collection : firstRunCollection) {
        if (collection && !collection->isWarmedUp()) collection->WarmUp();
        co_await engine::NextFrame{};
    }
}

void MainLoader::WipeForTutorial() {
    // Only a new player's record is wiped: one with progress whose tutorial
    // stands in the basics plays them again on what it holds.
    if (Services().RecordHoldsProgress()) {
        Say("the tutorial restarts on a record with progress: the stored settings are kept");
        return;
    }
    // The age and the policy acceptance are the player's answers, not game
    // progress: this start has usually just asked for them, and wiping them
    // would ask a new player again at the next start. The advert content
    // filter goes with the age it was worked out from: without it the next
    // start, which asks no more, would request adverts unfiltered. The stored
    // advert rules are the last good download: an offline next start must run
    // them, not the built-in ones. A record that could not be read keeps its
    // text too, so its progress can still be recovered.
    const bool hadAge = engine::Prefs::HasKey(AgeTagManager::kUserAgeKey);
    const int age = AgeTagManager::GetAge();
    const bool hadPolicy = engine::Prefs::HasKey(PrivacyPolicy::kAcceptedKey);
    const int policy = engine::Prefs::GetInt(PrivacyPolicy::kAcceptedKey);
    // Holds copies of the values, since DeleteAll removes the stored ones. Keys that are absent
    // are not listed, so they stay absent afterwards.
    std::vector<std::pair<std::string_view, std::string>> keptTexts;
    for (const std::string_view key : {AdHelper::kAdContentFilteringKey, AdConfigDownloader::ConfigKey}) {
        if (engine::Prefs::HasKey(key)) keptTexts.emplace_back(key, engine::Prefs::GetString(key));
    }
    Say("new player: the stored settings are wiped");
    Services().DeleteAll();
    // Put back only if it was there before; otherwise a player who was never asked would look like
    // one who answered.
    if (hadAge) engine::Prefs::SetInt(AgeTagManager::kUserAgeKey, age);
    if (hadPolicy) engine::Prefs::SetInt(PrivacyPolicy::kAcceptedKey, policy);
    for (const auto& [key, text] : keptTexts) engine::Prefs::SetString(key, text);
    // Written out at once, but only when something was put back.
    if (hadAge || hadPolicy || !keptTexts.empty()) engine::Prefs::Save();
    Services().ResetRecord();
}

engine::Routine MainLoader::WaitForService(std::function<bool()> condition, const char* what,
                                           bool& answered) {
    // The condition is tested before the limit, so a service that is already up costs no frame and
    // one that answers on the last frame still counts. Both outcomes set answered. It is a
    // reference, so the caller must keep the variable alive until the wait ends, as the routines
    // here do by awaiting it in their own scope.
    float waited = 0;
    while (!condition()) {
        if (waited >= kServiceWaitSeconds) {
            engine::LogWarning(std::string(kLogTag) + what + " did not answer in " +
                               std::to_string(static_cast<int>(kServiceWaitSeconds)) +
                               " s; going on without it");
            answered = false;
            co_return;
        }
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
    answered = true;
}

// ---- endings ----

bool MainLoader::ShowEntryAd() {
    if (ShowEntry) {
        // A reference rather than this: the callback may come after the loader is gone, and then
        // finds null and does nothing.
        const engine::Ref<MainLoader> self = this;
        ShowEntry.Fire([self] {
            if (MainLoader* loader = self.Get()) loader->Autodestroy();
        });
    }
    // Tried whether or not anyone listens to ShowEntry; the result tells Load whether to open the
    // stones itself.
    return Services().TryEntry();
}

void MainLoader::Autodestroy() {
    // Despite its name this does not destroy the object directly: the completion method does so
    // when the slide ends. InitMainMenu is called without waiting for that.
    MarkLoaderFinished();
    FadeOutLoading();
    Services().InitMainMenu();
}

void MainLoader::OpenLoader(const PoolTemplate& /*targetTemplate*/, int /*targetEnemyID*/) {
    // Input is released as soon as the slide starts, whereas on the way to the menu the counter
    // drops only when the slide is over.
    Global::SetAnimationCounter(0);
    FadeOutLoading();
    Services().StartGame();
    SoundTutorialFix();
}

void MainLoader::FadeOutLoading() {
    Say("the stones open");
    // Settled before the slide, so both stones and the completion method belong to the same
    // ending.
    const bool toMenu = Services().MainMenuReached() || fellBackToMenu;
    const char* completed = toMenu ? "LoadingMenuCompleted" : "LoadingGameCompleted";
    if (engine::GameObject* bottom = stoneBottom.Get()) {
        // The target is relative to where the stone stands now: from a local y of 0 the bottom
        // half goes to -1.2 and the top half to 1.2, both in 0.7 s. A second call during the slide
        // would start from the shifted position.
        engine::Tween::MoveTo(*bottom, {{"position", bottom->transform().localPosition() +
                                                         engine::Vector3{0, -kStoneTravel, 0}},
                                        {"time", kStoneSlideSeconds},
                                        {"easetype", "easeInQuint"},
                                        {"islocal", true}});
    }
    // Only the top half carries the completion call, so the ending runs once although two stones
    // move.
    if (engine::GameObject* top = stoneTop.Get()) {
        engine::Tween::MoveTo(
            *top, {{"position", top->transform().localPosition() + engine::Vector3{0, kStoneTravel, 0}},
                   {"time", kStoneSlideSeconds},
                   {"easetype", "easeInQuint"},
                   {"islocal", true},
                   {"oncompletetarget", &gameObject()},
                   {"oncomplete", completed}});
    } else {
        CallMethod(completed);  // no stone to slide: the slide is over at once
    }
}

void MainLoader::LoadingMenuCompleted() {
    // Allowed again before the counter is lowered, which ends the state that OnConstruct set up.
    Global::canResetCounter = true;
    Global::DecreaseAnimationCounter("--------------------------------MenuLoadingComplete");
    Say("start-up over");
    engine::Destroy(gameObject());
}

void MainLoader::LoadingGameCompleted() {
    Services().EnableInGameControl();
    Say("start-up over; the tutorial mission runs");
    // Destroying the object leads to OnRemoved, which ends the adverts' loading mode if Load has
    // not got that far.
    engine::Destroy(gameObject());
}

void MainLoader::MarkLoaderFinished() {
    // Load, Autodestroy and OnRemoved can each get here for the same loader; only the first call
    // reaches the services. The flag goes up before the call, so a call back into this method does
    // nothing.
    if (loaderFinishedMarked) return;
    loaderFinishedMarked = true;
    Services().MarkLoaderFinished();
}

// ---- handlers ----

void MainLoader::SoundTutorialFix() {
    Services().SoundTutorialFix();
}

void MainLoader::SuccessAuthentication(std::string_view /*message*/) {
    // Ends the wait in SignIn, which then reads the outcome from the service.
    PlayGameServicesEnd = true;
}

void MainLoader::EndAuthenticatioFailed(std::string_view /*message*/) {
    // A failed sign-in also turns googleDrive off; raising the flag afterwards lets SignIn go on
    // without waiting for the limit.
    Global::googleDrive = false;
    PlayGameServicesEnd = true;
}

void MainLoader::CloseLoaderReally() {
    // The stones and the loader are left as they are; only the back actions are dropped.
    Global::onBackAction.Clear();
}

void MainLoader::ResetForTesting() noexcept {
    // Resets just the static state; what belongs to one loader goes with its object. A loader
    // still alive keeps the services it chose, as it holds them through running.
    ShowEntry.Clear();
    PlayGameServicesEnd = false;
    debugStart = false;
    services = nullptr;
}

static const StaticReset kReset{"MainLoader", &MainLoader::ResetForTesting};
