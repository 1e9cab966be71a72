/*
 * Plays mock adverts through MockAdSetter on simulated engine time and listens to what AdsListener
 * reports. An advert must be fetched and then given three seconds before showing it draws a
 * button. A click on that button ends the advert, and the frames run afterwards deliver its
 * events. The handlers write short names into one list, so the tests can check the order of events
 * as well as their number.
 */
#include "game/ads/mock_ad_setter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/immediate_gui_tester.h"
#include "game/ads/ads_listener.h"
#include "game/ads/logger.h"
#include "tests/ads/ads_test_support.h"

namespace {

using engine::ImmediateGuiTester;

// Places an AdsListener on the object that becomes the setter's parent, and gives the entry and
// in-game interstitials different units; the test that needs equal ones calls Init again.
class MockAdSetterTest : public ::testing::Test {
protected:
    MockAdSetterTest() {
        ads_testing::ResetAdsStatics();
        engine::GameObject& manager = engine::GameObject::Create("AdManager");
        manager.AddComponent<AdsListener>();
        setter.SetParent(manager);
        setter.Init("app", "unit-entry", "unit-ingame", "unit-rewarded", "unit-banner");
        const std::vector<std::pair<engine::SdkEvent<>*, std::string>> events = {
            {&AdsListener::onInterstitialReceivedEvent, "received"},
            {&AdsListener::onInterstitialDismissedEvent, "dismissed"},
            {&AdsListener::onRewardedVideoReceivedEvent, "video received"},
            {&AdsListener::onRewardedVideoReceivedRewardEvent, "reward"},
            {&AdsListener::onRewardedVideoFailedReceiveRewardEvent, "no reward"},
            {&AdsListener::onRewardedVideoDismissedEvent, "video dismissed"},
            {&AdsListener::onBannerReceivedEvent, "banner"},
        };
        // The events are static, so the handlers are keyed by the fixture. Each handler copies its
        // name, because the table is gone once the constructor returns.
        for (const auto& [event, name] : events)
            event->Add(this, [this, name = name] { heard.push_back(name); });
    }
    ~MockAdSetterTest() override { ads_testing::ResetAdsStatics(); }

    engine::Engine engine;
    MockAdSetter setter;
    std::vector<std::string> heard;
};

TEST_F(MockAdSetterTest, LoadsAfterThreeSecondsOfRealTimeAndDropsASecondFetch) {
    Logger::Capture log;
    engine::Time::SetTimeScale(0);  // a paused game still gets its advert
    setter.FetchInterstitial();
    engine.RunSeconds(1.5);
    // Comes halfway through the first wait. At 3.1 seconds the advert is loaded although this
    // fetch is only 1.6 seconds old, so it did not restart the wait.
    setter.FetchInterstitial();
    EXPECT_FALSE(setter.IsInterstitialLoaded());
    engine.RunSeconds(1.6);
    EXPECT_TRUE(setter.IsInterstitialLoaded());
    // By now the second fetch is 5.1 seconds old; had it been queued, a second "received" would
    // have been heard.
    engine.RunSeconds(3.5);
    EXPECT_EQ(heard, std::vector<std::string>{"received"});
    EXPECT_EQ(log.Count("Already waiting for mock interstitial (unit-entry), ignoring request"), 1);
    // The time scale is static and would otherwise leave the following tests paused.
    engine::Time::SetTimeScale(1);
}

TEST_F(MockAdSetterTest, TheInterstitialIsOneFullScreenButtonInFront) {
    // Asking for an advert before one is loaded must be harmless, and must not be remembered and
    // shown later.
    setter.ShowInterstitial();
    engine.RunFrame();
    EXPECT_TRUE(ImmediateGuiTester::Texts().empty()) << "nothing loaded, nothing drawn";
    setter.FetchInterstitial();
    engine.RunSeconds(3.1);
    setter.ShowInterstitial();
    engine.RunFrames(2);
    const std::string label = "This is an interstitial\nAd unit: unit-entry";
    ASSERT_NE(ImmediateGuiTester::Find(label), nullptr);
    EXPECT_EQ(ImmediateGuiTester::Find(label)->depth, -1);
    ImmediateGuiTester::ClickButton(label);
    engine.RunFrames(2);
    EXPECT_EQ(engine::GameObject::Find("MockAd"), nullptr);
    // Showing uses the advert up; another one needs a new fetch.
    EXPECT_FALSE(setter.IsInterstitialLoaded());
    EXPECT_EQ(heard, (std::vector<std::string>{"received", "dismissed"}));
}

TEST_F(MockAdSetterTest, FailureOnARewardedVideoIsNeverRewarded) {
    setter.FetchRewardedVideo();
    engine.RunSeconds(3.1);
    setter.ShowRewardedVideo();
    engine.RunFrames(2);
    ImmediateGuiTester::ClickButton("Failure");
    engine.RunFrames(2);
    // The refusal has to arrive before the dismissal, so a listener knows the outcome by the time
    // the video is reported closed.
    EXPECT_EQ(heard, (std::vector<std::string>{"video received", "no reward", "video dismissed"}));
    EXPECT_FALSE(setter.IsRewardedVideoLoaded());
}

TEST_F(MockAdSetterTest, SameUnitForEntryAndInGameSetsOnlyTheEntryFlag) {
    setter.Init("app", "unit-same", "unit-same", "unit-rewarded", "");
    setter.FetchInterstitial();
    engine.RunSeconds(3.1);
    setter.SwitchMainInterstitialToIngame();
    // The question now concerns the in-game flag. It is false although the very same unit is
    // loaded, because the load was booked under entry alone.
    EXPECT_FALSE(setter.IsInterstitialLoaded());
    EXPECT_EQ(setter.GetDebugString(),
              "Cached:\n \\- Entry: True\n \\- [Main] Ingame: False\n \\- Rewarded: False");
}

TEST_F(MockAdSetterTest, NoBannerEver) {
    Logger::Capture log;
    setter.LoadBanner();
    // Longer than the three seconds an interstitial takes, so a late banner event would have been
    // heard.
    engine.RunSeconds(4);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.Count("Mock banners arent supported"), 1);
}

}  // namespace
