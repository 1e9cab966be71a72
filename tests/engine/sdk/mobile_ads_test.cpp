/*
 * Checks the simulated ads SDK, whose callbacks run on a thread of its own and not on the game's.
 * A test scripts the outcome of loads with AdFill and of shows with AdShow, attaches a Heard to
 * the ad, and then loads, shows and runs frames. Heard notes each callback with the frame number
 * the test last stored, so that number must be set before the frame runs. Outside lockstep a test
 * also has to flush the callbacks before it reads the notes, or it would race with the SDK's
 * thread.
 */
#include "engine/sdk/mobile_ads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/banner_view.h"
#include "engine/sdk/interstitial_ad.h"
#include "engine/sdk/rewarded_video_ad.h"
#include "tests/engine/sdk/sdk_fixture.h"

namespace enginetest {
namespace {

using engine::AdCallback;
using engine::AdFill;
using engine::AdRequest;
using engine::AdShow;
using engine::MobileAds;

// What the SDK's thread told the game: "<callback>@<frame>", frame 0 being
// before the first frame; and on which threads.
class Heard {
public:
    void Note(const std::string& what) {
        // Runs on the SDK's thread while the test may be reading, so the vector and the set are
        // touched only under the lock. The frame number and the off-thread flag are used without
        // it and are atomic for that reason.
        std::lock_guard lock(mutex);
        notes.push_back(what + "@" + std::to_string(frame.load()));
        // A set keeps one entry per thread, so a size of 1 means that all callbacks came from the
        // same thread.
        threads.insert(std::this_thread::get_id());
        if (!MobileAds::IsSdkThread()) offSdkThread = true;
    }
    template <class Ad>
    void Listen(Ad& ad) {
        ad.OnAdLoaded().Add(this, [this] { Note("loaded"); });
        ad.OnAdFailedToLoad().Add(this, [this](const engine::AdFailedToLoadEventArgs& e) {
            // The message is optional, and a visible placeholder keeps a failure without one apart
            // from a failure whose text is blank.
            Note("failed " + std::to_string(e.code) + " " + e.message.value_or("(no message)"));
        });
        ad.OnAdOpening().Add(this, [this] { Note("opening"); });
        ad.OnAdClicked().Add(this, [this] { Note("clicked"); });
        ad.OnAdClosed().Add(this, [this] { Note("closed"); });
    }
    void ListenForRewards(engine::RewardBasedVideoAd& ad) {
        Listen(ad);
        ad.OnAdRewarded().Add(this, [this](const engine::Reward& r) {
            // The amount is cut to a whole number so that the note reads "coins 1" without
            // decimals.
            Note("rewarded " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        });
    }
    std::vector<std::string> Notes() {
        // Returns a copy made under the lock, so the caller can compare it while the SDK's thread
        // goes on adding notes.
        std::lock_guard lock(mutex);
        return notes;
    }
    std::set<std::thread::id> Threads() {
        std::lock_guard lock(mutex);
        return threads;
    }

    std::atomic<int> frame = 0;
    std::atomic<bool> offSdkThread = false;

private:
    std::mutex mutex;
    std::vector<std::string> notes;
    std::set<std::thread::id> threads;
};

class MobileAdsTest : public SdkTest {
protected:
    // Before `heard` goes: the SDK's thread may still hold callbacks that write to it.
    ~MobileAdsTest() override { engine::Sdk::ResetForTesting(); }
    // Runs `count` frames, letting the SDK's thread answer after each.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            heard.frame =
                engine::Time::frameCount() + 1;  // first: the SDK's thread may answer during the frame
            engine.RunFrame();
            // Lets the answers of this frame be noted before the loop moves the frame number on.
            // Otherwise a late callback could be stamped with the next frame.
            MobileAds::FlushCallbacks();
        }
    }
    const AdRequest request = AdRequest::Builder().Build();
    Heard heard;
};

TEST_F(MobileAdsTest, CallbacksComeOnTheSdksOwnThreadInTheScriptedOrder) {
    MobileAds::SetFill(AdFill::Always());
    AdShow show = AdShow::Watched();
    // A click is added to the watched show so that the test can see its place, between opening and
    // closed.
    show.isClicked = true;
    MobileAds::SetShow(show);
    engine::InterstitialAd ad("unit-entry");
    heard.Listen(ad);

    ad.LoadAd(request);
    MobileAds::FlushCallbacks();
    EXPECT_TRUE(ad.IsLoaded());
    ad.Show();
    // Checked before the flush: Show itself uses up the loaded ad, without waiting for the closed
    // callback.
    EXPECT_FALSE(ad.IsLoaded());  // shown once; the next show needs a load
    MobileAds::FlushCallbacks();

    EXPECT_EQ(heard.Notes(), (std::vector<std::string>{"loaded@0", "opening@0", "clicked@0", "closed@0"}));
    ASSERT_EQ(heard.Threads().size(), 1u);
    EXPECT_NE(*heard.Threads().begin(), std::this_thread::get_id());
    EXPECT_FALSE(heard.offSdkThread);
    EXPECT_FALSE(MobileAds::IsSdkThread());
}

// In lockstep every callback has run by the time the call or the frame that
// handed it over returns, with no flush: what a replay needs to hear each
// callback in the same frame on every run.
TEST_F(MobileAdsTest, InLockstepEachCallbackHasRunWhenItsHandOverReturns) {
    // Switched on before the load, so that load and show both run in lockstep.
    MobileAds::SetLockstep(true);
    MobileAds::SetFill(AdFill::Always().After(2));
    engine::InterstitialAd ad("unit-lockstep");
    heard.Listen(ad);
    std::vector<std::size_t> heardAfterEachFrame;
    ad.LoadAd(request);
    for (int frame = 1; frame <= 3; ++frame) {
        heard.frame = frame;
        engine.RunFrame();
        // Read straight after the frame with no flush, which is the point of the test. The fill is
        // due after two frames, so the counts are 0, 1 and 1.
        heardAfterEachFrame.push_back(heard.Notes().size());
    }
    EXPECT_EQ(heardAfterEachFrame, (std::vector<std::size_t>{0, 1, 1}));
    // Frame 3 has already returned and the stored number is still 3, so the callbacks that run
    // inside this call are noted as "@3". They still come from the SDK's thread, which lockstep
    // does not change.
    ad.Show();
    EXPECT_EQ(heard.Notes(), (std::vector<std::string>{"loaded@2", "opening@3", "closed@3"}));
    EXPECT_FALSE(heard.offSdkThread);
}

TEST_F(MobileAdsTest, FillsAnswerLoadsAsScripted) {
    struct Case {
        const char* name;
        std::optional<AdFill> fill;  // none: the default
        std::vector<std::string> expected;
        bool isLoaded;
    };
    // An ad counts as loaded only in the rows that expect a "loaded" note. A fill without an
    // answer gives neither a note nor a loaded ad, which sets it apart from a failure.
    const Case cases[] = {
        {"default is a device without a network", std::nullopt, {"failed 2 Network Error@0"}, false},
        {"always", AdFill::Always(), {"loaded@0"}, true},
        {"never", AdFill::Never(), {"failed 3 No fill@0"}, false},
        {"fail with a code", AdFill::Fail(1), {"failed 1 Invalid request@0"}, false},
        {"fail without a message", AdFill::FailWithoutMessage(), {"failed 0 (no message)@0"}, false},
        {"no answer", AdFill::NoAnswer(), {}, false},
        {"after two frames", AdFill::Always().After(2), {"loaded@2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the fill set by the round before. The first row sets none and so gets the real
        // default, even if the rows are put in another order.
        engine::Sdk::ResetForTesting();
        // Declared before the ad, so it is destroyed after the ad whose handlers write to it.
        Heard caseHeard;
        if (c.fill) MobileAds::SetFill(*c.fill);
        engine::InterstitialAd ad(c.name);
        caseHeard.Listen(ad);
        ad.LoadAd(request);
        // Round 0 only flushes, which catches answers that need no frame and notes them as "@0".
        // Running on to frame 3 passes the longest delay of two, so a repeated callback would show
        // up too.
        for (int frame = 0; frame <= 3; ++frame) {
            // Set first: the SDK's thread may answer while the frame still runs.
            caseHeard.frame = frame;
            if (frame > 0) engine.RunFrame();
            MobileAds::FlushCallbacks();
        }
        EXPECT_EQ(caseHeard.Notes(), c.expected);
        EXPECT_EQ(ad.IsLoaded(), c.isLoaded);
    }
}

TEST_F(MobileAdsTest, QueuedFillsComeFirstThenTheUnitsThenTheDefault) {
    MobileAds::SetFill("unit-b", AdFill::Always());
    // The queue is used up one fill per load. The first load of unit-a fails with code 2, the
    // second is filled, and the third finds the queue empty and falls back to the default, which
    // happens to read the same as the first. The fill set for unit-b does not reach unit-a.
    MobileAds::QueueFills("unit-a", {AdFill::Fail(2), AdFill::Always()});
    engine::InterstitialAd a("unit-a");
    engine::InterstitialAd b("unit-b");
    heard.Listen(a);
    for (int i = 0; i < 3; ++i) {
        a.LoadAd(request);
        // Each answer is waited for before the next load, so the notes line up one to one with the
        // queue.
        MobileAds::FlushCallbacks();
    }
    EXPECT_EQ(heard.Notes(),
              (std::vector<std::string>{"failed 2 Network Error@0", "loaded@0", "failed 2 Network Error@0"}));
    b.LoadAd(request);
    MobileAds::FlushCallbacks();
    EXPECT_TRUE(b.IsLoaded());
}

TEST_F(MobileAdsTest, RewardAndCloseArriveWhenTheShowScriptSays) {
    struct Case {
        const char* name;
        // Counted in frames from the show: 0 comes without waiting for a frame, and no value means
        // that the callback never comes.
        std::optional<int> rewardAfter, closeAfter;
        std::vector<std::string> expected;
    };
    // Reward and close are timed independently. With 3 and 1 the close comes in frame 1 and the
    // reward only in frame 3, so a game cannot take a close as proof that no reward will follow.
    // When both fall in the same frame, as with 2 and 2, the reward goes first.
    const Case cases[] = {
        {"watched: reward then close at once", 0, 0, {"opening@0", "rewarded coins 1@0", "closed@0"}},
        {"skipped: close alone", std::nullopt, 0, {"opening@0", "closed@0"}},
        {"reward, close four frames later", 0, 4, {"opening@0", "rewarded coins 1@0", "closed@4"}},
        {"close before a late reward", 3, 1, {"opening@0", "closed@1", "rewarded coins 1@3"}},
        {"same later frame keeps reward first", 2, 2, {"opening@0", "rewarded coins 1@2", "closed@2"}},
        {"reward, never a close", 0, std::nullopt, {"opening@0", "rewarded coins 1@0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sdk::ResetForTesting();
        Heard caseHeard;
        // The video ad is one shared instance, unlike the interstitials made afresh in other
        // tests, so the rounds are kept apart by the reset above.
        engine::RewardBasedVideoAd& video = engine::RewardBasedVideoAd::Instance();
        caseHeard.ListenForRewards(video);
        MobileAds::SetFill(AdFill::Always());
        AdShow show;
        show.rewardAfterFrames = c.rewardAfter;
        show.closeAfterFrames = c.closeAfter;
        MobileAds::SetShow("unit-video", show);
        video.LoadAd(request, "unit-video");
        MobileAds::FlushCallbacks();
        // Asserted and not merely expected, because a show with nothing loaded does nothing and
        // the comparison below would then fail for a misleading reason.
        ASSERT_TRUE(video.IsLoaded());
        video.Show();
        for (int frame = 0; frame <= 5; ++frame) {
            // Set first: the SDK's thread may answer while the frame still runs.
            caseHeard.frame = frame;
            if (frame > 0) engine.RunFrame();
            MobileAds::FlushCallbacks();
        }
        std::vector<std::string> expected = c.expected;
        // Each round loads before it shows, so the note of the load is put in front here and left
        // out of the table.
        expected.insert(expected.begin(), "loaded@0");
        EXPECT_EQ(caseHeard.Notes(), expected);
    }
}

TEST_F(MobileAdsTest, AShowWithNothingLoadedDoesNothing) {
    engine::InterstitialAd ad("unit-ingame");
    heard.Listen(ad);
    ad.Show();
    // Leaves time for any late callback before the notes are checked for being empty.
    RunFrames(2);
    EXPECT_TRUE(heard.Notes().empty());
    // The show has no effect but is still recorded as a call, after the entry that creating the ad
    // left.
    EXPECT_EQ(MobileAds::CallTexts(),
              (std::vector<std::string>{"Interstitial unit-ingame Create", "Interstitial unit-ingame Show"}));
}

TEST_F(MobileAdsTest, ADestroyedPlacementHearsNothingMoreEvenWhatWasOnItsWay) {
    // The answer is due one frame after the load, so it is still pending when Destroy runs. The
    // two frames below pass that point, which shows that it was dropped and not just late.
    MobileAds::SetFill(AdFill::Always().After(1));
    engine::InterstitialAd ad("unit-entry");
    heard.Listen(ad);
    ad.LoadAd(request);
    ad.Destroy();
    ad.LoadAd(request);  // ignored
    RunFrames(2);
    EXPECT_TRUE(heard.Notes().empty());
    EXPECT_FALSE(ad.IsLoaded());
}

TEST_F(MobileAdsTest, RequestsAreRecordedWithTheirContentFilterAndAgeTags) {
    MobileAds::Initialize("app-1");
    const AdRequest filtered = AdRequest::Builder()
                                   .AddTestDevice("device-1")
                                   .AddExtra("max_ad_content_rating", "PG")
                                   .AddExtra("tag_for_under_age_of_consent", "true")
                                   .TagForChildDirectedTreatment(false)
                                   .Build();
    engine::InterstitialAd ad("unit-entry");
    ad.LoadAd(filtered);
    ad.LoadAd(request);

    const std::vector<engine::AdCall> calls = MobileAds::Calls();
    // The four entries are Initialize, the creation of the ad and the two loads, which puts the
    // requests at index 2 and 3. Calls are recorded as they are made, so no flush is needed.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].Text(), "MobileAds app-1 Initialize");
    EXPECT_TRUE(MobileAds::IsInitialized());
    ASSERT_TRUE(calls[2].request.has_value());
    EXPECT_EQ(calls[2].request->TestDevices(), (std::vector<std::string>{"device-1"}));
    EXPECT_EQ(calls[2].request->Extra("max_ad_content_rating"), "PG");
    EXPECT_EQ(calls[2].request->Extra("tag_for_under_age_of_consent"), "true");
    // The tag has three states. Here it was set to false and must come back as false, while the
    // plain request, which never set it, has to give nullopt. Treating the two as equal would lose
    // the game's explicit answer.
    EXPECT_EQ(calls[2].request->TagForChildDirectedTreatment(), false);
    ASSERT_TRUE(calls[3].request.has_value());
    EXPECT_TRUE(calls[3].request->Extras().empty());
    EXPECT_EQ(calls[3].request->TagForChildDirectedTreatment(), std::nullopt);
}

TEST_F(MobileAdsTest, ABannerShowsWhenLoadedUntilHidden) {
    MobileAds::SetFill(AdFill::Always());
    engine::BannerView banner("unit-banner", {320, 50}, engine::AdPosition::Bottom);
    heard.Listen(banner);
    EXPECT_FALSE(banner.IsVisible());
    banner.LoadAd(request);
    MobileAds::FlushCallbacks();
    // A banner appears as soon as its load is answered, without a call to Show. Show is needed
    // only to bring it back after Hide.
    EXPECT_TRUE(banner.IsVisible());
    banner.Hide();
    EXPECT_FALSE(banner.IsVisible());
    banner.Show();
    EXPECT_TRUE(banner.IsVisible());
    // Sends a single callback without a scripted show. It still goes through the SDK's thread,
    // hence the flush. Hide and Show themselves raise no callback, so the notes hold just the load
    // and this close.
    banner.Simulate(AdCallback::Closed);
    MobileAds::FlushCallbacks();
    EXPECT_EQ(heard.Notes(), (std::vector<std::string>{"loaded@0", "closed@0"}));
    // The record of the creation carries size and position, with the position written as its
    // number: Bottom appears as 1.
    EXPECT_EQ(MobileAds::CallTexts().front(), "Banner unit-banner Create 320x50 at 1");
}

}  // namespace
}  // namespace enginetest
