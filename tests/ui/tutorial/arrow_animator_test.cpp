// The arrow: it slides in along its direction onto its target, then bobs or
// drags; a second show during the slide keeps the slide and ends in the newer
// motion.

#include "game/ui/tutorial/arrow_animator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/widget_test_support.h"

namespace uitest {
namespace {

// Every run in these tests uses this step, so the two tolerances below can be worked out from it.
constexpr float kArrowAnimatorFrame = 0.02f;
constexpr float kSlide = 0.5f;
// How far alpha moves in one frame of a half-second fade: 0.02 / 0.5 = 0.04, plus a little for
// rounding.
constexpr float kFadeStep = kArrowAnimatorFrame / 0.5f + 1e-4f;
constexpr float kSlideStep = 0.5f * kArrowAnimatorFrame / kSlide + 1e-4f;  // one frame of the slide, in units

// The arrow is a holder with a sprite as its child. The slide moves the holder in the world and
// the bob or drag moves the child locally, so the tests can read the two motions apart.
class ArrowAnimatorTest : public WidgetTest {
protected:
    ArrowAnimatorTest() {
        engine::GameObject& object = engine::GameObject::Create("Arrow");
        arrow = &object.AddComponent<ArrowAnimator>();
        engine::GameObject& sprite = engine::GameObject::Create("Sprite");
        sprite.transform().SetParent(&object.transform(), false);
        arrow->arrowTr = &sprite.transform();
        arrow->arrowSR = &sprite.AddComponent<engine::SpriteRenderer>();
        // Falls from 1 to 0: the holder begins a full slide length away from its end point and
        // finishes on it.
        arrow->showCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
        arrow->oscilateCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
        // The curve ends at time 1, so it has to loop for the bobbing to go on after that.
        arrow->oscilateCurve.postWrapMode = engine::CurveWrapMode::Loop;
        target = &engine::GameObject::Create("Target").transform();
        // The depth of 5 is there to show that the arrow does not take over its target's z.
        target->SetPosition({1, 2, 5});
    }
    ArrowAnimator::ArrowSetup Setup(ArrowAnimator::ArrowAnimType motion) const {
        ArrowAnimator::ArrowSetup setup(ArrowAnimator::Direction::Bottom, kSlide, 0.5f, true, 0);
        // Added to the target's height of 2, this gives 2.3, the end height that the tests expect.
        setup.holderEndPos = {0, 0.3f, 0};
        setup.targetTR = target;
        setup.animType = motion;
        return setup;
    }
    float Alpha() const { return arrow->arrowSR->color.a; }
    float SpriteY() const { return arrow->arrowTr->localPosition().y; }

