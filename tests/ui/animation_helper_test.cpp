// The clip helper: end events lower the counters the caller raised (also for
// a clip cut short by another clip or by switching its object off, and never
// twice), delayed and safe plays, posing at a clip's end; and the small scene
// components around it.

#include "game/ui/widgets/animation_helper.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/app/screen.h"
#include "engine/graphics/camera.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/ui/tutorial_manager.h"
#include "game/ui/widgets/circle.h"
#include "game/ui/widgets/scale_to_screen.h"
#include "game/ui/widgets/step_swapper.h"
#include "tests/ui/widget_test_support.h"

namespace uitest {
namespace {

// Clips of 0.5 s last five of these frames, so two frames stop in the middle of one.
constexpr float kAnimationHelperFrame = 0.1f;

class AnimationHelperTest : public WidgetTest {
protected:
    // The object stays inactive until its clips and the helper's player are in place. Automatic
    // play is off, so a clip runs only when a test starts it. The page is set to Main because the
    // menu end event lowers no counter during a mission.
    AnimationHelperTest() {
        engine::GameObject& object = Inactive("Panel");
        player = &object.AddComponent<engine::Animation>();
        player->SetPlayAutomatically(false);
        player->AddClip(Clip("SlideIn", 0.5f, "AnimationEnded", 4), "SlideIn");
        player->AddClip(Clip("PopIn", 0.5f, "PopupAnimationInEnded", 0), "PopIn");
        player->AddClip(Clip("PopOut", 0.5f, "PopupAnimationOutEnded", 0), "PopOut");
        helper = &object.AddComponent<AnimationHelper>();
        helper->anim = player;
        object.SetActive(true);
        Global::SetActivePage(Global::MenuPages::Main);
    }
    // x runs from 0 to `endX` over the clip, which calls `endEvent` at its end.
    static engine::SharedClip Clip(const char* name, float length, const char* endEvent, float endX) {
        // The event sits exactly at the clip's length, so it comes only when the clip plays to its
        // end. A clip cut short never reaches it, and the helper has to settle the counter some
        // other way.
        auto clip = std::make_shared<engine::AnimationClip>(name, length);
        clip->SetCurve("", engine::TransformProperty::LocalPositionX,
                       engine::AnimationCurve::Linear(0, 0, length, endX));
        clip->AddEvent(length, endEvent);
        return clip;
    }
    // The caller raises the counter before playing; the helper's part is only to lower it again.
    // Skipping the first line would leave nothing for the end event to lower.
    void StartMenuClip(const char* name) {
        Global::SetAnimationCounter(Global::animationCounter() + 1);
        helper->TryPlayAnim(name);
    }

    engine::Animation* player = nullptr;
    AnimationHelper* helper = nullptr;
};

// The counter drops only if the page is not the mission and the helper may decrease it. The
// callback runs once in all three cases, whether or not the counter moved.
TEST_F(AnimationHelperTest, TheMenuEndEventLowersTheCounterOnlyOutsideTheMissionAndWhenAllowed) {
    struct Case {
        const char* name;
        Global::MenuPages page;
        bool canDecrease;
        int counterAfter;
    };
    for (const Case& c : {Case{"menu page", Global::MenuPages::Main, true, 0},
                          Case{"in the mission", Global::MenuPages::Ingame, true, 1},
                          Case{"not allowed", Global::MenuPages::Shop, false, 1}}) {
        // Two of the cases leave the counter at 1, so each one starts again from zero.
        Global::SetAnimationCounter(0);
        Global::SetActivePage(c.page);
        helper->canDecreaseAnimCnt = c.canDecrease;
        int ended = 0;
        helper->onAnimEnded = [&] { ++ended; };
        StartMenuClip("SlideIn");
        engine.RunSeconds(1, kAnimationHelperFrame);
        EXPECT_EQ(Global::animationCounter(), c.counterAfter) << c.name;
        EXPECT_EQ(ended, 1) << c.name;
    }
}

TEST_F(AnimationHelperTest, ClipsCutShortStillLowerTheirCounterOnce) {
    StartMenuClip("SlideIn");
    // Stops at 0.2 s of the 0.5 s clip, before its end event.
    engine.RunFrames(2, kAnimationHelperFrame);
    PopupHelper::SetPopupAnimationCounter(1);
    helper->TryPlayAnim("PopIn");  // replaces the menu clip
    // Checked before any further frame: starting the other clip lowers the menu counter at once.
    EXPECT_EQ(Global::animationCounter(), 0);
    engine.RunSeconds(1, kAnimationHelperFrame);  // the popup clip ends normally
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 0);

    PopupHelper::SetPopupAnimationCounter(1);
    // Raised by hand so that the check below can see the switch-off clear it.
    helper->isActive = true;
    helper->TryPlayAnim("PopOut");
    engine.RunFrames(1, kAnimationHelperFrame);
    helper->gameObject().SetActive(false);  // switched off mid-clip
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 0);
    EXPECT_FALSE(helper->isActive);
    helper->gameObject().SetActive(true);

