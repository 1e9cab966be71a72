// The advert manager's creation, its initialisation in steps, the choice of
// the back end, the initial requests and the readiness test the start-up
// loader waits on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/sdk/device_plugins.h"
#include "engine/web/web_answers.h"
#include "game/ads/ad_config_downloader.h"
#include "game/ads/ad_config_handler.h"
#include "game/ads/ad_mob_ad_setter.h"
#include "game/ads/ad_parameters.h"
#include "game/ads/age_tag_manager.h"
#include "game/ads/logger.h"
#include "game/ads/mock_ad_setter.h"
#include "tests/ads/ad_manager_test_support.h"

namespace {

using ads_testing::AdManagerTest;
using ads_testing::ConfigText;
using RequestType = AdManager::RequestType;
using Queue = std::vector<RequestType>;

// Instance() creates the manager on the first read and returns the same one until its destroy
// step, which marks the shutdown. The tests below follow the start from there: Init reads the
// stored or downloaded configuration, then picks a back end, and the initial requests wait for
// StartDelayedRequests(). IsInitFinished() tells the loader when it may go on. What a test stores
// in preferences, platform or version code has to be in place before Init, because the start reads
// it.
TEST_F(AdManagerTest, InstanceMakesOneSurvivingManagerAndNoneAfterItsDestroyStep) {
    AdManager* first = AdManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, AdManager::Instance());
    EXPECT_EQ(first->gameObject().name(), "AdManager");
    EXPECT_EQ(engine::FindObjectsOfType<AdManager>().size(), 1U);
    engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(AdManager::Instance(), nullptr) << "a read during shutdown makes no second manager";
    EXPECT_TRUE(engine::FindObjectsOfType<AdManager>().empty());
}

TEST_F(AdManagerTest, InitRunsItsStepsOnceAndEndsWithTheMockBackEndInTheEditor) {
    // The capture opens before the manager is created, so the first lines of Init are in it.
    Logger::Capture log;
    AdManager& manager = *AdManager::Instance();
    EXPECT_EQ(manager.InitProgress(), 0);
    // The fixture is offline here, so the configuration has to be in the preferences before Init
    // looks for it.
    engine::Prefs::SetString(AdConfigDownloader::ConfigKey, ConfigText{}.Json());
    manager.Init();
    EXPECT_EQ(manager.InitProgress(), 1);
    ASSERT_NE(manager.AgeTags(), nullptr);
    EXPECT_EQ(&manager.AgeTags()->gameObject(), &manager.gameObject()) << "the age gate sits on the manager";
    ASSERT_NE(manager.ConfigHandler(), nullptr);
    // The configuration handler sits on a child object, whereas the age gate is a component of the
    // manager's own object.
    EXPECT_EQ(manager.ConfigHandler()->transform().parent(), &manager.transform());
    EXPECT_EQ(manager.ConfigHandler()->currentLocale, "en-GB") << "the editor's locale";
    // Offline, the stored configuration and the age gate's default are in at once.
    EXPECT_TRUE(manager.IsAgeTagManagerReady());
    EXPECT_TRUE(manager.AdSetterInitialized());
    EXPECT_NE(dynamic_cast<MockAdSetter*>(manager.AdSetter()), nullptr);
    EXPECT_TRUE(manager.RequestQueue().empty()) << "the initial requests wait for the start-up";

    // Each expected text is taken from the first entry that contains it and the inner loop then
    // stops, so a line logged twice still counts once and the size is the number of texts found.
    std::vector<std::string> order;
    for (const char* text :
         {"Vexmo AdsLib v2.5.6", "Device is Phone", "SetAdMediationSource, current med src: adMob",
          "Subconfig refresh finished", "Config is ready",
          "bundleVersionCode is not blacklisted, enabling ad system.", "Enabling mock ad setter"}) {
        for (size_t i = 0; i < log.Entries().size(); ++i) {
            if (log.Entries()[i].Text().find(text) != std::string::npos) {
                order.emplace_back(text);
                break;
            }
        }
    }
    EXPECT_EQ(order.size(), 7U) << "every step logged";

    // A second pass would add another age gate and log the version line again; both counts must
    // stay at 1.
    manager.Init();
    EXPECT_EQ(manager.gameObject().GetComponents<AgeTagManager>().size(), 1U) << "a second Init does nothing";
    EXPECT_EQ(log.Count("Vexmo AdsLib"), 1);
}

