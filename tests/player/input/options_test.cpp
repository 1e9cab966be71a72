// The bindings store: binding a key or an axis swaps with the action that
// held it, the lookups that leave Reload out, the keys without gamepad play,
// and the configuration text saved under the controller's key.

#include "game/player/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/global.h"
#include "game/data/player_data.h"
#include "game/player/input/multi_pad_controller.h"
#include "tests/player/input/pad_test_support.h"

namespace {

using engine::KeyCode;
using pad_testing::Bindings;

// Starts from the shared Bindings() in the static store, without loading a record. Tests that save
// call LoadFresh() themselves, and those about a missing record rely on its absence.
class OptionsTest : public pad_testing::PadTest {
protected:
    OptionsTest() { Options::inputKeys.configuration = Bindings(); }
};

TEST_F(OptionsTest, BindingAKeySwapsWithTheActionThatHeldIt) {
    struct Case {
        const char* name;
        std::function<void()> bind;
        // Applied to a fresh Bindings() to build the expected result. The whole configuration is
        // compared, so a bind that disturbs an unrelated action fails too.
        std::function<void(InputConfiguration&)> expect;  // changes to Bindings()
    };
    const Case cases[] = {
        {"a free gamepad key takes position 1",
         [] { Options::SetKeyJoystick(GameInputKey::Shoot, KeyCode::JoystickButton12); },
         [](InputConfiguration& c) { c.shootKeys[1] = KeyCode::JoystickButton12; }},
        {"Pause's gamepad key bound to Shoot swaps the two",
         [] { Options::SetKeyJoystick(GameInputKey::Shoot, KeyCode::JoystickButton7); },
         [](InputConfiguration& c) {
             // Shoot starts as Space and JoystickButton5, Pause as P and JoystickButton7. The
             // gamepad keys at position 1 change places and the keyboard keys stay.
             c.shootKeys[1] = KeyCode::JoystickButton7;
             c.pauseKeys[1] = KeyCode::JoystickButton5;
         }},
        {"the key the action already has changes nothing",
         [] { Options::SetKeyJoystick(GameInputKey::Shoot, KeyCode::JoystickButton5); },
         [](InputConfiguration&) {}},
        {"a keyboard key swaps the keyboard positions",
         [] { Options::SetKeyKeyboard(GameInputKey::Shoot, KeyCode::P); },
         [](InputConfiguration& c) {
             // The same exchange at position 0: Shoot gets P, Pause gets Space, and both gamepad
             // keys stay.
             c.shootKeys[0] = KeyCode::P;
             c.pauseKeys[0] = KeyCode::Space;
         }},
        {"a gamepad bind of a code held at another action's keyboard position swaps the gamepad keys",
         [] { Options::SetKeyJoystick(GameInputKey::Shoot, KeyCode::P); },
         [](InputConfiguration& c) {
             // P is held at Pause's keyboard position, but this is a gamepad bind. Pause is found
             // as the holder and the position 1 keys are exchanged, so Shoot ends with
             // JoystickButton7 and P does not move.
             c.shootKeys[1] = KeyCode::JoystickButton7;
             c.pauseKeys[1] = KeyCode::JoystickButton5;
         }},
        {"Reload takes no key",
         [] { Options::SetKeyJoystick(GameInputKey::Reload, KeyCode::JoystickButton12); },
         [](InputConfiguration&) {}},
        {"None takes no key", [] { Options::SetKeyJoystick(GameInputKey::None, KeyCode::JoystickButton12); },
         [](InputConfiguration&) {}},
        {"Reload's key counts as free",
         [] { Options::SetKeyJoystick(GameInputKey::Shoot, KeyCode::JoystickButton3); },
         [](InputConfiguration& c) { c.shootKeys[1] = KeyCode::JoystickButton3; }},
        {"an earlier action holding the target's key receives the exchanged key",
         [] {
             // Gives Back a third key, the same JoystickButton5 that Shoot holds. Binding
             // JoystickButton7 to Shoot then puts 7 at Back's position 1 and 5 at Pause's, while
             // Shoot keeps 5.
             Options::inputKeys.configuration.backKeys.push_back(KeyCode::JoystickButton5);
             Options::SetKeyJoystick(GameInputKey::Shoot, KeyCode::JoystickButton7);
         },
         [](InputConfiguration& c) {
             c.backKeys = {KeyCode::Escape, KeyCode::JoystickButton7, KeyCode::JoystickButton5};
             c.pauseKeys[1] = KeyCode::JoystickButton5;
         }},
        {"a short list grows to take the gamepad key",
         [] {
             // Zoom has no position 1 at this point. The bind adds one and leaves Z at position 0.
             Options::inputKeys.configuration.zoomKeys = {KeyCode::Z};
             Options::SetKeyJoystick(GameInputKey::Zoom, KeyCode::JoystickButton12);
         },
         [](InputConfiguration& c) {
             c.zoomKeys = {KeyCode::Z, KeyCode::JoystickButton12};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before bind(), since some cases edit the configuration further before they bind a
        // key.
        Options::inputKeys.configuration = Bindings();
        c.bind();
        InputConfiguration expected = Bindings();
        c.expect(expected);
        EXPECT_EQ(Options::inputKeys.configuration, expected);
    }
}

TEST_F(OptionsTest, BindingAnAxisSwapsWithTheGameAxisThatHeldIt) {
    struct Case {
        const char* name;
        GameInputAxis gameAxis;
        InputAxis inputAxis;
        InputAxis aimX, move;
    };
    // AimX starts on Axis4 and Move on Axis1. Axis9 is held by neither, so Move keeps its axis;
    // taking Axis1 hands Axis4 to Move.
    const Case cases[] = {
        {"a free axis is taken", GameInputAxis::AimX, InputAxis::Axis9, InputAxis::Axis9, InputAxis::Axis1},
        {"Move's axis bound to AimX swaps the two", GameInputAxis::AimX, InputAxis::Axis1, InputAxis::Axis1,
         InputAxis::Axis4},
        {"the axis it already has changes nothing", GameInputAxis::AimX, InputAxis::Axis4, InputAxis::Axis4,
         InputAxis::Axis1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options::inputKeys.configuration = Bindings();
        int raised = 0;
        Options::onSetConfigurations.Add(*this, [&raised] { ++raised; });
        Options::SetAxis(c.gameAxis, c.inputAxis);
        // The handler refers to this round's counter, so it has to be removed before the counter
        // goes out of scope.
        Options::onSetConfigurations.Remove(*this);
        EXPECT_EQ(Options::inputKeys.configuration.gunAimXAxis, c.aimX);
        EXPECT_EQ(Options::inputKeys.configuration.moveJoystickAxis, c.move);
        // The event is raised once per call, even in the case where the axis was already bound and
        // nothing changes.
        EXPECT_EQ(raised, 1);
    }
}

TEST_F(OptionsTest, LookupsLeaveReloadOutAndGamepadPlayOffKeepsOnlyEscape) {
    // Two keys for Back make the later filtering visible: both are returned now, and Escape alone
    // once gamepad play is off.
    Options::inputKeys.configuration.backKeys = {KeyCode::Escape, KeyCode::Backspace};
    EXPECT_TRUE(Options::GetKeys(GameInputKey::Reload).empty());
    // JoystickButton3 belongs to Reload, which the lookups leave out. That is also why binding it
    // to Shoot swaps with nobody.
    EXPECT_FALSE(Options::IsKeyBound(KeyCode::JoystickButton3));
    EXPECT_EQ(Options::GetKeys(GameInputKey::Back).size(), 2u);
    EXPECT_EQ(Options::inputKeys.GetGameKey(KeyCode::JoystickButton7), GameInputKey::Pause);

    Global::gamePadEnabled = false;
    // Stops the test on a wrong size, so the next line does not index an empty list.
    ASSERT_EQ(Options::GetKeys(GameInputKey::Back).size(), 1u);
    EXPECT_EQ(Options::GetKeys(GameInputKey::Back)[0], KeyCode::Escape);
    EXPECT_TRUE(Options::GetKeys(GameInputKey::Shoot).empty());

    Options::inputKeys.configuration.zoomKeys = {KeyCode::Z, KeyCode::X};
    // Position 1 is filled, but with the keyboard code X, and gamepad play is still off. The
    // lookup gives None and not the stored code.
    EXPECT_EQ(Options::GetKeyJoystick(GameInputKey::Zoom), KeyCode::None);

    // Gamepad play on but no pad's configuration loaded: the back key stays.
    Global::gamePadEnabled = true;
    // An empty configuration has no list for Back, yet Escape is still returned, so the player can
    // always go back. Shoot has no such fallback.
    Options::inputKeys.configuration = {};
    ASSERT_EQ(Options::GetKeys(GameInputKey::Back).size(), 1u);
    EXPECT_EQ(Options::GetKeys(GameInputKey::Back)[0], KeyCode::Escape);
    EXPECT_TRUE(Options::GetKeys(GameInputKey::Shoot).empty());
}

TEST_F(OptionsTest, TheConfigurationIsSavedUnderTheControllersKeyAndReadsBack) {
    LoadFresh();
    MultiPadController::controllerType = ControllerType::HID;
    MultiPadController::controllerName = "Pad X";
    // Applies the configuration and saves it in one call. The key is built from the controller's
    // type and name, so both are set first.
    Options::SetConfiguration(Bindings());

    const std::string saved = PlayerData::prefs().GetPadConfiguration("PadConfigurationHIDPad X");
    ASSERT_FALSE(saved.empty());
    // Reading the text back must give an equal configuration, which covers any member that the
    // comparison includes.
    EXPECT_EQ(Options::InputKeys::FromString(saved), Bindings());
}

TEST_F(OptionsTest, TextsThatAreNoConfigurationReadAsNone) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {{"not JSON", "{\"backKeys\": [27,"},
                          {"a list of the wrong type", "{\"backKeys\": \"Escape\"}"},
                          {"an axis of the wrong type", "{\"gunAimXAxis\": []}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One member of the wrong type rejects the whole text. No partly filled configuration
        // comes back, so callers can fall back to a default on an empty result.
        EXPECT_FALSE(Options::InputKeys::FromString(c.text).has_value());
    }
}

TEST_F(OptionsTest, WithoutASavedRecordNothingIsStored) {
    Options::SetConfiguration(Bindings());
    EXPECT_FALSE(PlayerPrefsController::prefsContainer.has_value());
    // Without a record the bindings still take effect in memory; they are just not stored, and no
    // record is created for them.
    EXPECT_EQ(Options::inputKeys.configuration, Bindings());
}

TEST_F(OptionsTest, TheSoundSwitchesReadOnUntilTheRecordIsRead) {
    // Sound players of a template built before the record loads ask for them.
    ASSERT_FALSE(PlayerPrefsController::prefsContainer.has_value());
    // With no record to ask, both switches answer true instead of reading an empty optional.
    EXPECT_TRUE(Options::soundOn());
    EXPECT_TRUE(Options::musicOn());
    PlayerPrefsController::prefsContainer.emplace();
    PlayerPrefsController::prefsContainer->soundEnabled = false;
    // The answer follows the record as soon as there is one; the earlier true was not kept.
    EXPECT_FALSE(Options::soundOn());
    // The record is static, so it is removed again to leave later tests without one.
    PlayerPrefsController::prefsContainer.reset();
}

}  // namespace
