// The ads library's sample application on the mobile-ads stand-in: its
// manager, the loader, menu and game scenes with their interstitials, the
// advert-network test screens and the debug panels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/tools/ads_sample_scenes.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/sdk/ad_script.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/device_plugins.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/sdk.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/immediate_gui_tester.h"
#include "engine/web/web_answers.h"
#include "game/ads/ad_config_downloader.h"
#include "game/ads/ad_helper.h"
#include "game/core/static_reset.h"
#include "game/tools/ads/ad_manager_example.h"
#include "game/tools/ads/ad_mob_test.h"
#include "game/tools/ads/ball_control.h"
#include "game/tools/ads/debug_printer.h"
#include "game/tools/ads/game_controller.h"
#include "game/tools/ads/instant_video_example.h"
#include "game/tools/ads/loader_example.h"
#include "game/tools/ads/menu_example.h"

namespace {

using namespace Vexmo::Ads::Example;

// Runs the advert sample from its loader through menu, game and test screens, pressing buttons by
// label and checking scenes, stored settings and recorded SDK calls. The fixture sets up an
// Android device with a network, a stored advert configuration and adverts that fill, and each
// test may change the fill or the showing time before it starts the sample. Time passes only
// through the frame helpers, which first deliver waiting advert callbacks, so waits are counted in
// frames and not by the clock. Much of the state is static, so it is reset both before and after
// each test.
class AdsSampleTest : public ::testing::Test {
protected:
    AdsSampleTest() {
        // Must come first: it resets the platform, screen, web answers and preferences that the
        // following lines set, and would wipe them if it ran later.
        ResetAll();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // With https requests answered by an error, the tests rest on the configuration stored
        // below and not on a download.
        engine::WebAnswers::Answer("https://", engine::WebAnswer::Error("no such host"));
        engine::Screen::SetResolution(1920, 1080);
        // The configuration text is looked up among the registered content, so this has to precede
        // the LoadText call.
        content::RegisterContent();
        engine::ImmediateGui::EnsureInstalled();
        engine::MobileAds::SetFill(engine::AdFill::Always());
        // The device holds the sample's configuration from an earlier download.
        const auto config = engine::Resources::LoadText(content::kAdsSampleConfig);
        // An ASSERT returns from its function and cannot be used in a constructor, so the check
        // only records a failure and the next line guards the access itself.
        EXPECT_TRUE(config.has_value());
        if (config) engine::Prefs::SetString(AdConfigDownloader::ConfigKey, config->text);
    }
    ~AdsSampleTest() override {
        // ResetAll does not cover the content registrations and the scene manager, so they are
        // undone here before it runs.
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetAll();
    }

    static void ResetAll() {
        ResetGameStatics();
        engine::Prefs::ResetForTesting();
        engine::WebAnswers::ResetForTesting();
        engine::AndroidBridge::ResetForTesting();
        engine::Sdk::ResetForTesting();
        engine::Screen::ResetForTesting();
        engine::Application::ResetForTesting();
    }

