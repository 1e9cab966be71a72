// The background fade frame by frame on engine frame time, at once inside a
// mission, its depths, the Global timeline frozen while it is up and given
// back by the canUnfreeze rule, and the top bar's lock.

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "game/core/time_manager.h"
#include "game/menus/top_bar_controller.h"
#include "game/mission/game_controller.h"
#include "tests/ui/popups/popup_test_support.h"

namespace uitest {
namespace {

// Steps the popup background's fade at a set frame time and compares alpha, depth, the animation
// counter and the Global timeline with values worked out from the frame count. FadeIn makes its
// first step inside the call, and FadeOut waits 0.2 s before it falls, so frame counts must allow
// for both. The later tests run 0.5 s for a fade-in and 1 s for a fade-out, which is more than
// either takes. Status and time flags are set before the call that reads them.
constexpr float kPopupFadeFrame = 1.0f / 60.0f;
// About 0.0444: 0.3 s is 18 frames at 60 per second, and 18 such steps make up the full alpha of
// 0.8.
constexpr float kStep = kPopupFadeFrame / 0.3f * 0.8f;  // alpha gained or lost per frame

class PopupFadeTest : public PopupTest {
protected:
    float Alpha() const { return manager->blurBGRenderer->material()->color().a; }
    float QuadZ() const { return manager->blurBGRenderer->transform().localPosition().z; }
    float BlendZ() const { return manager->BlendBG->transform().localPosition().z; }
    static bool GlobalRuns() { return TimeManager::Instance()->IsTimeActive(TimeManager::Timelines::Global); }
};

TEST_F(PopupFadeTest, FadeInRisesToPointEightOverThreeTenthsOfASecond) {
    int activated = 0;
    PopupHelper::onFadeActivated.Add(activated, [&] { ++activated; });
    // The count runs on across calls, so the test compares it with its value just before the
    // fade-in.
    const int collections = engine::GC::CollectCalls();
    PopupHelper::FadeIn();
    EXPECT_EQ(engine::GC::CollectCalls(), collections + 1) << "memory is collected at every fade-in";
    EXPECT_NEAR(Alpha(), kStep, 1e-4) << "the first step runs in the call";
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 1);
    EXPECT_FALSE(GlobalRuns());
    PopupHelper::FadeIn();
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 1) << "a second fade-in does nothing";
    // Eight frames and the step made inside FadeIn give nine steps, an alpha of 0.4. Nine more
    // frames bring it to 18 steps and 0.8.
    for (int frame = 1; frame <= 8; ++frame) engine.RunFrame(kPopupFadeFrame);
    EXPECT_NEAR(Alpha(), 9 * kStep, 1e-4);
    engine.RunFrames(9, kPopupFadeFrame);
    EXPECT_NEAR(Alpha(), 0.8f, 1e-5);
    EXPECT_EQ(activated, 0) << "the full alpha is held one frame";
    // One frame holds the full alpha and the next fires the event and lowers the counter, hence
    // two.
    engine.RunFrames(2, kPopupFadeFrame);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 0);
}

TEST_F(PopupFadeTest, FadeOutWaitsThenFallsFromWhereverItIs) {
    struct Case {
        const char* name;
        int fadeInFrames;   // before the fade-out is asked
        int framesToClear;  // after the 0.2 s wait
    };
    // Forty frames are well past the 18 steps of a full fade-in, and the fall takes 18 again.
    // Eight frames stop at nine steps, so nine are enough to clear: the speed stays the same and
    // the time gets shorter.
    const Case cases[] = {{"from full", 40, 18}, {"from half", 8, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupHelper::FadeIn();
        engine.RunFrames(c.fadeInFrames, kPopupFadeFrame);
        const float start = Alpha();
        PopupHelper::FadeOut();
        EXPECT_FLOAT_EQ(BlendZ(), 0.2f);
        // 0.2 s is 12 frames. Eleven leave the alpha untouched, and the twelfth ends the wait and
        // makes the first step down.
        engine.RunFrames(11, kPopupFadeFrame);
        EXPECT_FLOAT_EQ(Alpha(), start) << "the 0.2 s wait";
        engine.RunFrame(kPopupFadeFrame);
        EXPECT_NEAR(Alpha(), start - kStep, 1e-4) << "the fall starts in the frame the wait ends";
        // One step is already made, so one frame less is left. The background still counts as up
        // when its alpha reaches zero and is switched off in the frames after.
        engine.RunFrames(c.framesToClear - 1, kPopupFadeFrame);
        EXPECT_TRUE(manager->blendActive);
        engine.RunFrames(2, kPopupFadeFrame);
        EXPECT_FALSE(manager->blendActive);
        EXPECT_FALSE(manager->blurBGRenderer->gameObject().activeSelf());
        const engine::Color color = manager->blurBGRenderer->material()->color();
        EXPECT_EQ(color.r + color.g + color.b + color.a, 0.0f) << "transparent black";
        EXPECT_EQ(PopupHelper::popupAnimationCounter(), 0);
    }
}

TEST_F(PopupFadeTest, InAMissionTheBackgroundComesAndGoesAtOnce) {
    GameStatusHolder::gameStatus = GameStatus::Ingame;
    PopupHelper::FadeIn();
    EXPECT_FLOAT_EQ(Alpha(), 0.8f);
    engine.RunFrame(kPopupFadeFrame);
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 0);
    PopupHelper::FadeOut();
    // No frame runs between FadeOut and this check, so the background has to be gone when the call
    // returns.
    EXPECT_FALSE(manager->blendActive) << "no wait, no fall";
}

