// The rebind window: a key or axis detection that gives up after 5 s, refuses
// unusable keys, ends without saving on the key already bound, swaps with the
// action that held the key, and takes an axis only once it moves clearly
// away from where it rested.

#include "game/player/input/input_rebind_window.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/sdk/dorvik_pad.h"
#include "game/data/player_data.h"
#include "game/player/input/flow_manager.h"
#include "game/player/input/multi_pad_controller.h"
#include "game/player/options.h"
#include "tests/player/input/pad_test_support.h"

namespace {

using engine::DorvikPad;
using engine::KeyCode;
using pad_testing::Bindings;

// At 0.1 s a frame, the 5 s limit spans 50 frames, so the checks at 4.8 s and 5.2 s lie two frames
// to either side of it.
constexpr float kInputRebindWindowFrame = 0.1f;
// Made of the prefix, the controller type and the controller name. It has to match the HID and
// "Pad X" that the fixture sets, or Saved() would read another record.
constexpr const char* kSaveKey = "PadConfigurationHIDPad X";

// Builds a window on its own object, with two plain objects standing for the overlay and the
// invalid-key marker, and a loaded record to save into. Tests start a detection through a Rebind
// method, feed input through DorvikPad, run frames so the window sees it, then read the static
// bindings, the saved text and the change counter.
class InputRebindWindowTest : public pad_testing::PadTest {
protected:
    InputRebindWindowTest() {
        LoadFresh();
        MultiPadController::controllerType = ControllerType::HID;
        MultiPadController::controllerName = "Pad X";
        Options::inputKeys.configuration = Bindings();
        DorvikPad::SetJoystickNames({"Pad X"});
        engine::GameObject& host = engine::GameObject::Create("InputRebindWindow");
        window = &host.AddComponent<InputRebindWindow>();
        overlay = &engine::GameObject::Create("Overlay");
        invalid = &engine::GameObject::Create("Invalid");
        // The marker starts hidden, so finding it active later proves that a refused key showed
        // it.
        invalid->SetActive(false);
        window->pressingKeyOverlay = engine::Ref<engine::GameObject>(*overlay);
        window->invalidButton = engine::Ref<engine::GameObject>(*invalid);
        // The event is static, so the count covers changes announced by the window whichever
        // method started them.
        InputRebindWindow::onConfigurationChanged.Add(*this, [this] { ++changes; });
        // Lets the new component go through a first frame before a test calls it.
        engine.RunFrame(kInputRebindWindowFrame);
    }

    // Holds the key for one frame and then runs another with it released, so the next Press() of
    // the same key is a new press and not a held one. One call advances time by 0.2 s.
    void Press(KeyCode key) {
        DorvikPad::PressKey(static_cast<int>(key));
        engine.RunFrame(kInputRebindWindowFrame);
        DorvikPad::ReleaseKey(static_cast<int>(key));
        engine.RunFrame(kInputRebindWindowFrame);
    }
    [[nodiscard]] static std::string Saved() { return PlayerData::prefs().GetPadConfiguration(kSaveKey); }
    [[nodiscard]] static const InputConfiguration& Bound() { return Options::inputKeys.configuration; }

