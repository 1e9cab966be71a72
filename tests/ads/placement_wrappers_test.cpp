#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/rewarded_video_ad.h"
#include "engine/sdk/sdk.h"
#include "game/ads/ad_helper.h"
#include "game/ads/age_tag_manager.h"
#include "game/ads/banner_ad_wrapper.h"
#include "game/ads/blocking_queue.h"
#include "game/ads/interstitial_ad_wrapper.h"
#include "game/ads/rewarded_video_wrapper.h"
#include "tests/ads/ads_test_support.h"

namespace {

using engine::AdFill;
using engine::AdShow;
using engine::MobileAds;

class PlacementWrappersTest : public ::testing::Test {
protected:
    PlacementWrappersTest() {
        ads_testing::ResetAdsStatics();
        engine::Sdk::ResetForTesting();
    }
    ~PlacementWrappersTest() override {
        engine::Sdk::ResetForTesting();
        ads_testing::ResetAdsStatics();
    }
    // One frame as the back end sees it: the SDK answers, the queue drains,
    // the rewarded merge runs.
    void Step(RewardedVideoWrapper* rewarded = nullptr) {
        // Counted before the frame runs, so events raised during the first Step are noted as step
        // 1.
        ++step;
        engine.RunFrame();
        MobileAds::FlushCallbacks();
        Drain();
        // Runs after the drain, so a report queued here is raised by the next Step, one number
        // later.
        if (rewarded != nullptr) rewarded->FrameUpdate();
    }
    void Drain() {
        // The SDK's pending callbacks are flushed first, so that their actions are already in the
        // queue when the loop empties it.
        MobileAds::FlushCallbacks();
        while (auto action = queue->DequeueNonBlocking()) action();
    }
    [[nodiscard]] static int LoadCount() {
        int loads = 0;
        for (const engine::AdCall& call : MobileAds::Calls()) loads += call.operation == "LoadAd" ? 1 : 0;
        return loads;
    }
    [[nodiscard]] static std::optional<engine::AdRequest> LastRequest() {
        std::optional<engine::AdRequest> last;
        // Later requests overwrite earlier ones, and calls without a request are passed over. The
        // result is empty when nothing was ever requested.
        for (const engine::AdCall& call : MobileAds::Calls()) {
            if (call.request) last = call.request;
        }
        return last;
    }
    void Note(const std::string& what) {
        // Each noted event is also checked for its thread, so a wrapper that skips the queue fails
        // even when its text and step are right.
        EXPECT_FALSE(MobileAds::IsSdkThread()) << what << " raised on the SDK's thread";
        heard.push_back(what + "@" + std::to_string(step));
    }