    // The frames after the call let the new scene come up before the test looks at it.
    void Load(const char* scene, int frames = 5) {
        engine::SceneManager::LoadScene(scene);
        Frames(frames);
    }
    // The click is followed by frames so that its effect can be seen on return. Tests that expect
    // an advert in between pass a larger count.
    void Press(const std::string& label, int frames = 2) {
        engine::ImmediateGuiTester::ClickButton(label);
        Frames(frames);
    }
    // Frames in which every advert callback handed to the SDK's own thread so
    // far has reached the main thread's queue: the SDK answers as fast as the
    // machine lets its thread run, and a test must not race it.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Flushed before every frame and not once per call, because a frame may itself request
            // an advert whose answer a later frame should see.
            engine::MobileAds::FlushCallbacks();
            engine.RunFrame();
        }
    }
    // Counts 60 frames to the second and rounds to the nearest one, so 2.8 seconds are 168 frames
    // even if the product falls a hair short of it.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    // The loader's whole run: the manager up and the menu shown.
    void StartSample() {
        Load(content::kAdsSampleLoaderScene);
        // Goes on as soon as the loader is gone. The limit of 600 frames, ten seconds, lets a
        // stuck loader end in a failed check instead of an endless loop.
        for (int i = 0; i < 600 && LoaderExample::Exists(); ++i) Frames(1);
        Frames(3);
    }
    // Counts the recorded SDK calls whose text contains the given piece. Starting the sample makes
    // calls of its own, so tests compare a count taken before an action with one taken after it.
    [[nodiscard]] static int Count(const std::string& text) {
        int n = 0;
        for (const std::string& call : engine::MobileAds::CallTexts())
            if (call.find(text) != std::string::npos) ++n;
        return n;
    }

    // Built before the constructor's body and destroyed after the destructor's, so the setup and
    // the resets both run with a live engine.
    engine::Engine engine;
};

TEST_F(AdsSampleTest, TheLoaderBringsTheManagerUpAndHandsOverToTheMenu) {
    StartSample();
    ASSERT_FALSE(LoaderExample::Exists()) << "the loader goes once the adverts are ready";
    AdManagerExample* manager = AdManagerExample::Instance();
    // The lines below use the pointer, so a missing manager has to end the test here.
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().name(), "AdManager");
    EXPECT_TRUE(manager->initialized);
    EXPECT_TRUE(manager->IsInitFinished());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), content::kAdsSampleMenuScene);
    EXPECT_NE(engine::GameObject::Find("InstantVideo"), nullptr);
    EXPECT_TRUE(DebugPrinter::Exists());
    EXPECT_NE(engine::ImmediateGuiTester::Find("Start game"), nullptr) << "the menu's buttons are on";
}

TEST_F(AdsSampleTest, TheStoredSwitchTurnsAdvertsOffWhateverTheConfigurationSays) {
    struct Case {
        int stored;
        bool enabled;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.stored);
        // Stored before Init, which is where the manager must pick it up. The second round runs
        // Init again, so an answer kept from the first round would fail.
        engine::Prefs::SetInt(AdManagerExample::kAdsEnabledKey, c.stored);
        AdManagerExample& manager = *AdManagerExample::Instance();
        manager.Init();
        EXPECT_EQ(manager.AdsEnabled(), c.enabled);
    }
}

TEST_F(AdsSampleTest, AMenuVisitShowsItsInterstitialOnceAndGoesToTheGame) {
    engine::MobileAds::SetShow(engine::AdShow{0, 30});  // the viewer closes it after half a second
    StartSample();
    // Without this wait the advert might not be ready, and the press would then have nothing to
    // wait for.
    Seconds(3);  // the in-game interstitial loads
    Press("Start game");
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), content::kAdsSampleMenuScene)
        << "waits for the advert";
    // Taken after the first press, so the advert now on screen is already included and only a
    // further one would change the count.
    const int shows = Count("Show");
    Press("Start game");  // pressed again while the advert shows
    EXPECT_EQ(Count("Show"), shows) << "a second press does nothing";
    // The advert closes after 30 frames, so 40 leave some for the scene change that follows it.
    Frames(40);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), content::kAdsSampleGameScene);

    // The longer wait would also outlast another 30-frame advert on the way back to the menu.
    Press("Quit to mm", 60);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), content::kAdsSampleMenuScene);
}