    ArrowAnimator* arrow = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(ArrowAnimatorTest, SlidesFromAlongItsDirectionOntoTheTargetThenBobs) {
    arrow->Show(Setup(ArrowAnimator::ArrowAnimType::Oscilate));
    engine.RunFrame(kArrowAnimatorFrame);
    EXPECT_NEAR(arrow->transform().position().y, 2.3f - 0.5f, 0.05f) << "starts one slide length below";
    EXPECT_FLOAT_EQ(arrow->transform().position().z, 0) << "kept in the interface's plane";
    engine.RunSeconds(kSlide + 0.1, kArrowAnimatorFrame);
    EXPECT_NEAR(arrow->transform().position().x, 1.0f, 1e-4f);
    // The last placement is the last frame before the slide's end.
    EXPECT_NEAR(arrow->transform().position().y, 2.3f, kSlideStep);
    EXPECT_NEAR(arrow->transform().up().y, 1.0f, 1e-4f) << "pointing down, its up is world up";

    // Each value starts at the opposite end of the expected range, so both checks pass only if the
    // sprite really travels between -0.5 and 0. The 120 frames cover 2.4 seconds.
    float lowest = 0, highest = -1;
    for (int i = 0; i < 120; ++i) {
        engine.RunFrame(kArrowAnimatorFrame);
        lowest = std::min(lowest, SpriteY());
        highest = std::max(highest, SpriteY());
    }
    EXPECT_NEAR(lowest, -0.5f, 0.02f);
    EXPECT_NEAR(highest, 0.0f, 0.02f);
}

TEST_F(ArrowAnimatorTest, DragFadesInMovesFadesOutAndRests) {
    ArrowAnimator::ArrowSetup setup = Setup(ArrowAnimator::ArrowAnimType::Drag);
    // Without the slide the holder stays where the curve starts, one slide length from the end
    // point: 2.3 - 0.5 = 1.8.
    setup.arrowInAnimated = false;
    arrow->Show(setup);
    engine.RunFrame(kArrowAnimatorFrame);
    EXPECT_NEAR(arrow->transform().position().y, 2.3f - 0.5f, 1e-4f) << "no slide: placed at t = 0";
    // About half of the half-second fade, hence an alpha near 0.5. The tolerance leaves room for
    // the extra frame already run.
    engine.RunSeconds(0.25, kArrowAnimatorFrame);
    EXPECT_NEAR(Alpha(), 0.5f, 0.06f);
    engine.RunSeconds(0.75, kArrowAnimatorFrame);
    // The alpha written is the fade timer before its step, so it stops one step short.
    EXPECT_NEAR(Alpha(), 1.0f, kFadeStep);
    EXPECT_NEAR(SpriteY(), -0.5f * 0.25f, 0.02f) << "a quarter of the move after one second";
    engine.RunSeconds(3.3, kArrowAnimatorFrame);
    EXPECT_NEAR(Alpha(), 0.0f, kFadeStep);
    // Recorded instead of taken as 0, because the fade can stop a step short. The break is then
    // checked as no change at all.
    const float restAlpha = Alpha();
    const float rested = SpriteY();
    engine.RunSeconds(1.5, kArrowAnimatorFrame);
    EXPECT_FLOAT_EQ(Alpha(), restAlpha) << "the break";
    EXPECT_FLOAT_EQ(SpriteY(), rested);
    engine.RunSeconds(1.0, kArrowAnimatorFrame);
    EXPECT_GT(Alpha(), restAlpha) << "and again";
}

TEST_F(ArrowAnimatorTest, ASecondShowDuringTheSlideKeepsTheSlideAndEndsInTheNewMotion) {
    arrow->Show(Setup(ArrowAnimator::ArrowAnimType::Oscilate));
    engine.RunSeconds(kSlide / 2, kArrowAnimatorFrame);
    ArrowAnimator::ArrowSetup newer = Setup(ArrowAnimator::ArrowAnimType::Drag);
    // Would end the holder at 2 + 1 = 3. The expected 2.3 shows that the running slide keeps its
    // first end point and only the later motion is replaced.
    newer.holderEndPos = {0, 1.0f, 0};
    arrow->Show(newer);
    engine.RunSeconds(kSlide, kArrowAnimatorFrame);
    EXPECT_NEAR(arrow->transform().position().y, 2.3f, kSlideStep) << "the slide's own end";
    EXPECT_EQ(arrow->animationType, ArrowAnimator::ArrowAnimType::Drag);
    EXPECT_LT(Alpha(), 1.0f) << "dragging fades in";
}

TEST_F(ArrowAnimatorTest, HideStopsEverythingAndSwitchesTheArrowOff) {
    arrow->Show(Setup(ArrowAnimator::ArrowAnimType::Oscilate));
    // Long enough for the half-second slide to be over, so Hide is tested against the bobbing that
    // follows it.
    engine.RunSeconds(1, kArrowAnimatorFrame);
    arrow->Hide();
    EXPECT_FALSE(arrow->gameObject().activeSelf());
    EXPECT_FALSE(arrow->IsShowing());
}

}  // namespace
}  // namespace uitest
