// The advert manager's request queue, its retries, the show tests and
// shows, the re-raised back-end events and the debug text, over a recording
// back end.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/ads/ad_config_handler.h"
#include "game/ads/logger.h"
#include "tests/ads/ad_manager_test_support.h"

namespace {

using ads_testing::AdManagerTest;
using ads_testing::ConfigText;
using RequestType = AdManager::RequestType;
using Calls = std::vector<std::string>;

// The recording back end notes the calls made to it and answers from flags that the tests set, so
// fetches and shows can be counted and timed with no real advert. Requests go through the
// manager's queue, which hands the head to the back end on a later frame; the tests therefore run
// frames between asking and checking. Handlers are called directly to play the back end's reports.
// Tests with several cases destroy their manager at the end of a round, so the next one begins
// with an empty record.
class AdManagerQueueTest : public AdManagerTest {
protected:
    [[nodiscard]] int Count(const char* call) const {
        return static_cast<int>(std::count(setter->calls.begin(), setter->calls.end(), call));
    }
    // How long, in seconds of the given step, until the back end hears `call` again.
    double SecondsUntil(const char* call, double limit) {
        // Waiting for the count to rise, not for the call to be present, keeps earlier calls of
        // the same name from ending the wait. If the call does not come, the result is about
        // `limit`, which fails the caller's comparison.
        const int before = Count(call);
        double waited = 0;
        while (Count(call) == before && waited < limit) {
            engine.RunFrame(0.05F);
            waited += 0.05;
        }
        return waited;
    }
    static bool EndsWith(const std::string& text, const std::string& end) {
        // The length is tested first because the subtraction is unsigned and would wrap for a text
        // shorter than the ending.
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
};

// The head stays in the queue while its load is awaited, which is what lets a second request of
// the same type be recognised and refused. Another type is added behind it.
TEST_F(AdManagerQueueTest, OneRequestAtATimeADuplicateOfTheHeadIsRejected) {
    Logger::Capture log;
    AdManager& manager = Recording();
    manager.EnqueueInterstitialRequest();
    manager.EnqueueInterstitialRequest();
    EXPECT_EQ(log.Count("Ad request queue already contains: Interstitial"), 1);
    manager.EnqueueRewardedRequest();
    EXPECT_EQ(manager.RequestQueue(),
              (std::vector<RequestType>{RequestType::Interstitial, RequestType::Rewarded}));
    EXPECT_TRUE(setter->calls.empty()) << "the first fetch waits one frame";
    engine::Time::SetTimeScale(0);  // the poll and the pause are real time
    engine.RunFrame(0.05F);
    EXPECT_EQ(setter->calls, Calls{"FetchInterstitial"});
    manager.EnqueueInterstitialRequest();
    EXPECT_EQ(log.Count("Ad request queue already contains: Interstitial"), 2)
        << "its entry is still the head";
    // A load that never answers leaves the queue after about 3 s; the next one follows 1 s later.
    const double gap = SecondsUntil("FetchRewardedVideo", 10);
    // About 3 s of polling plus the 1 s pause make 4 s; the tolerance of 0.15 s is three frames of
    // the step used.
    EXPECT_NEAR(gap, 4.0, 0.15);
    EXPECT_TRUE(log.Holds("Finished ad request: Interstitial, timeout left: "));
    // A loaded answer ends the poll at once.
    setter->rewardedVideoLoaded = true;
    // The video was fetched just now and 1.2 s is well short of the 3 s limit, so an empty queue
    // shows that the loaded flag ended the poll.
    engine.RunSeconds(1.2, 0.05F);
    EXPECT_TRUE(manager.RequestQueue().empty());
    engine.RunSeconds(0.2, 0.05F);
    manager.EnqueueRewardedRequest();
    engine.RunFrame(0.05F);
    EXPECT_EQ(Count("FetchRewardedVideo"), 2) << "the queue does not test for a loaded advert";
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

// A close asks for the next advert after 2 s, a failure after 10 s. While a retry is pending,
// further reports of the same kind must not add another, or a run of failures would multiply the
// requests.
TEST_F(AdManagerQueueTest, ClosesAndFailuresRetryByNameOnceAPendingTypeAtATime) {
    struct Case {
        const char* name;
        void (AdManager::*handler)();
        const char* fetch;
        double after;
    };
    const Case cases[] = {
        {"interstitial closed", &AdManager::InterstitialDismissed, "FetchInterstitial", 2},
        {"interstitial failed to load", &AdManager::InterstitialReceiveFailed, "FetchInterstitial", 10},
        {"interstitial failed to show", &AdManager::InterstitialShowFailed, "FetchInterstitial", 10},
        {"video closed", &AdManager::RewardedVideoDismissed, "FetchRewardedVideo", 2},
        {"video failed to load", &AdManager::RewardedVideoReceiveFailed, "FetchRewardedVideo", 10},
        {"video failed to play", &AdManager::RewardedVideoShowFailed, "FetchRewardedVideo", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        AdManager& manager = Recording();
        // Three reports in a row leave one retry, not three.
        for (int i = 0; i < 3; ++i) (manager.*c.handler)();
        // The extra 0.05 s is the frame the queue waits before its first fetch. After a close the
        // expected time is 2.05 s, and 0.11 s allows for about two frames either way.
        EXPECT_NEAR(SecondsUntil(c.fetch, 15), c.after + 0.05, 0.11);
        // This is longer than the longest retry delay, so a second or third retry would have
        // reached the back end by now.
        engine.RunSeconds(15, 0.05F);
        EXPECT_EQ(Count(c.fetch), 1);
        engine::DestroyImmediate(manager.gameObject());
    }
}

// The entry unit gets a single chance: a close or a failed load moves the back end to the in-game
// unit and ends the start-up's wait for the entry advert.
TEST_F(AdManagerQueueTest, AClosedOrFailedInterstitialSwitchesToTheInGameUnit) {
    for (void (AdManager::*handler)() :
         {&AdManager::InterstitialDismissed, &AdManager::InterstitialReceiveFailed}) {
        Fresh();
        AdManager& manager = Recording();
        // Without this the check after the handler would prove nothing, as the wait might have
        // been over from the start.
        ASSERT_FALSE(manager.IsInitialInterstitialCachedOrTimedOut());
        (manager.*handler)();
        EXPECT_TRUE(setter->ingameMain);
        EXPECT_TRUE(manager.IsInitialInterstitialCachedOrTimedOut()) << "the start-up stops waiting";
        engine::DestroyImmediate(manager.gameObject());
    }
}

TEST_F(AdManagerQueueTest, ABannerThatFailsThreeTimesIsRetriedOnce) {
    AdManager& manager = Recording();
    manager.CreateStandardBanner();
    engine.RunFrame();
    EXPECT_EQ(Count("LoadBanner"), 1);
    // The failures come 2 s apart, and the 10 s afterwards leave room for late retries. Two loads
    // in total are the first one and a single retry.
    for (int i = 0; i < 3; ++i) {
        manager.BannerReceiveFailed();
        engine.RunSeconds(2);
    }
    engine.RunSeconds(10);
    EXPECT_EQ(Count("LoadBanner"), 2);
}

TEST_F(AdManagerQueueTest, TheEntryInterstitialShowsOnlyWhatIsLoadedAndAllowed) {
    struct Case {
        const char* name;
        bool entryEnabled, online, loaded, shown;
    };
    const Case cases[] = {
        {"everything ready", true, true, true, true},
        {"entry disabled", false, true, true, false},
        {"offline", true, false, true, false},
        {"nothing loaded", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdManager& manager = FreshRecording(c.entryEnabled);
        // The counter is raised in all the cases, so only the listed conditions decide the
        // outcome.
        manager.IncrementCountersForTrigger(AdManager::CounterGameplayTriggerName, 1);
        setter->interstitialLoaded = c.loaded;
        // The flag is copied into the lambda because the function is stored in the shared
        // parameters and may outlive this round's case.
        AdParameters::current.isConnected = [online = c.online] { return online; };
        // The question comes before the attempt, since a show may change the state the answer
        // depends on.
        EXPECT_EQ(manager.CanShowEntryInterstitial(), c.shown);
        EXPECT_EQ(manager.TryShowEntryInterstitial(), c.shown);
        EXPECT_EQ(Count("ShowInterstitial"), c.shown ? 1 : 0);
        engine::DestroyImmediate(manager.gameObject());
    }
}

// Meeting the trigger and the threshold is not enough: the counter and the first-show flag change
// only after the back end has shown something.
TEST_F(AdManagerQueueTest, AnInGameInterstitialCountsAsShownOnlyWhenTheBackEndShowsIt) {
    struct Case {
        const char* name;
        const char* trigger;
        int games;
        bool loaded, shown;
    };
    // First threshold 1 game, later ones 2.
    const Case cases[] = {
        {"trigger met and loaded", "trigger_ingame", 1, true, true},
        {"not one of the show triggers", "trigger_other", 1, true, false},
        {"counter not reached", "trigger_ingame", 0, true, false},
        {"nothing loaded", "trigger_ingame", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        AdManager& manager = Recording();
        manager.IncrementCountersForTrigger(AdManager::CounterGameplayTriggerName, c.games);
        setter->interstitialLoaded = c.loaded;
        EXPECT_EQ(manager.ShowInGameInterstitial(c.trigger), c.shown);
        AdConfigHandler& handler = *manager.ConfigHandler();
        EXPECT_EQ(handler.firstGameInterstitialShown, c.shown);
        // With nothing loaded the counter stays at 1, so the next request can still show the
        // advert; after a show it returns to 0 and the later threshold of 2 applies.
        EXPECT_EQ(handler.GetCounterValue("gameplay"), c.shown ? 0 : c.games) << "reset only by a show";
        EXPECT_EQ(Count("ShowInterstitial"), c.shown ? 1 : 0);
        engine::DestroyImmediate(manager.gameObject());
    }
}

TEST_F(AdManagerQueueTest, ARewardedVideoShowLowersTheVideoCountersOnlyOnline) {
    AdManager& manager = Recording();
    AdParameters::current.isConnected = [] { return false; };
    Logger::Capture log;
    manager.ShowRewardedVideo();
    EXPECT_TRUE(log.Holds("Show rewarded video failed. No connection."));
    EXPECT_EQ(Count("ShowRewardedVideo"), 0);
    // Connectivity is asked at the time of the show, so replacing the function is enough and no
    // new start is needed.
    AdParameters::current.isConnected = [] { return true; };
    manager.ShowRewardedVideo();
    EXPECT_EQ(Count("ShowRewardedVideo"), 1);
}

// Listeners subscribe to the manager's static events, not to the back end, so a handler that
// raised the wrong event or none would leave them unaware.
TEST_F(AdManagerQueueTest, EveryBackEndEventIsRaisedAgainAsTheManagersOwn) {
    struct Case {
        void (AdManager::*handler)();
        AdManager::Event* event;
    };
    const Case cases[] = {
        {&AdManager::BannerReceived, &AdManager::BannerReceivedEvent},
        {&AdManager::BannerReceiveFailed, &AdManager::BannerReceiveFailedEvent},
        {&AdManager::BannerClicked, &AdManager::BannerClickedEvent},
        {&AdManager::BannerCollapsed, &AdManager::BannerCollapsedEvent},
        {&AdManager::InterstitialReceived, &AdManager::InterstitialReceivedEvent},
        {&AdManager::InterstitialReceiveFailed, &AdManager::InterstitialReceiveFailedEvent},
        {&AdManager::InterstitialShown, &AdManager::InterstitialShownEvent},
        {&AdManager::InterstitialShowFailed, &AdManager::InterstitialShowFailedEvent},
        {&AdManager::InterstitialDismissed, &AdManager::InterstitialDismissedEvent},
        {&AdManager::InterstitialClicked, &AdManager::InterstitialClickedEvent},
        {&AdManager::RewardedVideoReceived, &AdManager::RewardedVideoReceivedEvent},
        {&AdManager::RewardedVideoReceiveFailed, &AdManager::RewardedVideoReceiveFailedEvent},
        {&AdManager::RewardedVideoDismissed, &AdManager::RewardedVideoDismissedEvent},
        {&AdManager::RewardedVideoShown, &AdManager::RewardedVideoShownEvent},
        {&AdManager::RewardedVideoShowFailed, &AdManager::RewardedVideoFailedToPlayEvent},
        {&AdManager::RewardedVideoReceivedReward, &AdManager::RewardedVideoReceivedRewardEvent},
        {&AdManager::RewardedVideoReceiveRewardFailed, &AdManager::RewardedVideoReceiveRewardFailedEvent},
        {&AdManager::RewardedVideoLeavingApp, &AdManager::RewardedVideoLeavingAppEvent},
        {&AdManager::RewardedVideoClicked, &AdManager::RewardedVideoClickedEvent},
    };
    AdManager& manager = Recording();
    int heard = 0;
    const int key = 0;
    // The listeners share one counter and are added after the start, so only the handlers called
    // below are heard.
    for (const Case& c : cases) c.event->Add(key, [&heard] { ++heard; });
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        (manager.*cases[i].handler)();
        // The running total must be 1 after the first handler, 2 after the second and so on. A
        // handler that raises nothing, or raises a second event from this table, breaks the sum at
        // its own index.
        EXPECT_EQ(heard, static_cast<int>(i) + 1) << "each handler raises its own event once";
    }
}

TEST_F(AdManagerQueueTest, TheDebugTextEndsWithTheQueue) {
    AdManager& manager = Recording();
    EXPECT_TRUE(EndsWith(manager.GetDebugString(), "Request queue:-"));
    setter->debugString = "\nRecording back end";
    EXPECT_NE(manager.GetDebugString().find("\nRecording back end"), std::string::npos);
    manager.EnqueueRewardedRequest();
    manager.EnqueueInterstitialRequest();
    // The head is printed as the request being worked on, even before its fetch, and the others
    // follow, each with a trailing comma and space.
    EXPECT_TRUE(
        EndsWith(manager.GetDebugString(), "Request queue:Working (Rewarded) | Queued: Interstitial, "));
    const std::string text = manager.GetDebugString();
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text.
    EXPECT_EQ(text.rfind("\nConfig valid: ", 0), 0U);
    EXPECT_NE(text.find("Timeouts: R"), std::string::npos);
    EXPECT_NE(text.find("\nUses mock ads: False"), std::string::npos);
}

}  // namespace