    // Starting the clip makes the count 2 and its end event brings it back to 1. If Stop or the
    // switch-off lowered it again, the other animation's count would be lost and the result would
    // be 0.
    Global::SetAnimationCounter(1);  // another animation holds a count of its own
    StartMenuClip("SlideIn");
    engine.RunSeconds(1, kAnimationHelperFrame);
    helper->Stop();
    helper->gameObject().SetActive(false);
    EXPECT_EQ(Global::animationCounter(), 1);  // lowered once, by the end event alone
}

TEST_F(AnimationHelperTest, DelayedAndSafePlays) {
    // With a delay of 0 the clip plays inside StartRoutine itself; no frame is run before the
    // check.
    engine::Routine now = helper->PlayAnimationDelayed("SlideIn", 0);
    helper->StartRoutine(now);
    EXPECT_TRUE(player->IsPlaying("SlideIn"));  // in the step it was started
    player->Stop();

    // The safe play waits for its delay and then for the animation counter to reach zero. One
    // second is well past the 0.2 s delay, so only the counter of 2 still holds the clip back.
    Global::SetAnimationCounter(2);
    helper->StartRoutine(helper->PlayAnimationDelayedSafe("PopIn", 0.2f));
    engine.RunSeconds(1, kAnimationHelperFrame);
    EXPECT_FALSE(player->isPlaying());
    Global::SetAnimationCounter(0);
    // A single frame after the counter clears is enough for the waiting clip to start.
    engine.RunFrame(kAnimationHelperFrame);
    EXPECT_TRUE(player->IsPlaying("PopIn"));
}

TEST_F(AnimationHelperTest, SetAnimToEndPosesAnIdlePlayerAtTheClipsEnd) {
    helper->SetAnimToEnd("SlideIn");
    // The clip moves x from 0 to 4, so 4 is its end pose, reached without running a frame or
    // leaving the player playing.
    EXPECT_FLOAT_EQ(helper->transform().localPosition().x, 4);
    EXPECT_FALSE(player->isPlaying());
    helper->SampleAnim("SlideIn", 0.25f);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimationHelperTest, AStepAreaMovesTheTutorialOnceAndIgnoresTheBackKey) {
    engine::GameObject& area = engine::GameObject::Create("Area");
    auto& swapper = area.AddComponent<StepSwapper>();
    swapper.col = &area.AddComponent<engine::BoxCollider2D>();
    swapper.boostTupStep = BoostTutStep::ChooseBoost;
    swapper.Enable();
    int changes = 0;
    TutorialManager::BoostStepChangedEvent.Add(*this, [&](BoostTutStep) { ++changes; });
    swapper.OnClick({1, 1});
    // A refused click changes nothing and does not use up the area, which still works once control
    // is allowed.
    EXPECT_EQ(changes, 0);  // the tutorial does not allow boost control yet
    TutorialManager::boostTutControlEnabled = true;
    swapper.OnClick({1, 1});
    swapper.OnClick({1, 1});
    // Two allowed clicks give one change: the first one also switches the collider off, and the
    // second is ignored.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(TutorialManager::boostStep, BoostTutStep::ChooseBoost);
    EXPECT_FALSE(swapper.col.Get()->enabled());
}

TEST_F(AnimationHelperTest, ScaleToScreenFillsTheCameraView) {
    engine::Screen::SetResolution(1920, 1080);
    auto& camera = engine::GameObject::Create("Cam").AddComponent<engine::Camera>();
    camera.orthographicSize = 5;
    // The filler measures this camera, so it is set before the first frame runs.
    OrthoCam::mainCam = &camera;
    auto& filler = engine::GameObject::Create("Back").AddComponent<ScaleToScreen>();
    engine.RunFrame(kAnimationHelperFrame);
    // The view is twice the orthographic size high, 10, and 10 × 1920 / 1080 = 17.778 wide. The
    // expected width is 0.01 more than that; the height gets no such extra.
    EXPECT_NEAR(filler.transform().localScale().x, 17.788f, 0.001f);
    EXPECT_FLOAT_EQ(filler.transform().localScale().y, 10);
    // A square screen gives 10 + 0.01, which shows that the scale follows a change of resolution
    // after the first frame.
    engine::Screen::SetResolution(1080, 1080);
    engine.RunFrame(kAnimationHelperFrame);
    EXPECT_NEAR(filler.transform().localScale().x, 10.01f, 0.001f);
    // The resolution is static, so it is put back for the tests that follow.
    engine::Screen::ResetForTesting();
}

TEST_F(AnimationHelperTest, ACircleIsGoneAfterOneAndAHalfSeconds) {
    engine::GameObject& ring = engine::GameObject::Create("Circle");
    ring.AddComponent<engine::SpriteRenderer>();
    ring.AddComponent<Circle>();
    // A handle that can be asked whether its object still lives; the plain reference must not be
    // used once the object is destroyed.
    engine::Ref<engine::GameObject> handle(&ring);
    // The checks at 1.4 s and 1.6 s bracket the lifetime of 1.5 s, leaving a frame of room on
    // either side.
    engine.RunSeconds(1.4, kAnimationHelperFrame);
    EXPECT_TRUE(handle.IsAlive());
    engine.RunSeconds(0.2, kAnimationHelperFrame);
    EXPECT_FALSE(handle.IsAlive());
}

}  // namespace
}  // namespace uitest