TEST_F(PopupFadeTest, TimeIsGivenBackOnlyWhenTheTimeManagerAllowsIt) {
    struct Case {
        const char* name;
        bool canUnfreeze;
    };
    for (const Case& c : {Case{"allowed", true}, Case{"held by the zoom or a tutorial step", false}}) {
        SCOPED_TRACE(c.name);
        // Cleared by hand so that a true value after the fade-out can only have been set by giving
        // time back.
        GameController::inGameControlActive = false;
        PopupHelper::FadeIn();
        engine.RunSeconds(0.5, kPopupFadeFrame);
        EXPECT_FALSE(GlobalRuns());
        // Set once the freeze is in place, because it is the fade-out that asks whether time may
        // run again.
        TimeManager::Instance()->canUnfreeze = c.canUnfreeze;
        PopupHelper::FadeOut();
        engine.RunSeconds(1, kPopupFadeFrame);
        EXPECT_EQ(GlobalRuns(), c.canUnfreeze);
        EXPECT_EQ(GameController::inGameControlActive, c.canUnfreeze);
        // The held case ends with Global still stopped, hence this call from the test itself.
        TimeManager::UnFreezeTime();
    }
}

TEST_F(PopupFadeTest, DepthsFollowTheStatusAndTheSpecialOffer) {
    PopupHelper::FadeIn();
    EXPECT_FLOAT_EQ(QuadZ(), 0.98f) << "menu";
    // A fade-in while the background is up does nothing, so it has to go down before the new
    // status can choose another depth.
    PopupHelper::QuickFadeOut();
    GameStatusHolder::gameStatus = GameStatus::Postgame;
    PopupHelper::FadeIn();
    EXPECT_FLOAT_EQ(QuadZ(), 15.0f);
    PopupHelper::QuickFadeOut();
    engine.RunSeconds(0.5, kPopupFadeFrame);

    PopupHelper::FadeInSpecialOffer();
    EXPECT_FLOAT_EQ(BlendZ(), -0.4f);
    engine.RunSeconds(0.5, kPopupFadeFrame);
    PopupHelper::FadeOut();
    EXPECT_TRUE(manager->specialOfferPopupActive) << "until the fade-out ends";
    engine.RunSeconds(1, kPopupFadeFrame);
    // The special offer pulls the blend forward to -0.4. It must return to 0.9 along with the
    // cleared flag, or the next popup would start at the offer's depth.
    EXPECT_FLOAT_EQ(BlendZ(), 0.9f);
    EXPECT_FALSE(manager->specialOfferPopupActive);
    EXPECT_FALSE(manager->blendActive);
}

TEST_F(PopupFadeTest, TheTopBarIsLockedWhileTheBackgroundIsUp) {
    // The bar is not handed to PopupHelper, so it has to exist before the fade-in that locks it.
    TopBarController& topBar = engine::GameObject::Create("TopBar").AddComponent<TopBarController>();
    PopupHelper::FadeIn();
    EXPECT_TRUE(topBar.isLocked);
    EXPECT_TRUE(topBar.showsPopupBack);
    engine.RunSeconds(0.5, kPopupFadeFrame);
    PopupHelper::FadeOut();
    engine.RunSeconds(1, kPopupFadeFrame);
    EXPECT_FALSE(topBar.isLocked);
    EXPECT_FALSE(topBar.showsPopupBack);
}

}  // namespace
}  // namespace uitest