    InputRebindWindow* window = nullptr;
    engine::GameObject* overlay = nullptr;
    engine::GameObject* invalid = nullptr;
    int changes = 0;
};

TEST_F(InputRebindWindowTest, KeyDetectionEndsByItsRules) {
    struct Case {
        const char* name;
        KeyCode pressed;
        KeyList shoot, pause;
        bool saved;
    };
    // Position 0 of a list is the keyboard key and position 1 the gamepad key. These are the
    // starting lists of Bindings(), expected wherever a case changes nothing.
    const KeyList shoot{KeyCode::Space, KeyCode::JoystickButton5};
    const KeyList pause{KeyCode::P, KeyCode::JoystickButton7};
    const Case cases[] = {
        {"a free gamepad key is bound and saved",
         KeyCode::JoystickButton12,
         {KeyCode::Space, KeyCode::JoystickButton12},
         pause,
         true},
        {"the key the action has ends without saving", KeyCode::JoystickButton5, shoot, pause, false},
        {"the action's keyboard key also counts as the same", KeyCode::Space, shoot, pause, false},
        {"another action's key swaps the two and saves",
         KeyCode::JoystickButton7,
         {KeyCode::Space, KeyCode::JoystickButton7},
         {KeyCode::P, KeyCode::JoystickButton5},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bindings and the saved text are static or stored state, so they are put back for
        // each case. With the text emptied, a non-empty one afterwards can only come from this
        // case.
        Options::inputKeys.configuration = Bindings();
        PlayerData::prefs().SavePadConfiguration(kSaveKey, "");
        changes = 0;
        window->RebindShootJoyKey();
        // While a detection runs, the focus manager is held back, so the key being chosen does not
        // also act in the menu. The flag has to drop again once the detection ends, whether or not
        // it saved.
        EXPECT_TRUE(FlowManager::SuppressedByRebind);
        EXPECT_TRUE(overlay->activeSelf());
        Press(c.pressed);
        EXPECT_FALSE(InputRebindWindow::isDetectingKey);
        EXPECT_FALSE(FlowManager::SuppressedByRebind);
        EXPECT_FALSE(overlay->activeSelf());
        // In the swap case Shoot starts with JoystickButton5 and Pause with JoystickButton7.
        // Pressing JoystickButton7 leaves Shoot with 7 and Pause with 5, while Space and P stay at
        // position 0.
        EXPECT_EQ(Bound().shootKeys, c.shoot);
        EXPECT_EQ(Bound().pauseKeys, c.pause);
        EXPECT_EQ(!Saved().empty(), c.saved);
        EXPECT_EQ(changes, c.saved ? 1 : 0);
    }
}

TEST_F(InputRebindWindowTest, AnUnusableKeyShowsTheMarkerForOneSecondAndDetectionGoesOn) {
    window->RebindZoomJoyKey();
    // A mouse button and a keyboard key are both refused as gamepad keys, and neither ends the
    // detection.
    for (KeyCode refused : {KeyCode::Mouse0, KeyCode::A}) {
        SCOPED_TRACE(engine::KeyCodeName(refused));
        Press(refused);
        EXPECT_TRUE(invalid->activeSelf());
        EXPECT_TRUE(InputRebindWindow::isDetectingKey);
    }
    // Counted from the last refused key, this passes the marker's one second. The detection has
    // then run for about 1.5 s, well inside its 5 s, so the next press can still be bound.
    engine.RunSeconds(1.05, kInputRebindWindowFrame);
    EXPECT_FALSE(invalid->activeSelf());
    Press(KeyCode::JoystickButton12);
    EXPECT_EQ(Bound().zoomKeys[1], KeyCode::JoystickButton12);
}

TEST_F(InputRebindWindowTest, WithoutInputDetectionGivesUpAfterFiveSeconds) {
    window->RebindShootJoyKey();
    engine.RunSeconds(4.8, kInputRebindWindowFrame);
    EXPECT_TRUE(InputRebindWindow::isDetectingKey);
    EXPECT_FALSE(FlowManager::GetKeyDown(Options::GetKeys(GameInputKey::Accept)));
    // Brings the total to 5.2 s, just past the limit; the check above was made at 4.8 s.
    engine.RunSeconds(0.4, kInputRebindWindowFrame);
    EXPECT_FALSE(InputRebindWindow::isDetectingKey);
    EXPECT_FALSE(overlay->activeSelf());

    window->RebindStrafe();
    engine.RunSeconds(5.2, kInputRebindWindowFrame);
    EXPECT_FALSE(InputRebindWindow::isDetectingAxis);
    // Compares the whole configuration, so a timeout that altered some other action would fail as
    // well.
    EXPECT_EQ(Bound(), Bindings());
    EXPECT_TRUE(Saved().empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(InputRebindWindowTest, AnAxisCountsOnlyWhenItMovesAwayFromItsRest) {
    struct Case {
        const char* name;
        float restingTrigger;  // Axis9 before the detection starts
        const char* moved;
        float to;
        InputAxis aimX, move;
    };
    // AimX starts on Axis4 and Move on Axis1. What counts is the distance from rest, not the
    // value: a trigger resting at 1 and staying there is ignored, while going from 1 to -0.2 is a
    // move of 1.2. From a rest of 0, a push to 0.6 is enough and one to 0.4 is not.
    const Case cases[] = {
        {"a trigger resting at 1 is not taken by resting", 1, "Axis9", 1, InputAxis::Axis4, InputAxis::Axis1},
        {"the trigger pulled the other way is taken", 1, "Axis9", -0.2f, InputAxis::Axis9, InputAxis::Axis1},
        {"a stick pushed part way is taken", 0, "Axis6", 0.6f, InputAxis::Axis6, InputAxis::Axis1},
        {"a small push is not", 0, "Axis6", 0.4f, InputAxis::Axis4, InputAxis::Axis1},
        {"Move's axis swaps with AimX", 0, "Axis1", -1, InputAxis::Axis1, InputAxis::Axis4},
        {"the axis AimX has ends without change", 0, "Axis4", 1, InputAxis::Axis4, InputAxis::Axis1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options::inputKeys.configuration = Bindings();
        DorvikPad::SetAxis("Axis9", c.restingTrigger);
        // The resting value has to be in place before the detection starts, or the trigger's jump
        // from 0 to 1 would look like a move.
        engine.RunFrame(kInputRebindWindowFrame);
        window->RebindAimAxisX();
        // Gives the detection time to take in the resting values before an axis is moved.
        engine.RunFrames(3, kInputRebindWindowFrame);
        DorvikPad::SetAxis(c.moved, c.to);
        engine.RunFrames(2, kInputRebindWindowFrame);
        EXPECT_EQ(Bound().gunAimXAxis, c.aimX);
        EXPECT_EQ(Bound().moveJoystickAxis, c.move);
        // Cases in which no axis is taken leave the detection running, and it would otherwise
        // reach into the next case.
        window->CancelAxisDetect();
        DorvikPad::SetAxis(c.moved, 0);
        // Axis9 is reset separately, because the axis moved in a case may be a different one.
        DorvikPad::SetAxis("Axis9", 0);
    }
}

TEST_F(InputRebindWindowTest, LabelsNameKeysAndAxesShortly) {
    EXPECT_EQ(InputRebindWindow::GetJoyKeyName(KeyCode::Joystick1Button5), "Joy1B5");
    EXPECT_EQ(InputRebindWindow::GetJoyKeyName(KeyCode::JoystickButton12), "JoyB12");
    EXPECT_EQ(InputRebindWindow::GetAxisName(InputAxis::Axis1), "1st axis");
    EXPECT_EQ(InputRebindWindow::GetAxisName(InputAxis::Axis3), "3rd axis");
    EXPECT_EQ(InputRebindWindow::GetAxisName(InputAxis::Axis15), "15th axis");
    // Axis values start one below their number, so 10 is Axis11 and 15 lies past Axis15. A value
    // without a name gives an empty label.
    EXPECT_EQ(InputRebindWindow::GetAxisName(static_cast<InputAxis>(15)), "");
}

TEST_F(InputRebindWindowTest, TheWindowIsEnabledWhileActive) {
    EXPECT_TRUE(InputRebindWindow::isEnabled);
    window->gameObject().SetActive(false);
    // The flag is static but follows the window's object: deactivating the object clears it.
    EXPECT_FALSE(InputRebindWindow::isEnabled);
}

}  // namespace