TEST_F(AdsSampleTest, WithoutAnAdvertTheGameButtonsLoadTheirSceneAtOnce) {
    // Replaces the fixture's setting before the sample starts, since adverts are already requested
    // during the start.
    engine::MobileAds::SetFill(engine::AdFill::Never());
    StartSample();
    Press("Start game");
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), content::kAdsSampleGameScene);
    // Kept only to compare addresses: the restart replaces the controller, so it must not be used
    // through this pointer afterwards.
    const GameController* first = GameController::instance.Get();
    engine::ImmediateGuiTester::ClickButton("Restart game");
    Frames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), content::kAdsSampleGameScene);
    ASSERT_TRUE(GameController::instance);
    EXPECT_NE(GameController::instance.Get(), first) << "the scene was loaded again at once";
    EXPECT_FALSE(GameController::instance->adOverlay->activeSelf()) << "no advert: no overlay";
    Press("Quit to mm");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), content::kAdsSampleMenuScene);
}

TEST_F(AdsSampleTest, ARestartWaitsForItsAdvertBehindTheOverlayAndTakesNoMorePresses) {
    engine::MobileAds::SetShow(engine::AdShow{0, 30});  // the viewer closes each advert after half a second
    StartSample();
    Seconds(3);
    // Two things happen in these 40 frames: the menu's advert runs its 30 frames and the game
    // scene loads.
    Press("Start game", 40);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), content::kAdsSampleGameScene);
    Seconds(3);  // the next interstitial loads
    const GameController* game = GameController::instance.Get();
    Press("Restart game");
    // This also keeps the next lines valid: they read through the saved pointer, which holds only
    // while the controller has not been replaced.
    ASSERT_EQ(GameController::instance.Get(), game) << "the restart waits for its advert";
    EXPECT_TRUE(game->adOverlay->activeSelf());
    EXPECT_FALSE(game->acceptButtonInput);
    EXPECT_EQ(engine::ImmediateGuiTester::Find("Quit to mm"), nullptr) << "no buttons while the restart runs";
    // Together with the two frames of the press this makes 42, past the 30 after which the advert
    // closes.
    Frames(40);
    ASSERT_TRUE(GameController::instance);
    EXPECT_NE(GameController::instance.Get(), game) << "reloaded once the advert closed";
}

TEST_F(AdsSampleTest, APointScoresForTheOtherSideAndRelaunchesTheBall) {
    StartSample();
    // Pressed without the three-second wait of the menu test, the button has to give the game
    // scene within four frames.
    Press("Start game", 4);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), content::kAdsSampleGameScene);
    GameController& game = *GameController::instance.Get();
    // True is a point for the player and false one for the computer. The uneven 2 to 1 would show
    // the sides being swapped.
    game.Score(true);
    game.Score(false);
    game.Score(true);
    EXPECT_EQ(game.playerScore, 2);
    EXPECT_EQ(game.aiScore, 1);
    EXPECT_EQ(game.playerScoreLabel->text, "2");
    EXPECT_EQ(game.aiScoreLabel->text, "1");
    engine::Transform& ball = game.ballControl->transform();
    // No frame has run since the last point, so the ball must be back in the middle as soon as
    // Score returns.
    EXPECT_EQ(ball.position().x, 0);
    Frames(5);
    EXPECT_NE(ball.position().x, 0) << "relaunched at once";
}

TEST_F(AdsSampleTest, TheMediationButtonAlternatesTheSourceAndRestartsASecondLater) {
    // No scene is loaded here: asking for the instance has to supply a manager, and Init with one
    // frame has to put its button on the screen.
    AdManagerExample& manager = *AdManagerExample::Instance();
    manager.Init();
    Frames(1);
    EXPECT_NE(engine::ImmediateGuiTester::Find("AdMob test is active"), nullptr);
    Press("AdMob test is active");
    EXPECT_EQ(AdHelper::MediationSrc(), AdHelper::MediationSource::heyzap);
    // The source changes at once but the restart is delayed: none after the press's two frames,
    // one after 66 more.
    EXPECT_EQ(engine::DevicePlugins::RestartCount(), 0);
    Seconds(1.1);
    EXPECT_EQ(engine::DevicePlugins::RestartCount(), 1);
    EXPECT_NE(engine::ImmediateGuiTester::Find("Heyzap test is active"), nullptr);
    // A restart is only counted and the program runs on, so the same session can switch back.
    Press("Heyzap test is active");
    EXPECT_EQ(AdHelper::MediationSrc(), AdHelper::MediationSource::adMob);
}

