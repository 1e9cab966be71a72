// Screen-fit placement: sideways shifts for wider and narrower screens, the
// side float that keeps a point on screen, and the vertical limit in inches
// with the move buttons following.

#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "game/core/device.h"
#include "game/core/display_metrics_android.h"
#include "game/ui/widgets/ui_floating_element.h"
#include "game/ui/widgets/ui_vertical_limiter.h"
#include "tests/ui/widget_test_support.h"

namespace uitest {
namespace {

// Places interface objects for a chosen screen and checks where UIFloatingElement and
// UIVerticalLimiter move them. Both components adjust when their object becomes active, so a test
// sets the screen first, builds the object inactive, fills in the fields and then activates it.
// Positions are read right after that, without running a frame. Screen, Device and
// DisplayMetricsAndroid hold state shared by the whole process, which the fixture resets after
// each test.
class ScreenFitTest : public WidgetTest {
protected:
    ~ScreenFitTest() override {
        engine::Screen::ResetForTesting();
        Device::ResetForTesting();
        DisplayMetricsAndroid::ResetForTesting();
    }
    // Device is reset after the new resolution is in place, so that nothing it kept from an
    // earlier screen enters the next placement.
    static void UseScreen(int width, int height) {
        engine::Screen::SetResolution(width, height);
        Device::ResetForTesting();
    }
    // An orthographic camera at the origin looking down +z: 10 units high.
    engine::Camera& MakeCamera() {
        engine::GameObject& object = engine::GameObject::Create("UICam");
        object.transform().SetPosition({0, 0, -10});
        auto& camera = object.AddComponent<engine::Camera>();
        camera.orthographic = true;
        // The orthographic size is half the view's height: 5 shows y from -5 to 5. The width
        // follows the screen's shape, so a 2000 × 1000 screen shows 20 units across.
        camera.orthographicSize = 5;
        return camera;
    }
    UIFloatingElement& Float(UIFloatingElement::UIFloatType type, UIFloatingElement::UIFloatSide side,
                             float x, engine::Camera* camera = nullptr) {
        engine::GameObject& object = Inactive("Floating");
        object.transform().SetLocalPosition({x, 1, 2});
        auto& element = object.AddComponent<UIFloatingElement>();
        element.type = type;
        element.side = side;
        element.cam = camera;
        // Keeps the component after its adjustment, since the caller gets a reference to it and
        // reads its transform.
        element.destroyAfterAdjust = false;
        object.SetActive(true);
        return element;
    }
};

TEST_F(ScreenFitTest, RelativeAndProportionalShiftsFollowTheScreensWidth) {
    using Type = UIFloatingElement::UIFloatType;
    using Side = UIFloatingElement::UIFloatSide;
    struct Case {
        const char* name;
        int width;
        int height;
        Type type;
        Side side;
        float x;
        float expected;
    };
    const float wide = 2.0f;  // 2000 × 1000
    // The wide rows work from 2 - 1.7777 = 0.2223. A relative shift takes 3 to 3.2223 on the right
    // and -3 to -3.2223 on the left, while the proportional one scales 3 to about 3.3751.
    const Case cases[] = {
        {"16:9 relative right", 1920, 1080, Type::Relative, Side::Right, 3, 3},
        {"16:9 proportional", 1920, 1080, Type::Proportional, Side::Left, 3, 3},
        {"wide relative right moves right", 2000, 1000, Type::Relative, Side::Right, 3, 3 + (wide - 1.7777f)},
        {"wide relative left moves left", 2000, 1000, Type::Relative, Side::Left, -3, -3 - (wide - 1.7777f)},
        {"wide proportional", 2000, 1000, Type::Proportional, Side::Right, 3, 3 / 1.7777f * wide},
    };
    for (const Case& c : cases) {
        // Must come before Float, which activates the element and so fixes its place for the
        // current screen.
        UseScreen(c.width, c.height);
        const UIFloatingElement& element = Float(c.type, c.side, c.x);
        // The tolerance absorbs the rounded ratio: 1920 / 1080 is slightly more than 1.7777, which
        // scales 3 to about 3.00013.
        EXPECT_NEAR(element.transform().localPosition().x, c.expected, 2e-4f) << c.name;
        EXPECT_EQ(element.transform().localPosition().y, 1) << c.name;
    }
}

TEST_F(ScreenFitTest, SideFloatBringsAPointBackOnScreenOnly) {
    UseScreen(2000, 1000);  // the camera sees x from −10 to 10
    engine::Camera& camera = MakeCamera();
    struct Case {
        const char* name;
        float pointX;
        float expectedMove;
    };
    // A point at -12 is 2 units past the left edge at -10, so the object moves by 2 and the point
    // lands on the edge. A point at -8 is already in view and needs no move.
    for (const Case& c : {Case{"already on screen", -8, 0}, Case{"off the left edge", -12, 2}}) {
        engine::GameObject& point = engine::GameObject::Create("Edge");
        point.transform().SetPosition({c.pointX, 0, 0});
        engine::GameObject& object = Inactive("Bubble");
        // As a child of the bubble, the point is carried along when the bubble moves.
        point.transform().SetParent(&object.transform());
        auto& element = object.AddComponent<UIFloatingElement>();
        element.type = UIFloatingElement::UIFloatType::SideFloat;
        element.leftAdjustTr = &point.transform();
        element.cam = &camera;
        object.SetActive(true);
        // The bubble starts at x 0, so its final x is the move itself.
        EXPECT_NEAR(object.transform().position().x, c.expectedMove, 1e-3f) << c.name;
    }
}

TEST_F(ScreenFitTest, SideFloatWithoutACameraStaysAndKeepsItsComponent) {
    engine::GameObject& object = Inactive("Bubble");
    auto& element = object.AddComponent<UIFloatingElement>();
    element.type = UIFloatingElement::UIFloatType::SideFloat;
    object.SetActive(true);
    // Gives a removal that waits for the frame to pass the chance to happen before the component
    // is looked for.
    engine.RunFrame(0.1f);
    // Looks the component up again instead of using `element`, which would dangle if the component
    // had removed itself.
    EXPECT_NE(object.GetComponent<UIFloatingElement>(), nullptr);
}

TEST_F(ScreenFitTest, MoveButtonsFollowTheHeightProgressBelowTheirStart) {
    engine::GameObject& group = engine::GameObject::Create("MoveButtons");
    group.transform().SetPosition({1, 0.5f, 0});
    engine::GameObject& object = Inactive("Hud");
    auto& limiter = object.AddComponent<UIVerticalLimiter>();
    // With the automatic adjustment off, only the direct MoveButtons calls below move the group.
    limiter.autoAdjust = false;
    limiter.moveButtonsTransform = &group.transform();
    limiter.moveButtonStartProgress = 0.4f;
    limiter.moveButtonsMinWorldY = -1.5f;
    object.SetActive(true);
    struct Case {
        float progress;
        float y;
    };
    // From progress 0.4 upwards the group stays at its start, y 0.5. Below that it falls in
    // proportion to the lowest y: 0.2 is half of 0.4, so it lies halfway between 0.5 and -1.5, at
    // -0.5, and 0 gives -1.5.
    for (const Case& c : {Case{0.8f, 0.5f}, Case{0.4f, 0.5f}, Case{0.2f, -0.5f}, Case{0, -1.5f}}) {
        limiter.MoveButtons(c.progress);
        EXPECT_FLOAT_EQ(group.transform().position().y, c.y) << c.progress;
        EXPECT_FLOAT_EQ(group.transform().position().x, 1) << c.progress;
    }
}

TEST_F(ScreenFitTest, AHudObjectStaysBelowItsHeightInInchesAndAboveItsLowestY) {
    UseScreen(2000, 1000);
    engine::Screen::SetDpi(100);  // with a 10-unit-high view: one inch per world unit
    DisplayMetricsAndroid::ResetForTesting();
    // The expected heights are in inches, so without a density there is nothing to check and the
    // test is skipped.
    if (Device::DPI() <= 0) GTEST_SKIP() << "no display density without the device bridge";
    engine::Camera& camera = MakeCamera();
    struct Case {
        const char* name;
        float maxInchY;
        float y;
        float buttonsY;
    };
    // The object sits 8 inches above the bottom of the screen.
    for (const Case& c : {Case{"lower than the limit", 9, 3, 0.5f}, Case{"held at 6 inches", 6, 1, 0.5f},
                          Case{"floored at the lowest y", 0.5f, -4, -1.5f}}) {
        engine::GameObject& group = engine::GameObject::Create("MoveButtons");
        group.transform().SetPosition({0, 0.5f, 0});
        engine::GameObject& object = Inactive("Hud");
        object.transform().SetPosition({1, 3, 0});
        auto& limiter = object.AddComponent<UIVerticalLimiter>();
        limiter.cam = &camera;
        limiter.maxInchY = c.maxInchY;
        limiter.minWorldY = -4;
        limiter.moveButtonStartProgress = 0.5f;
        limiter.moveButtonsTransform = &group.transform();
        limiter.moveButtonsMinWorldY = -1.5f;
        object.SetActive(true);
        EXPECT_NEAR(object.transform().position().y, c.y, 1e-3f) << c.name;
        EXPECT_NEAR(object.transform().position().x, 1, 1e-3f) << c.name;
        // The buttons stay put while the object is merely lowered to 1, and reach their own lowest
        // y only when it is on its floor.
        EXPECT_NEAR(group.transform().position().y, c.buttonsY, 1e-3f) << c.name;
    }
}

// Off a device no density is known: the object keeps the place it was laid
// out at instead of dropping to the foot of the screen.
TEST_F(ScreenFitTest, WithoutADensityAHudObjectKeepsItsPlace) {
    UseScreen(2000, 1000);
    engine::Screen::SetDpi(0);
    DisplayMetricsAndroid::ResetForTesting();
    // A precondition: with a density known, the limiter would apply its limit and the checks below
    // would not hold.
    ASSERT_LE(Device::DPI(), 0);
    engine::Camera& camera = MakeCamera();
    engine::GameObject& group = engine::GameObject::Create("MoveButtons");
    group.transform().SetPosition({0, 0.5f, 0});
    engine::GameObject& object = Inactive("Hud");
    object.transform().SetPosition({1, 3, 0});
    auto& limiter = object.AddComponent<UIVerticalLimiter>();
    limiter.cam = &camera;
    // The same limit that sends the object to its floor in the test above, so staying at 3 can
    // only mean it was not applied.
    limiter.maxInchY = 0.5f;
    limiter.minWorldY = -4;
    limiter.moveButtonsTransform = &group.transform();
    limiter.moveButtonsMinWorldY = -1.5f;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(object.transform().position().y, 3);
    // The move buttons must keep their place too, not drop to -1.5 as they do with a floored
    // object.
    EXPECT_FLOAT_EQ(group.transform().position().y, 0.5f);
}

}  // namespace
}  // namespace uitest