// The word in the configuration is matched without regard to case, and an unknown word leaves the
// stored source as it was. With the module stored, "unity" keeps it, and the missing module then
// makes the manager fall back to AdMob.
TEST_F(AdManagerTest, TheMediationSwitchPicksTheBackEndOnThePhone) {
    struct Case {
        const char* name;
        const char* word;
        AdHelper::MediationSource stored;
        const char* logged;  // the source SetConfig leaves
        bool fallsBack;
    };
    const Case cases[] = {
        {"admob in mixed case", "AdMob", AdHelper::MediationSource::heyzap, "adMob", false},
        {"the optional module in capitals", "HEYZAP", AdHelper::MediationSource::adMob, "heyzap", true},
        {"another word keeps adMob", "unity", AdHelper::MediationSource::adMob, "adMob", false},
        {"another word keeps the module", "unity", AdHelper::MediationSource::heyzap, "heyzap", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(engine::RuntimePlatform::Android);
        // The stored source is set after the reset and before the start, which is the only point
        // where the start can find it.
        AdHelper::SetMediationSrc(c.stored);
        Logger::Capture log;
        ConfigText config;
        config.mediationSwitch = c.word;
        AdManager& manager = Started(config);
        // All cases end with the same back end, so what the switch chose can be seen only in this
        // log line.
        EXPECT_TRUE(log.Holds(std::string("SetAdMediationSource, current med src: ") + c.logged));
        EXPECT_EQ(
            log.Holds("Mediation source is set to heyzap, but there's no module imported, falling back to "
                      "admob"),
            c.fallsBack);
        EXPECT_NE(dynamic_cast<AdMobAdSetter*>(manager.AdSetter()), nullptr) << "AdMob in the end";
        // The fallback also corrects the stored source, so later readers see the back end in use.
        EXPECT_EQ(AdHelper::MediationSrc(), AdHelper::MediationSource::adMob);
        EXPECT_TRUE(manager.AdSetterInitialized());
        engine::DestroyImmediate(manager.gameObject());
    }
}

// The list names single version codes. The device reports 217, which is in it, so the start stops
// before choosing a back end, yet counts as finished so that the loader is not held up.
TEST_F(AdManagerTest, AListedVersionCodeTurnsAdvertsOffWithoutABackEnd) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::DevicePlugins::SetVersionCode(217);
    Logger::Capture log;
    ConfigText config;
    config.appVersionNoAds = "[216, 217]";
    AdManager& manager = Started(config);
    EXPECT_TRUE(log.Holds("bundleVersionCode is blacklisted, disabling ad system."));
    EXPECT_FALSE(manager.AdsEnabled());
    // With no back end the pointer stays null, so the request and readiness calls below have to
    // work without one.
    EXPECT_EQ(manager.AdSetter(), nullptr);
    EXPECT_EQ(manager.gameObject().GetComponent<AdsListener>(), nullptr);
    EXPECT_TRUE(manager.IsInitFinished()) << "nothing to wait for";
    manager.StartDelayedRequests();
    EXPECT_TRUE(manager.RequestQueue().empty());
    EXPECT_FALSE(manager.IsRewardedVideoReady());
}

