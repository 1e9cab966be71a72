/*
 * Runs the AdMob back end, the listener hub above it and the advert setter against
 * engine::MobileAds, whose fill and show results a test can choose and whose calls are read back
 * as text. A result goes from the SDK's thread to the back end's drain in a frame, out through the
 * back end's static events, on through the hub's events, and into the handlers that Hear attaches,
 * which write it to heard as name@frame. Step drives that path, so a result of a load or show
 * appears only after it. The manager, events and SDK are process-wide, hence the resets around
 * each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/sdk.h"
#include "game/ads/ad_helper.h"
#include "game/ads/ad_mob_ad_setter.h"
#include "game/ads/ad_mob_manager.h"
#include "game/ads/ads_listener.h"
#include "game/ads/logger.h"
#include "game/ads/module_manager.h"
#include "tests/ads/ads_test_support.h"

namespace {

using engine::AdFill;
using engine::AdShow;
using engine::MobileAds;

using BackEnd = AdMobBase<AdMobManager>;

class AdMobBackEndTest : public ::testing::Test {
protected:
    // The member engine is built before this body and destroyed after the destructor's, so the
    // resets run while an engine exists. The fill is set last so that no reset can undo it; from
    // then on a request is filled unless a test sets something else.
    AdMobBackEndTest() {
        ads_testing::ResetAdsStatics();
        engine::Sdk::ResetForTesting();
        MobileAds::SetFill(AdFill::Always());
    }
    ~AdMobBackEndTest() override {
        engine::Sdk::ResetForTesting();
        ads_testing::ResetAdsStatics();
    }
    // Lets the SDK's thread finish, then runs a frame: the back end's drain
    // sees everything that thread did before it.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            MobileAds::FlushCallbacks();
            // Counted before the frame runs, so an event raised in the first frame is stamped 1.
            // One raised outside Step carries the number of the last frame, which is 0 at the
            // start.
            ++frame;
            engine.RunFrame();
        }
    }
    // The handler keeps a pointer to this fixture, so the event must not be raised once the
    // fixture is gone. The thread is checked at the moment of raising, because heard keeps only
    // the name and the frame.
    void Hear(engine::SdkEvent<>& event, const std::string& name) {
        event.Add(this, [this, name] {
            EXPECT_FALSE(MobileAds::IsSdkThread()) << name << " raised on the SDK's thread";
            heard.push_back(name + "@" + std::to_string(frame));
        });
    }
    // Compares whole texts, so a check that expects 0 proves something only if its text is worded
    // exactly as the SDK would record the call.
    [[nodiscard]] static int Count(const std::string& text) {
        int n = 0;
        for (const std::string& call : MobileAds::CallTexts()) n += call == text ? 1 : 0;
        return n;
    }
    // Needs an Instance() that is not null, so it cannot follow the destruction of the manager's
    // object unless the statics are reset in between.
    AdMobManager& Manager(std::string_view ingameId = "unit-ingame") {
        AdMobManager* manager = AdMobManager::Instance();
        manager->Init("app-1", "unit-entry", ingameId, "unit-rewarded", "unit-banner");
        return *manager;
    }
    // Init joins the hub to the mediation source in force at that moment, so a test that wants
    // another source sets it first.
    AdsListener& Hub() {
        AdsListener& hub = engine::GameObject::Create("AdManager").AddComponent<AdsListener>();
        hub.Init();
        return hub;
    }

    engine::Engine engine;
    std::vector<std::string> heard;
    int frame = 0;
};

TEST_F(AdMobBackEndTest, InitialisesTheSdkAndMakesOneSurvivingObject) {
    AdMobManager& manager = Manager();
    EXPECT_EQ(MobileAds::AppId(), "app-1");
    EXPECT_EQ(AdMobManager::Instance(), &manager);
    EXPECT_EQ(manager.gameObject().name(), "AdMobManager");
    EXPECT_EQ(Count("MobileAds app-1 Initialize"), 1);
    EXPECT_EQ(Count("Interstitial unit-entry LoadAd"), 0) << "initialisation requests nothing";
}

TEST_F(AdMobBackEndTest, AnInterstitialLoadReachesTheHubInTheFirstFrameOnTheMainThread) {
    AdMobManager& manager = Manager();
    Hub();
    Hear(AdsListener::onInterstitialReceivedEvent, "received");
    manager.CacheEntryInterstitial();
    EXPECT_TRUE(heard.empty()) << "nothing is raised inside the call";
    // The second frame is there to catch a repeat: a single entry stamped 1 means the event came
    // in the first frame and not again in the next.
    Step(2);
    EXPECT_EQ(heard, std::vector<std::string>{"received@1"});
}

TEST_F(AdMobBackEndTest, ARewardedCloseRaisesItsOutcomeThenTheDismissal) {
    struct Case {
        const char* name;
        AdShow show;
        std::vector<std::string> heard;
    };
    // The stamps count frames from the show. With a reward both events come in frame 2; a close
    // without one is held six frames longer, and only in frame 8 do the failure and then the
    // dismissal follow.
    const Case cases[] = {
        {"watched", AdShow::Watched(), {"reward@2", "dismissed@2"}},
        {"skipped: the close alone waits out its frames", AdShow::Skipped(), {"no reward@8", "dismissed@8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before ended by destroying the manager's object, after which Instance() gives
        // null; this reset is what lets Manager() make a new one.
        ads_testing::ResetAdsStatics();
        MobileAds::ResetForTesting();
        MobileAds::SetFill(AdFill::Always());
        MobileAds::SetShow(c.show);
        heard.clear();
        AdMobManager& manager = Manager();
        Hub();
        Hear(AdsListener::onRewardedVideoReceivedRewardEvent, "reward");
        Hear(AdsListener::onRewardedVideoFailedReceiveRewardEvent, "no reward");
        Hear(AdsListener::onRewardedVideoDismissedEvent, "dismissed");
        manager.RequestRewardedVideo();
        Step();
        ASSERT_TRUE(manager.IsRewardedVideoLoaded());
        frame = 0;
        ASSERT_TRUE(manager.TryShowRewardedVideo());
        // Ten frames run past the latest expected stamp, 8, so an event repeated shortly after
        // would also show.
        Step(10);
        EXPECT_EQ(heard, c.heard);
        engine::DestroyImmediate(manager.gameObject());
    }
}

TEST_F(AdMobBackEndTest, AnEmptyInGameUnitIsNeverCachedNorRequested) {
    AdMobManager& manager = Manager("");
    manager.CacheInGameIntestitial();
    manager.ForceCacheInterstitial();
    // The entry unit has an id, and its advert loading in the same Step shows that the back end
    // was at work while it left the in-game unit alone.
    manager.CacheEntryInterstitial();
    Step();
    EXPECT_FALSE(manager.IsGameInterstitialCached());
    EXPECT_FALSE(manager.TryShowInGameInterstitialAd());
    EXPECT_TRUE(manager.IsEntryInterstitialCached());
    int ingameCalls = 0;
    for (const engine::AdCall& call : MobileAds::Calls()) ingameCalls += call.adUnitId.empty() ? 1 : 0;
    EXPECT_EQ(ingameCalls, 0);
}

TEST_F(AdMobBackEndTest, BannerHandlersAreAttachedOncePerView) {
    AdMobManager& manager = Manager();
    Hear(BackEnd::onBannerReceivedEvent, "banner");
    Hear(BackEnd::onBannerReceiveFailedEvent, "banner failed");
    manager.LoadBanner();
    manager.LoadBanner();
    Step();
    EXPECT_EQ(heard, std::vector<std::string>{"banner@1"}) << "two loads, one callback, one event";
    EXPECT_EQ(Count("Banner unit-banner Create 320x50 at 1"), 1);
    EXPECT_TRUE(manager.IsBannerVisible());

    manager.DestroyBanner();
    EXPECT_EQ(Count("Banner unit-banner Hide"), 1) << "a destroyed banner leaves the screen";
    EXPECT_EQ(Count("Banner unit-banner Destroy"), 1);
    EXPECT_FALSE(manager.IsBannerLoaded());

    heard.clear();
    // A fill given for one unit takes precedence over the fixture's general one, so this load
    // fails. The frame count is not reset, hence the stamp 2 below.
    MobileAds::SetFill("unit-banner", AdFill::Never());
    manager.LoadBanner();
    Step();
    EXPECT_EQ(Count("Banner unit-banner Create 320x50 at 1"), 2) << "the next load starts clean";
    EXPECT_EQ(heard, std::vector<std::string>{"banner failed@2"});
}

TEST_F(AdMobBackEndTest, TheHubReRaisesInOrderAndStopsTheBannerClose) {
    Manager();
    Hub();
    // Attached in the opposite order to the raises below, so the order in heard can come only from
    // the raises. No frame is run: the hub passes an event on inside Raise, stamped 0.
    Hear(AdsListener::onInterstitialDismissedEvent, "dismissed");
    Hear(AdsListener::onInterstitialReceivedEvent, "received");
    Hear(AdsListener::onBannerHideEvent, "banner hidden");
    BackEnd::onInterstitialReceivedEvent.Raise();
    BackEnd::onInterstitialDismissedEvent.Raise();
    BackEnd::onBannerHideEvent.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"received@0", "dismissed@0"}));
}

TEST_F(AdMobBackEndTest, TheHeyzapSourceIsWiredByNameAndMayBeAbsent) {
    AdHelper::SetMediationSrc(AdHelper::MediationSource::heyzap);
    Logger::Capture log;
    Hub();
    EXPECT_EQ(log.Count("not found"), 12) << "without the module every lookup fails, and nothing stops";

    std::vector<std::function<void()>> joined;
    ModuleClass listener;
    // Offers a single event. Its function stands where the module would add a handler: it keeps
    // the hub's handler in joined, so the test can raise the event by calling it.
    listener.events["onBannerReceivedEvent"] = {ModuleClass::EventType::Action,
                                                [&joined](std::function<void()> h) { joined.push_back(h); }};
    ModuleManager::RegisterClass(std::string(ModuleManager::kHeyzapListenerClass), listener);
    // A new hub is needed, because the first one looked for the class during its own Init, before
    // it was registered.
    Hub();
    Hear(AdsListener::onBannerReceivedEvent, "banner");
    ASSERT_EQ(joined.size(), 1U);
    joined.front()();
    EXPECT_EQ(heard, std::vector<std::string>{"banner@0"});
    // The registered function refers to the local vector joined, so it is taken out before that
    // vector goes.
    ModuleManager::UnregisterClass(ModuleManager::kHeyzapListenerClass);
}

TEST_F(AdMobBackEndTest, NoNewObjectAfterTheBackEndWasDestroyed) {
    AdMobManager& manager = Manager();
    engine::DestroyImmediate(manager.gameObject());
    EXPECT_EQ(AdMobManager::Instance(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("AdMobManager"), nullptr);
    // With no manager behind it, the setter must let a fetch pass without effect and answer false,
    // and not follow the null instance.
    AdMobAdSetter setter;
    setter.FetchInterstitial();
    EXPECT_FALSE(setter.IsInterstitialLoaded());
}

TEST_F(AdMobBackEndTest, TheSetterSwitchesOnceToTheInGameInterstitial) {
    AdMobAdSetter setter;
    setter.Init("app-1", "unit-entry", "unit-ingame", "unit-rewarded", "unit-banner");
    EXPECT_FALSE(setter.IsIngameInterstitialMain());
    setter.FetchInterstitial();
    Step();
    EXPECT_TRUE(setter.IsInterstitialLoaded());
    EXPECT_EQ(setter.GetDebugString(),
              "Cached:\n \\- [Main] Entry: True\n \\- Ingame: False\n \\- Rewarded: False");

    setter.SwitchMainInterstitialToIngame();
    // The repeat must not toggle back: the in-game unit stays the main one.
    setter.SwitchMainInterstitialToIngame();
    EXPECT_TRUE(setter.IsIngameInterstitialMain());
    EXPECT_FALSE(setter.IsInterstitialLoaded()) << "the loaded entry interstitial is not reported";
    setter.ShowInterstitial();
    EXPECT_EQ(Count("Interstitial unit-entry Show"), 0) << "nor shown";
    EXPECT_EQ(setter.GetDebugString(),
              "Cached:\n \\- Entry: True\n \\- [Main] Ingame: False\n \\- Rewarded: False");
    // No Step is needed before counting, since the request is recorded as the call is made.
    setter.FetchInterstitial();
    EXPECT_EQ(Count("Interstitial unit-ingame LoadAd"), 1);
}

}  // namespace