    engine::Engine engine;
    std::shared_ptr<BlockingQueue<PendingAction>> queue = std::make_shared<BlockingQueue<PendingAction>>();
    std::vector<std::string> heard;
    int step = 0;
};

TEST_F(PlacementWrappersTest, RequestsCarryTheAdvertSettings) {
    struct Case {
        const char* name;
        AdHelper::AdContentFiltering filter;
        std::optional<int> storedAge;  // against a child-directed limit of 13; none: no tag
        bool testMode;
        std::vector<std::pair<std::string, std::string>> extras;
        std::optional<bool> childDirected;
        std::vector<std::string> testDevices;
    };
    const Case cases[] = {
        {"filter PG, tag false, no consent value",
         AdHelper::AdContentFiltering::PG,
         14,
         false,
         {{"max_ad_content_rating", "PG"}},
         false,
         {}},
        {"filter None and no tag",
         AdHelper::AdContentFiltering::None,
         std::nullopt,
         false,
         {},
         std::nullopt,
         {}},
        {"test mode sends the devices in order",
         AdHelper::AdContentFiltering::MA,
         std::nullopt,
         true,
         {{"max_ad_content_rating", "MA"}},
         std::nullopt,
         {"dev-1", "dev-2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded calls are cleared for each case; otherwise a Load that sends nothing would
        // be judged by the request of the case before. The prefs go too, so no age is carried
        // over.
        MobileAds::ResetForTesting();
        engine::Prefs::DeleteAll();
        AdHelper::SetAdContentFilteringVal(c.filter);
        AdHelper::testModeEnabled = c.testMode;
        AdHelper::testDevices = {"dev-1", "dev-2"};
        AgeTagConfig& config = AgeTagManager::currentConfig;
        config.SystemEnabled = true;
        config.tag_for_under_age_of_consent = -1;
        // A limit of -1 leaves the tag out. With a limit of 13, the stored age of 14 is not under
        // it, so the tag is sent as false.
        config.TagForChildDirectedTreatment = c.storedAge ? 13 : -1;
        if (c.storedAge) AgeTagManager::SetAge(*c.storedAge);

        InterstitialAdWrapper wrapper;
        wrapper.Create("unit-entry", queue);
        wrapper.Load();
        const auto request = LastRequest();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->Extras(), c.extras);
        EXPECT_EQ(request->TagForChildDirectedTreatment(), c.childDirected);
        EXPECT_EQ(request->TestDevices(), c.testDevices);
    }
}

TEST_F(PlacementWrappersTest, UnderAgeOfConsentIsAnExtraOnlyWhenTrue) {
    AgeTagConfig& config = AgeTagManager::currentConfig;
    config.SystemEnabled = true;
    config.TagForChildDirectedTreatment = -1;
    config.tag_for_under_age_of_consent = 15;
    // 12 is under the limit of 15, so the extra is sent as "true". The child-directed limit is -1,
    // and that tag stays unset.
    AgeTagManager::SetAge(12);
    RewardedVideoWrapper wrapper;
    wrapper.Create("unit-rewarded", queue);
    wrapper.Load();
    ASSERT_TRUE(LastRequest());
    EXPECT_EQ(LastRequest()->Extra("tag_for_under_age_of_consent"), "true");
    EXPECT_EQ(LastRequest()->TagForChildDirectedTreatment(), std::nullopt);
}

TEST_F(PlacementWrappersTest, LoadGuards) {
    // Two answers in order, each after one frame: a failure and then a fill. The gap lets the test
    // call Load again while the first request is still open.
    MobileAds::QueueFills("unit-entry", {AdFill::Never().After(1), AdFill::Always().After(1)});
    InterstitialAdWrapper wrapper;
    wrapper.Load();
    EXPECT_EQ(LoadCount(), 0) << "uncreated";
    wrapper.Create("unit-entry", queue);
    wrapper.Load();
    wrapper.Load();
    EXPECT_TRUE(wrapper.IsLoading());
    EXPECT_EQ(LoadCount(), 1) << "two loads before an answer";
    Step();
    EXPECT_FALSE(wrapper.IsLoading());
    wrapper.Load();
    // The count runs over the whole test: the failed request and this one make 2, and it must stay
    // there once the ad is loaded.
    EXPECT_EQ(LoadCount(), 2) << "after a failure the next load asks again";
    Step();
    EXPECT_TRUE(wrapper.IsLoaded());
    wrapper.Load();
    EXPECT_EQ(LoadCount(), 2) << "loaded";
}

TEST_F(PlacementWrappersTest, ABannerLoadsOnceForTheWrappersLife) {
    MobileAds::SetFill(AdFill::Always());
    BannerAdWrapper banner;
    banner.Create("unit-banner", {320.9F, 50.2F}, BannerPosition::Bottom, queue);
    banner.Load();
    Step();
    ASSERT_TRUE(banner.IsLoaded());
    banner.Load();
    banner.Load();
    EXPECT_EQ(LoadCount(), 1);
    bool created = false;
    // 320.9 by 50.2 is cut, not rounded, to 320x50, and Bottom is passed as 1.
    for (const engine::AdCall& call : MobileAds::Calls()) created |= call.operation == "Create 320x50 at 1";
    EXPECT_TRUE(created) << "the size cut to whole pixels, the position by number";

    banner.Destroy();
    EXPECT_FALSE(banner.IsLoaded());
    banner.Create("unit-banner", {320, 50}, BannerPosition::Bottom, queue);
    banner.Load();
    EXPECT_EQ(LoadCount(), 2) << "a destroyed banner starts clean";
}

TEST_F(PlacementWrappersTest, CallbacksAreRaisedOnTheMainThreadInTheFirstDrain) {
    // The failure comes two frames after the load, so step 2 is the earliest drain that can raise
    // it. The third Step would show a late or repeated event.
    MobileAds::SetFill("unit-entry", AdFill::FailWithoutMessage().After(2));
    InterstitialAdWrapper wrapper;
    wrapper.Create("unit-entry", queue);
    wrapper.AdLoadFailEvent.Add(this, [this](const std::string& id, const std::string& message) {
        Note("failed " + id + " " + message);
    });
    wrapper.Load();
    Step();
    Step();
    Step();
    // A failure without a message reaches the subscriber as the text "nullmessage".
    EXPECT_EQ(heard, (std::vector<std::string>{"failed unit-entry nullmessage@2"}));
}

TEST_F(PlacementWrappersTest, ACallbackWithoutSubscriberQueuesNothing) {
    MobileAds::SetFill(AdFill::Always());
    InterstitialAdWrapper wrapper;
    wrapper.Create("unit-entry", queue);
    wrapper.Load();
    MobileAds::FlushCallbacks();
    EXPECT_TRUE(wrapper.IsLoaded());
    wrapper.AdLoadSuccessEvent.Add(this, [this](const std::string&) { Note("late subscriber"); });
    // Whether to queue is decided when the callback arrives, not when the queue is drained, so a
    // subscriber added afterwards hears nothing of it.
    EXPECT_FALSE(queue->DequeueNonBlocking()) << "the loaded callback came while nobody listened";
    EXPECT_TRUE(wrapper.TryShow());
    MobileAds::FlushCallbacks();
    EXPECT_FALSE(queue->DequeueNonBlocking()) << "nobody listens to the opening or the close";
    EXPECT_TRUE(heard.empty());
}

TEST_F(PlacementWrappersTest, RewardedCloseReportsMergeRewardAndClose) {
    struct Case {
        const char* name;
        std::optional<int> rewardAfter;
        std::optional<int> closeAfter;
        std::string report;  // "<rewarded>@<step of the drain that raised it>"
    };
    // The show is made between steps; step n counts the n-th frame after it.
    const Case cases[] = {
        {"reward and close together", 0, 0, "closed true@2"},
        {"close alone waits out its frames", std::nullopt, 0, "closed false@8"},
        {"reward, close four frames later", 0, 4, "closed true@5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MobileAds::ResetForTesting();
        heard.clear();
        // Restarted for each case, since the expected reports name the step counted from that
        // case's own show.
        step = 0;
        MobileAds::SetFill(AdFill::Always());
        AdShow show;
        show.rewardAfterFrames = c.rewardAfter;
        show.closeAfterFrames = c.closeAfter;
        MobileAds::SetShow(show);
        RewardedVideoWrapper wrapper;
        wrapper.Create("unit-rewarded", queue);
        wrapper.AdClosedEvent.Add(this, [this](const std::string&, bool rewarded) {
            Note(std::string("closed ") + (rewarded ? "true" : "false"));
        });
        wrapper.Load();
        // This fill needs no frame, so a drain alone finishes the load and the step count is still
        // 0 at the show.
        Drain();
        ASSERT_TRUE(wrapper.TryShow());
        // A close alone is held back for six frames in case a reward follows, and is reported in
        // step 8. A close four frames after the show is merged in step 4 and reported in step 5.
        // Ten steps cover the slowest case and would also show a second report.
        for (int i = 0; i < 10; ++i) Step(&wrapper);
        EXPECT_EQ(heard, std::vector<std::string>{c.report});
    }
}

TEST_F(PlacementWrappersTest, AShowWithNothingLoadedChangesNothing) {
    RewardedVideoWrapper rewarded;
    rewarded.Create("unit-rewarded", queue);
    EXPECT_FALSE(rewarded.TryShow());
    rewarded.FrameUpdate();
    // The refused show must not start the wait for a reward, so the counter is still 0 after a
    // FrameUpdate.
    EXPECT_EQ(rewarded.GetDebugInfo(), "Waited: 0/6");
    InterstitialAdWrapper uncreated;
    EXPECT_FALSE(uncreated.TryShow());
    EXPECT_FALSE(uncreated.IsLoaded());
}

}  // namespace