// The order of the first two requests matters because the queue loads one at a time. An enabled
// entry interstitial is needed first and goes ahead of the video; otherwise the video leads, and
// an interstitial follows only if there are show triggers.
TEST_F(AdManagerTest, TheInitialRequestsFollowTheEntryInterstitial) {
    struct Case {
        const char* name;
        bool entryEnabled;
        const char* showTriggers;
        Queue queued;
    };
    const Case cases[] = {
        {"entry enabled", true, R"(["trigger_ingame"])", {RequestType::Interstitial, RequestType::Rewarded}},
        {"in-game triggers only",
         false,
         R"(["trigger_ingame"])",
         {RequestType::Rewarded, RequestType::Interstitial}},
        {"neither", false, "[]", {RequestType::Rewarded}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        ConfigText config;
        config.entryEnabled = c.entryEnabled;
        config.showTriggers = c.showTriggers;
        AdManager& manager = Started(config);
        EXPECT_EQ(manager.IsReadyForRequests(), false) << "delayed until the start-up says so";
        manager.StartDelayedRequests();
        // No frame has run since the requests were made, so the queue still holds them all in
        // their order.
        EXPECT_EQ(manager.RequestQueue(), c.queued);
        EXPECT_TRUE(manager.IsRequestingReady());
        EXPECT_TRUE(manager.IsReadyForRequests());
        engine::DestroyImmediate(manager.gameObject());
    }
}

TEST_F(AdManagerTest, DelayedRequestsAskedBeforeTheBackEndAreMadeWhenItIsReady) {
    // On a phone online, with a configuration server that never answers: the
    // back end waits for the download's real-time bound.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // Being online makes the manager try the download, which is what holds up the back end in this
    // test.
    Online(true);
    engine::WebAnswers::Answer("https://ads.corvanta.example/hunt/AdConfig.json", engine::WebAnswer::Never());
    Logger::Capture log;
    engine::Prefs::SetString(AdConfigDownloader::ConfigKey, "");
    AdManager& manager = *AdManager::Instance();
    manager.Init();
    ASSERT_FALSE(manager.AdSetterInitialized());
    // The early call is remembered and not lost: it queues nothing now, but the requests follow
    // without a second call.
    manager.StartDelayedRequests();
    EXPECT_TRUE(log.Holds("Trying to start delayed requests but adSetter isnt initialized"));
    EXPECT_TRUE(manager.RequestQueue().empty());
    // Six seconds outlast the limit on the download, so the start goes on without the server's
    // answer.
    engine.RunSeconds(6);
    ASSERT_TRUE(manager.AdSetterInitialized());
    EXPECT_TRUE(manager.IsRequestingReady()) << "made as soon as the back end was initialised";
    EXPECT_TRUE(log.Holds("Requesting initial ads"));

    // Once ready, a call requests at once; with delayed requests off it only warns.
    AdParameters::current.delayInitialRequests = false;
    manager.StartDelayedRequests();
    EXPECT_TRUE(log.Holds("Trying to start delayed requests, but they arent set"));
    // The count is still 1, so the call after the switch-off made no second round of requests.
    EXPECT_EQ(log.Count("Requesting initial ads"), 1);
}

// Any one of three things ends the wait: a loaded interstitial, a disabled entry interstitial, or
// a back end already on the in-game unit. Time does not, until the scene has loaded.
TEST_F(AdManagerTest, BeforeTheSceneLoadsOnlyAReadyInterstitialEndsTheWait) {
    struct Case {
        const char* name;
        bool entryEnabled, loaded, ingameMain, finished;
    };
    const Case cases[] = {
        {"entry interstitial not loaded", true, false, false, false},
        {"entry interstitial loaded", true, true, false, true},
        {"entry interstitial disabled", false, false, false, true},
        {"back end already on the in-game unit", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdManager& manager = FreshRecording(c.entryEnabled);
        // The flags are set after the start, as the recording back end exists only from then on.
        setter->interstitialLoaded = c.loaded;
        setter->ingameMain = c.ingameMain;
        engine.RunSeconds(30);
        EXPECT_EQ(manager.IsInitFinished(), c.finished) << "no count-down runs before the scene";
        engine::DestroyImmediate(manager.gameObject());
    }
}

TEST_F(AdManagerTest, AfterTheSceneLoadsTheWaitEndsAtTheFirstInterstitialTimeoutInRealTime) {
    ConfigText config;
    config.snrTimeout = 5;
    AdManager& manager = Recording(config);
    engine::Time::SetTimeScale(0);  // a paused game does not stretch the wait
    // The count-down starts here and not at Init, so a slow scene load does not eat into the time
    // for the interstitial.
    manager.MarkSceneLoaded();
    // The two runs bracket the 5 s limit: at 4.9 s the wait still holds, at 5.1 s it is over.
    engine.RunSeconds(4.9);
    EXPECT_FALSE(manager.IsInitFinished());
    engine.RunSeconds(0.2);
    EXPECT_TRUE(manager.IsInitFinished());
    // A negative rest means that the time ran out, not that an interstitial arrived.
    EXPECT_LT(manager.SnrTimeoutLeft(), 0);
    engine::Time::SetTimeScale(1);
}

// Counters kept by the caller's own storage may become readable late, so the start waits for the
// caller's word, or gives up after 60 s to avoid holding the player for good.
TEST_F(AdManagerTest, CustomStoredCountersAreWaitedForAtMostTheirTimeout) {
    for (const bool declaredReady : {false, true}) {
        SCOPED_TRACE(declaredReady ? "declared ready" : "never declared ready");
        Fresh();
        // The delegates refer to this string, so it must outlive the manager, which is destroyed
        // at the end of the round.
        std::string stored;
        AdManager& manager = *AdManager::Instance();
        // The delegates are handed over before Init, so the start already knows that the counters
        // live elsewhere.
        manager.SetCustomPrefsMethods([&stored](std::string_view, std::string_view text) { stored = text; },
                                      [&stored](std::string_view) { return stored; });
        ConfigText config;
        config.entryEnabled = false;  // no interstitial to wait for
        engine::Prefs::SetString(AdConfigDownloader::ConfigKey, config.Json());
        manager.Init();
        EXPECT_FALSE(manager.ArePrefsReadyOrTimedOut());
        manager.MarkSceneLoaded();
        if (declaredReady) {
            manager.MarkCustomPrefsReady();
            EXPECT_TRUE(manager.IsInitFinished());
            // The delegate received the session counter, so the counting went through the custom
            // storage once it was declared ready.
            EXPECT_NE(stored.find("session"), std::string::npos)
                << "the session counted through the delegates";
        } else {
            engine.RunSeconds(59);
            EXPECT_FALSE(manager.IsInitFinished());
            // Together 60.5 s have passed since the scene loaded, just over the limit; at 59 s the
            // wait still held.
            engine.RunSeconds(1.5);
            EXPECT_TRUE(manager.IsInitFinished());
        }
        engine::DestroyImmediate(manager.gameObject());
    }
}

TEST_F(AdManagerTest, WithoutASubConfigurationTheWaitNeverEndsAndDisablingIsLoggedOnce) {
    engine::LogCapture log;
    // The text is well-formed but has no country groups, so there is no sub-configuration to
    // choose.
    engine::Prefs::SetString(AdConfigDownloader::ConfigKey, R"({"id": "empty", "countryGroups": []})");
    AdManager& manager = *AdManager::Instance();
    manager.Init();
    manager.MarkSceneLoaded();
    // The scene is marked as loaded and 20 s pass, yet the wait goes on: here time alone does not
    // end it.
    engine.RunSeconds(20);
    EXPECT_FALSE(manager.IsInitFinished());
    manager.DisableAds();
    // The second call changes nothing and must not repeat the log line.
    manager.DisableAds();
    EXPECT_FALSE(manager.AdsEnabled());
    EXPECT_FALSE(manager.IsRewardedVideoReady());
    int reports = 0;
    for (const engine::LogEntry& entry : log.Entries())
        reports += entry.text.find("adverts are off for this run") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

// Text that is not a full web address leaves the download address empty, so a bad value handed
// over by the caller is not used for a request.
TEST_F(AdManagerTest, AnAddressHandedOverBecomesTheDownloadAddressOnlyWhenItIsAWebAddress) {
    struct Case {
        const char* name;
        const char* url;
        const char* downloadAddress;
    };
    const Case cases[] = {
        {"a web address", "https://ads.example.com/AdConfig.json", "https://ads.example.com/AdConfig.json"},
        {"colons alone", "::bad::", ""},
        {"a relative path", "AdConfig.json", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        AdManager& manager = Started();
        // Set after Started(), because the start fills the parameters and could overwrite it.
        AdParameters::current.waitForConfigUrl = true;
        manager.SetConfigUrl(c.url);
        // Stops the test here if there is no downloader, since the next line reads through the
        // pointer.
        ASSERT_NE(manager.ConfigHandler()->Downloader(), nullptr);
        EXPECT_EQ(manager.ConfigHandler()->Downloader()->configUrl, c.downloadAddress);
        engine::DestroyImmediate(manager.gameObject());
    }
}

}  // namespace