TEST_F(AdsSampleTest, TheConnectionDecidesTheBannerOutsideTheGame) {
    StartSample();
    AdManagerExample& manager = *AdManagerExample::Instance();
    const int destroys = Count("Destroy");
    // Called directly, as if the connection had just dropped, so the test needs no real change of
    // network.
    manager.NetworkStateChanged(false);
    EXPECT_GT(Count("Destroy"), destroys) << "a lost connection in the menu takes the banner away";

    Press("Start game", 4);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), content::kAdsSampleGameScene);
    // Taken once the game is running, so that banner calls made earlier in the menu do not count.
    const int banners = Count("Banner");
    manager.NetworkStateChanged(true);
    Frames(2);
    EXPECT_EQ(Count("Banner"), banners) << "regained in the game: no banner comes back";
}

TEST_F(AdsSampleTest, ASwitchIsStoredHighlightedAndRestartsTheAppAboutThreeSecondsLater) {
    StartSample();
    Load(content::kAdsSampleAdMobTestScene);
    AdMobTest* screen = engine::GameObject::Find("AdMobTestObject")->GetComponent<AdMobTest>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->entryInterstitialAdUnitId, "sample-entry-interstitial")
        << "nothing stored: the built-in id";
    // The chosen entry is blue, with b 1 and r 0, while the others keep r at 1.
    EXPECT_EQ(screen->interstitialColors[0].b, 1) << "index 0 highlighted";
    EXPECT_EQ(screen->interstitialColors[0].r, 0);

    Press("Switch to\nChartboost");
    EXPECT_EQ(engine::Prefs::GetString(AdMobTest::kInterstitialIdKey), "ia-chartboost");
    EXPECT_EQ(engine::Prefs::GetInt(AdMobTest::kInterstitialIndexKey), 4);
    EXPECT_EQ(screen->ingameInterstitialAdUnitId, "ia-chartboost");
    // With the two frames of the press this is frame 170, and the next wait ends at 194. The
    // restart must fall between them, so roughly 2.8 to 3.2 seconds after the switch.
    Seconds(2.8);
    EXPECT_EQ(engine::DevicePlugins::RestartCount(), 0);
    Seconds(0.4);
    EXPECT_EQ(engine::DevicePlugins::RestartCount(), 1);

    Load(content::kAdsSampleAdMobTestScene);  // as the restarted app opens it again
    // Looked up again because loading the scene made a new object; the earlier pointer belongs to
    // the old one.
    screen = engine::GameObject::Find("AdMobTestObject")->GetComponent<AdMobTest>();
    EXPECT_EQ(screen->interstitialColors[4].b, 1) << "the choice is highlighted again";
    EXPECT_EQ(screen->interstitialColors[0].r, 1);
    // The entry advert takes the stored id as well, although only the in-game id was checked right
    // after the switch.
    EXPECT_EQ(screen->entryInterstitialAdUnitId, "ia-chartboost");
}

