// The mission's input reader: a turned or resized screen rebuilds the touch
// router without leaving a button held, widgets keep working while the
// in-game control is off, and the gamepad's bound axes reach the look and
// the gun's zoom.

#include "game/player/look/fps_input_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/dorvik_pad.h"
#include "game/mission/game_controller.h"
#include "game/player/input/input_rebind_window.h"
#include "game/player/options.h"
#include "game/player/weapon.h"
#include "tests/player/look/touch_test_support.h"

namespace {

using engine::DorvikPad;
using engine::InputInjector;
using touch_testing::Heard;
using Strings = std::vector<std::string>;

constexpr float kFpsInputControllerFrame = 1.0f / 60.0f;

class FPSInputControllerTest : public touch_testing::TouchTest {
protected:
    FPSInputControllerTest() {
        GameController::inGameControlActive = true;  // a running mission
        // The bindings have to be in place before `LoadInputAxis` below, so that the reader picks
        // up axis names the tests can drive.
        Options::inputKeys.configuration = pad_testing::Bindings();
        engine::GameObject& rig = engine::GameObject::Create("Rig");
        look = &rig.AddComponent<FPSController>();
        look->Init();
        gun = &rig.AddComponent<GunController>();
        reader = &engine::GameObject::Create("Input").AddComponent<FPSInputController>();
        reader->FPSmotor = engine::Ref<FPSController>(*look);
        reader->gunHanddle = engine::Ref<GunController>(*gun);
        reader->GUICamera = engine::Ref<engine::Camera>(*camera);
        reader->LoadInputAxis();
        engine.RunFrame(kFpsInputControllerFrame);
    }

    FPSController* look = nullptr;
    GunController* gun = nullptr;
    FPSInputController* reader = nullptr;
};

// Holds the button of the "move" widget across a screen change and expects one click and one
// release, whichever property of the screen changed.
TEST_F(FPSInputControllerTest, AScreenChangeReleasesHeldButtonsBeforeTheRouterIsRebuilt) {
    struct Case {
        const char* name;
        int width, height;
        engine::ScreenOrientation orientation;
    };
    // The first case changes the size and the orientation together; the second changes the width
    // alone, so watching the orientation would not be enough.
    const Case cases[] = {
        {"the phone turns", kHeight, kWidth, engine::ScreenOrientation::Portrait},
        {"the width changes", 1024, kHeight, engine::ScreenOrientation::LandscapeLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetResolution(kWidth, kHeight);
        engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
        // This frame lets the reader take in the restored landscape screen, so that anything that
        // change causes is cleared below and not counted as part of the case.
        engine.RunFrame(kFpsInputControllerFrame);
        Heard().clear();
        InputInjector::TouchDown(0, {300, 100});
        engine.RunFrame(kFpsInputControllerFrame);
        engine::Screen::SetResolution(c.width, c.height);
        engine::Screen::SetOrientation(c.orientation);
        engine.RunFrame(kFpsInputControllerFrame);
        // The finger lifts only after the change. The release must already have been sent by then,
        // and this late lift must not produce a second one.
        InputInjector::TouchUp(0, {300, 100});
        engine.RunFrames(2, kFpsInputControllerFrame);
        EXPECT_EQ(Heard(), (Strings{"move.Clicked(300,100)#0", "move.Released(300,100)#0"}));
    }
}

TEST_F(FPSInputControllerTest, WithControlOffWidgetsWorkButNothingAims) {
    GameController::inGameControlActive = false;
    DorvikPad::SetAxis("Axis4", 1);
    InputInjector::TouchDown(0, {300, 100});
    // The second finger starts away from the widget and then moves by (100, 20). With control on
    // such a drag could aim, so together with the full pad axis it tests that both targets stay at
    // 0.
    InputInjector::TouchDown(1, {400, 400});
    engine.RunFrame(kFpsInputControllerFrame);
    InputInjector::TouchMove(1, {500, 420});
    engine.RunFrames(3, kFpsInputControllerFrame);
    EXPECT_EQ(Heard(), (Strings{"move.Clicked(300,100)#0"}));
    EXPECT_EQ(look->rotYTemp, 0);
    EXPECT_EQ(look->rotXTemp, 0);
}

TEST_F(FPSInputControllerTest, TheBoundPadAxesReachTheLookAndTheScopeZoom) {
    DorvikPad::SetAxis("Axis4", 1);  // AimX
    // Axis4 is bound to the horizontal aim alone, so the yaw target grows while the pitch target
    // stays exactly 0.
    engine.RunFrames(2, kFpsInputControllerFrame);
    EXPECT_GT(look->rotYTemp, 0);
    EXPECT_EQ(look->rotXTemp, 0);

    engine::GameObject& rifle = engine::GameObject::Create("Weapon");
    Weapon& weapon = rifle.AddComponent<Weapon>();
    Weapon::instance = engine::Ref<Weapon>(weapon);
    DorvikPad::SetAxis("Axis3", 0.5f);  // Zoom
    engine.RunFrame(kFpsInputControllerFrame);
    EXPECT_EQ(gun->joystickZoom, 0) << "the zoom stick acts only while scoped";
    weapon.state = Weapon::WeaponState::Zoomed;
    engine.RunFrame(kFpsInputControllerFrame);
    // The stick's value reaches the gun with its sign turned over: 0.5 becomes -0.5.
    EXPECT_FLOAT_EQ(gun->joystickZoom, -0.5f);

    Options::SetAxis(GameInputAxis::Zoom, InputAxis::Axis9);
    // The reader keeps axis names of its own, so the test announces the change before expecting
    // the new one.
    InputRebindWindow::onConfigurationChanged.Fire();
    EXPECT_EQ(reader->zoom, "Axis9");
    Weapon::instance = {};
}

}  // namespace
