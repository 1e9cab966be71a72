// The touch router: fingers to widgets by a point query and the widget's
// layer, one aiming finger whose smoothed movement is the aim in tenths of an
// inch, and the release of held widgets when a router is replaced.

#include "game/player/look/touch_screen_val.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/look/touch_screen_val_simple.h"
#include "tests/player/look/touch_test_support.h"

namespace {

using engine::InputInjector;
using engine::Vector2;
using touch_testing::Heard;
using Strings = std::vector<std::string>;

class TouchScreenValTest : public touch_testing::TouchTest {
protected:
    // One frame: the injected touches take effect, then the router reads them.
    Vector2 Frame() {
        // The injected touch has to pass through an engine frame before the router is asked, so
        // each call covers exactly one step of input.
        engine.RunFrame(1.0f / 60.0f);
        return router.OnDragDirection();
    }

    // The touch area equals the whole test screen. The base fixture is constructed first, so its
    // camera already exists when this member is built.
    TouchScreenVal router{engine::Rect{0, 0, kWidth, kHeight}, engine::Ref<engine::Camera>(*camera)};
};

TEST_F(TouchScreenValTest, FingersReachWidgetsByLayer) {
    enum Op { Down, Move, Up };
    struct Step {
        Op op;
        int finger;
        Vector2 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Strings heard;
        int aiming;  // the aiming finger afterwards
    };
    // The widgets and their layers come from TouchTest; each is a 100-pixel square around its
    // centre. In the expected calls a button or slider hears the finger's position, while the knob
    // hears its movement: from (100,100) to (110,105) gives (10,5). An aiming finger of -1 means
    // that none aims.
    const Case cases[] = {
        {"a layer-23 button is pressed and released by its finger",
         {{Down, 0, {300, 100}}, {Move, 0, {320, 110}}, {Up, 0, {320, 110}}},
         {"move.Clicked(300,100)#0", "move.OnTouchDrag(320,110)", "move.Released(320,110)#0"},
         -1},
        {"a layer-13 knob is dragged by the finger's movement",
         {{Down, 0, {100, 100}}, {Move, 0, {110, 105}}},
         {"zoomKnob.Clicked(100,100)#0", "zoomKnob.OnTouchDrag(10,5)"},
         -1},
        {"a layer-14 slider is dragged at once and by position",
         {{Down, 0, {500, 100}}, {Move, 0, {520, 100}}},
         {"slider.Clicked(500,100)#0", "slider.OnTouchDrag(500,100)", "slider.OnTouchDrag(520,100)"},
         -1},
        {"a layer-12 button is pressed only, and the finger aims",
         {{Down, 0, {700, 100}}, {Move, 0, {720, 100}}, {Up, 0, {720, 100}}},
         {"reload.Clicked(700,100)#0"},
         -1},
        {"a layer-29 widget is pressed only, and the finger aims",
         {{Down, 0, {700, 300}}},
         {"infra.Clicked(700,300)#0"},
         0},
        {"a widget on another layer is not found", {{Down, 0, {100, 300}}}, {}, 0},
        {"a finger starting off the touch area does nothing", {{Down, 0, {900, 100}}}, {}, -1},
        {"a second finger never aims, not even after the first lifts",
         {{Down, 0, {400, 400}}, {Down, 1, {450, 400}}, {Up, 0, {400, 400}}, {Move, 1, {460, 400}}},
         {},
         -1},
        {"a finger that goes down after the aiming one lifted aims",
         {{Down, 0, {400, 400}}, {Up, 0, {400, 400}}, {Down, 2, {450, 400}}},
         {},
         2},
        {"a button finger does not take the aim from an aiming finger",
         {{Down, 0, {400, 400}}, {Down, 1, {700, 100}}},
         {"reload.Clicked(700,100)#1"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fingers lifted at the end of the previous case may still have made widgets record a
        // release, which does not belong to this one.
        Heard().clear();
        // A new router holds no widget and has no aiming finger, so nothing learned in one case
        // reaches the next.
        router = TouchScreenVal{engine::Rect{0, 0, kWidth, kHeight}, engine::Ref<engine::Camera>(*camera)};
        // Each step gets a frame of its own; a press and a move in the same frame would not show
        // the separate calls the cases expect.
        for (const Step& step : c.steps) {
            if (step.op == Down) InputInjector::TouchDown(step.finger, step.at);
            if (step.op == Move) InputInjector::TouchMove(step.finger, step.at);
            if (step.op == Up) InputInjector::TouchUp(step.finger, step.at);
            static_cast<void>(Frame());
        }
        EXPECT_EQ(Heard(), c.heard);
        EXPECT_EQ(router.rotationFingerId, c.aiming);
        // The cases use finger numbers 0 to 2, and some end with a finger still down; those are
        // lifted so that the next case can press them afresh.
        for (int finger = 0; finger < 3; ++finger) {
            if (InputInjector::IsFingerDown(finger)) InputInjector::TouchUp(finger, {0, 0});
        }
        static_cast<void>(Frame());
        static_cast<void>(Frame());
    }
}

// A popup's widget over the "move" button (drawn nearer the camera, which
// looks along +z from z = -10) takes the touch, unless it cannot be touched.
TEST_F(TouchScreenValTest, TheNearestTouchableColliderUnderTheFingerTakesIt) {
    struct Case {
        const char* name;
        void (*arrange)(engine::GameObject& popup);
        const char* taken;
    };
    const Case cases[] = {
        {"a nearer widget takes the touch", [](engine::GameObject&) {}, "popup"},
        {"an inactive nearer widget does not", [](engine::GameObject& popup) { popup.SetActive(false); },
         "move"},
        {"a nearer widget on a layer not asked for does not",
         [](engine::GameObject& popup) { popup.SetLayer(5); }, "move"},
        {"only an object's first collider counts",
         [](engine::GameObject& popup) {
             // The first collider is shifted 1000 units away from the finger and a second one put
             // right under it. The popup is still passed over, so a widget's touch area must be
             // its first collider.
             popup.GetComponent<engine::BoxCollider2D>()->offset = {1000, 0};
             popup.AddComponent<engine::BoxCollider2D>().size = {100, 100};
         },
         "move"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touch_testing::Widget& popup = AddWidget("popup", TouchScreenVal::kMovementLayer, {300, 100});
        // At z = -5 the popup is 5 units from the camera and the button at z = 0 is 10, so the
        // popup is the nearer of the two.
        popup.transform().SetPosition({300, 100, -5});
        c.arrange(popup.gameObject());
        engine.RunFrame(1.0f / 60.0f);
        // The query is asked directly, without a router or an injected finger, with the length and
        // layer mask the router class defines.
        const TouchHit hit =
            FindTouchTarget(camera, {300, 100}, TouchScreenVal::kQueryLength, TouchScreenVal::kWidgetMask);
        const auto* widget = dynamic_cast<touch_testing::Widget*>(hit.widget);
        // Stops the test before the next line would use a null widget.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->name(), c.taken);
        // Each case adds its own popup at the same place, so this one must be gone before the next
        // is created.
        engine::DestroyImmediate(popup.gameObject());
    }
}

TEST_F(TouchScreenValTest, TheAimGlidesToAStopInTenthsOfAnInch) {
    struct Case {
        const char* name;
        float displayDpi;
        std::vector<float> aimX;  // frame by frame after a 100-pixel swipe
    };
    // 100 pixels at 400 DPI are 0.25 inch, which times 0.1 makes 0.025 to hand out. Each frame
    // gives half of what is left: 0.0125, then 0.00625, then 0.003125. At 160 DPI the swipe is
    // 0.625 inch, so the first frame gives 0.0625 / 2 = 0.03125.
    const Case cases[] = {
        {"100 pixels at 400 DPI", 400, {0.0125f, 0.00625f, 0.003125f}},
        {"a display reporting no density counts at the baseline 160 DPI",
         0,
         {0.03125f, 0.015625f, 0.0078125f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDisplayDpi(c.displayDpi);
        router = TouchScreenVal{engine::Rect{0, 0, kWidth, kHeight}, engine::Ref<engine::Camera>(*camera)};
        InputInjector::TouchDown(0, {200, 400});
        // The press alone gives no aim; movement counts from this position.
        EXPECT_EQ(Frame(), Vector2::zero());
        InputInjector::TouchMove(0, {300, 400});
        // The finger moves once, before the first of these frames, so the later values come from
        // the smoothing alone.
        for (float expected : c.aimX) {
            const Vector2 aim = Frame();
            EXPECT_FLOAT_EQ(aim.x, expected);
            EXPECT_FLOAT_EQ(aim.y, 0);
        }
        InputInjector::TouchUp(0, {300, 400});
        // After three halvings an eighth of the swipe is still owed, 0.003125 at 400 DPI, and the
        // lift discards it.
        EXPECT_EQ(Frame(), Vector2::zero()) << "what the smoothing held back is dropped on lift";
        static_cast<void>(Frame());
    }
}

TEST_F(TouchScreenValTest, ReleaseAllFreesEveryHeldWidgetOnce) {
    InputInjector::TouchDown(0, {300, 100});
    InputInjector::TouchDown(1, {500, 100});
    static_cast<void>(Frame());
    // The two presses are dropped from the list, so that only what ReleaseAll causes is compared.
    Heard().clear();
    // Both fingers are still down here, so the releases come from the router and not from a lift;
    // each widget gets its finger's position and number.
    router.ReleaseAll();
    EXPECT_EQ(Heard(), (Strings{"move.Released(300,100)#0", "slider.Released(500,100)#1"}));
    Heard().clear();
    InputInjector::TouchUp(0, {300, 100});
    static_cast<void>(Frame());
    EXPECT_TRUE(Heard().empty()) << "a released widget hears nothing more from its finger";
}

TEST_F(TouchScreenValTest, TheButtonOnlyRouterPressesDragsAndReleasesByPosition) {
    // The mask admits layers 13 and 23 only. This router uses the calls without a finger number,
    // and it gives the knob the position (110,105) where the full router gives the movement
    // (10,5).
    TouchScreenValSimple simple{engine::Rect{0, 0, kWidth, kHeight}, engine::Ref<engine::Camera>(*camera),
                                (1 << 13) | (1 << 23)};
    const auto frame = [&] {
        engine.RunFrame(1.0f / 60.0f);
        return simple.OnDragDirection();
    };
    InputInjector::TouchDown(0, {100, 100});
    InputInjector::TouchDown(1, {700, 100});  // layer 12 is not in this router's mask
    // The pressed knob gives no aim, and neither does the finger over the masked-out button.
    EXPECT_EQ(frame(), Vector2::zero());
    InputInjector::TouchMove(0, {110, 105});
    static_cast<void>(frame());
    InputInjector::TouchUp(0, {110, 105});
    static_cast<void>(frame());
    EXPECT_EQ(Heard(), (Strings{"zoomKnob.OnClick(100,100)", "zoomKnob.OnTouchDrag(110,105)",
                                "zoomKnob.OnRelease(110,105)"}));
}

}  // namespace