TEST_F(AdsSampleTest, TheTestScreensDisabledControlsAndTheObjectSwitch) {
    StartSample();
    Load(content::kAdsSampleAdMobTestScene);
    // Looks at the first control with this text. A text that is not drawn gives false, so the
    // checks below need the control to be both present and disabled.
    const auto disabled = [](const char* text) {
        for (const engine::GuiRecord& record : engine::ImmediateGuiTester::FrameLog())
            if (record.text == text) return !record.enabled;
        return false;
    };
    EXPECT_TRUE(disabled("Fetch\ninterstitial"));
    EXPECT_TRUE(disabled("Fetch\nrewarded\nvideo"));
    // This label is drawn several times, so a lookup of the first match would not do: all are
    // counted, and the disabled ones separately.
    int fanSwitches = 0;
    int disabledFan = 0;
    for (const engine::GuiRecord& record : engine::ImmediateGuiTester::FrameLog()) {
        if (record.text != "Switch to\nFAN") continue;
        ++fanSwitches;
        if (!record.enabled) ++disabledFan;
    }
    EXPECT_EQ(fanSwitches, 3);
    EXPECT_EQ(disabledFan, 1) << "only the rewarded video's FAN switch";

    ASSERT_TRUE(AdSetterDebug::instance);
    engine::GameObject& adMob = *AdSetterDebug::instance->adMobTestObject.Get();
    engine::GameObject& heyzap = *AdSetterDebug::instance->heyzapTestObject.Get();
    EXPECT_TRUE(adMob.activeSelf());
    EXPECT_FALSE(heyzap.activeSelf());
    Press("AdMob test is active");
    EXPECT_FALSE(adMob.activeSelf());
    EXPECT_TRUE(heyzap.activeSelf());
    // The fallback of 1 differs from the expected 0, so a value that was not stored would fail the
    // check.
    EXPECT_EQ(engine::Prefs::GetInt("adMobState", 1), 0);
    EXPECT_NE(engine::ImmediateGuiTester::Find("Heyzap module is absent from this build"), nullptr);
    Seconds(1.1);
    EXPECT_EQ(engine::DevicePlugins::RestartCount(), 1);
}

TEST_F(AdsSampleTest, TheMenuCanOpenTheHeyzapScreenWhichReportsTheModuleAbsent) {
    StartSample();
    AdHelper::SetMediationSrc(AdHelper::MediationSource::heyzap);  // as the top button leaves it
    // The menu is drawn anew in this frame, so that it offers the button for the source just set.
    Frames(1);
    Press("Launch\nHeyzap test");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), content::kAdsSampleHeyzapTestScene);
    EXPECT_NE(engine::ImmediateGuiTester::Find("Heyzap module is absent from this build"), nullptr);
}

TEST_F(AdsSampleTest, TheCounterPanelCountsItsTriggersAndOffersItsShows) {
    StartSample();
    EXPECT_NE(engine::ImmediateGuiTester::Find("Trigger\nfuel_used"), nullptr);
    // Either label is accepted, since only the presence of the entry matters here and not whether
    // its advert may show now.
    const bool showOrNot = engine::ImmediateGuiTester::Find("Show\ngame_exit") != nullptr ||
                           engine::ImmediateGuiTester::Find("Cant show\ngame_exit") != nullptr;
    EXPECT_TRUE(showOrNot);
    EXPECT_NE(engine::ImmediateGuiTester::Find("Cant show\nrawr"), nullptr)
        << "not a show trigger of the configuration";
    const engine::GuiRecord* panel = nullptr;
    // Keeps the last scroll view of the frame, as the loop does not stop at the first.
    for (const engine::GuiRecord& record : engine::ImmediateGuiTester::FrameLog())
        if (record.kind == engine::GuiControl::ScrollView) panel = &record;
    // The width set by the fixture is 1920, so the right half begins at 960; the height is the
    // full 1080.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rect.x, 960) << "the right half of the screen";
    EXPECT_EQ(panel->rect.height, 1080);
}

TEST_F(AdsSampleTest, TheInstantVideoShowsOnlyWhileAllowedAndReady) {
    AdManagerExample& manager = *AdManagerExample::Instance();
    manager.Init();
    InstantVideoExample& video = *manager.instantVideo.Get();
    struct Case {
        bool canShow, ready, enabled;
    };
    // All four combinations: the video is enabled only when both flags are set.
    for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                         Case{true, true, true}}) {
        // Readiness is set before SetCanShow, and no frame runs before the check, so the call
        // itself must weigh both flags.
        video.rewardedAdReady = c.ready;
        video.SetCanShow(c.canShow);
        EXPECT_EQ(video.enabled(), c.enabled);
    }
}

}  // namespace
