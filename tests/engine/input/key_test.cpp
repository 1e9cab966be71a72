/*
 * Checks how injected key, mouse and gamepad button changes reach the polling calls of Input, and
 * how key codes map to numbers and names. A fixture test queues changes through InputInjector,
 * runs a frame to apply them, then reads Input; a Down or Up answer holds for that one frame. Both
 * classes are reached through static calls, so no test hands them the engine. The KeyCodeTest
 * cases at the end run no engine and use only the key-code functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/strings.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_injector.h"

namespace enginetest {
namespace {

using engine::Input;
using engine::InputInjector;
using engine::KeyCode;

// Googletest builds a new fixture for each test, so each gets its own engine, and a test may end
// with keys still held.
class KeyTest : public ::testing::Test {
protected:
    // "held/down/up" of a key for each of `frames` frames.
    std::vector<std::string> Watch(KeyCode key, int frames) {
        // The frame runs before the reads, so the first entry shows the first frame after the
        // changes were queued. A press frame reads "HD-", while a release frame reads "--U",
        // because the key no longer counts as held once Up is reported.
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame();
            seen.push_back(std::string(Input::GetKey(key) ? "H" : "-") +
                           (Input::GetKeyDown(key) ? "D" : "-") + (Input::GetKeyUp(key) ? "U" : "-"));
        }
        return seen;
    }
    engine::Engine engine;
};

TEST_F(KeyTest, DownAndUpLastExactlyOneFrame) {
    InputInjector::KeyDown(KeyCode::Space);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // nothing before the next Input phase
    EXPECT_EQ(Watch(KeyCode::Space, 3), (std::vector<std::string>{"HD-", "H--", "H--"}));
    InputInjector::KeyUp(KeyCode::Space);
    EXPECT_EQ(Watch(KeyCode::Space, 2), (std::vector<std::string>{"--U", "---"}));
}

TEST_F(KeyTest, APressAndReleaseQueuedTogetherShowInTwoFrames) {
    InputInjector::KeyDown(KeyCode::Escape);
    InputInjector::KeyUp(KeyCode::Escape);
    InputInjector::KeyDown(KeyCode::Escape);
    // One key takes at most one change per frame, so that no Down or Up is lost. The three queued
    // changes fill three frames, and the fourth has nothing left to apply and shows the key simply
    // held.
    EXPECT_EQ(Watch(KeyCode::Escape, 4), (std::vector<std::string>{"HD-", "--U", "HD-", "H--"}));
}

TEST_F(KeyTest, AHeldKeyPressedAgainChangesNothing) {
    InputInjector::KeyDown(KeyCode::F);
    engine.RunFrame();
    InputInjector::KeyDown(KeyCode::F);
    // If the repeated press counted as new, this frame would read "HD-".
    EXPECT_EQ(Watch(KeyCode::F, 1), (std::vector<std::string>{"H--"}));
}

TEST_F(KeyTest, LaterChangesWaitBehindABlockedOneInOrder) {
    // The release of A must wait a frame; the press of B queued after it waits too.
    InputInjector::KeyDown(KeyCode::A);
    InputInjector::KeyUp(KeyCode::A);
    InputInjector::KeyDown(KeyCode::B);
    // This frame applies the press of A and stops at its release, since A has already changed. The
    // next frame applies the release of A and the press of B together, because they are different
    // keys.
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
}

TEST_F(KeyTest, ReadingByTheInputSettingsNames) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    // Letter case does not matter, as the two spellings of left shift show. Brackets choose the
    // keypad: "7" is Alpha7 but "[7]" is Keypad7. A joystick name without a gamepad number reads
    // the button of any gamepad.
    const Case cases[] = {
        {"space", KeyCode::Space},
        {"left shift", KeyCode::LeftShift},
        {"Left Shift", KeyCode::LeftShift},
        {"a", KeyCode::A},
        {"7", KeyCode::Alpha7},
        {"[7]", KeyCode::Keypad7},
        {"[+]", KeyCode::KeypadPlus},
        {"up", KeyCode::UpArrow},
        {"escape", KeyCode::Escape},
        {"page down", KeyCode::PageDown},
        {"f12", KeyCode::F12},
        {"mouse 1", KeyCode::Mouse1},
        {"joystick button 3", KeyCode::JoystickButton3},
        {"joystick 2 button 19", KeyCode::Joystick2Button19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputInjector::KeyDown(c.key);
        engine.RunFrame();
        EXPECT_TRUE(Input::GetKeyDown(c.name));
        EXPECT_TRUE(Input::GetKey(c.name));
        // The release must be applied before the next case. LeftShift comes twice in a row, and a
        // key still held would give no second Down.
        InputInjector::KeyUp(c.key);
        engine.RunFrame();
        EXPECT_TRUE(Input::GetKeyUp(c.name));
    }
    // An unknown name throws instead of reading as a key that is not held.
    EXPECT_THROW((void)Input::GetKey("spacebar"), std::invalid_argument);
}

TEST_F(KeyTest, AnyGamepadsButtonFollowsEachGamepad) {
    InputInjector::KeyDown(KeyCode::Joystick2Button4);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton4));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Joystick2Button4));
    EXPECT_FALSE(Input::GetKey(KeyCode::Joystick1Button4));
    InputInjector::KeyDown(KeyCode::Joystick3Button4);  // a second pad on the same button
    engine.RunFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::JoystickButton4));  // already held by the first
    InputInjector::KeyUp(KeyCode::Joystick2Button4);
    engine.RunFrame();
    // Gamepad 3 still holds the button, so the shared code stays held and reports no Up when
    // gamepad 2 lets go.
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton4));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::JoystickButton4));

    InputInjector::KeyDown(KeyCode::JoystickButton0);  // pressed as gamepad 1's button
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Joystick1Button0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0));
}

TEST_F(KeyTest, MouseButtonsAreKeysMouse0ToMouse6) {
    InputInjector::MouseButtonDown(1);
    InputInjector::MouseMove({320, 240});
    engine.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The injected position has two coordinates and is read back as a Vector3 with z at 0.
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(320, 240, 0));
    InputInjector::MouseButtonUp(1);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    // Mouse buttons run from 0 to 6, so 7 is the first index out of range.
    EXPECT_THROW((void)Input::GetMouseButton(7), std::out_of_range);
    EXPECT_THROW(InputInjector::KeyDown(KeyCode::None), std::invalid_argument);
}

TEST_F(KeyTest, AnyKeyCountsKeysAndMouseButtonsButNotTouches) {
    InputInjector::TouchDown(0, {1, 1});
    engine.RunFrame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    InputInjector::MouseButtonDown(0);
    engine.RunFrame();
    EXPECT_TRUE(Input::anyKeyDown());
    InputInjector::KeyDown(KeyCode::Joystick1Button2);
    engine.RunFrame();
    // Mouse button 0 is still held here, yet the new press counts. This differs from the shared
    // gamepad codes, where a second press on a held button gives no Down.
    EXPECT_TRUE(Input::anyKeyDown());
    engine.RunFrame();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(KeyTest, ResetInputAxesReleasesEverythingForTheRestOfTheFrame) {
    InputInjector::KeyDown(KeyCode::Space);
    engine.RunFrame();
    // The reset works at once, without a frame. It hides the held state instead of ending it: the
    // next frame reads Space as held although nothing more was injected.
    Input::ResetInputAxes();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));  // still held, and no second Down
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
}

// ---- the key-code table ----

TEST(KeyCodeTest, NamesAsTheEnginePrintsThem) {
    struct Case {
        KeyCode key;
        int number;
        const char* name;
    };
    // Gamepad codes go up in blocks of 20 from 330, with the block for any gamepad first: button 7
    // of gamepad 4 is 330 + 4 * 20 + 7 = 417. RightApple shares its number with RightCommand, and
    // the number prints as the latter.
    const Case cases[] = {
        {KeyCode::None, 0, "None"},
        {KeyCode::Escape, 27, "Escape"},
        {KeyCode::Space, 32, "Space"},
        {KeyCode::Alpha0, 48, "Alpha0"},
        {KeyCode::A, 97, "A"},
        {KeyCode::Z, 122, "Z"},
        {KeyCode::Keypad9, 265, "Keypad9"},
        {KeyCode::F15, 296, "F15"},
        {KeyCode::LeftShift, 304, "LeftShift"},
        {KeyCode::RightApple, 309, "RightCommand"},
        {KeyCode::Mouse0, 323, "Mouse0"},
        {KeyCode::Mouse6, 329, "Mouse6"},
        {KeyCode::JoystickButton0, 330, "JoystickButton0"},
        {KeyCode::JoystickButton19, 349, "JoystickButton19"},
        {KeyCode::Joystick1Button0, 350, "Joystick1Button0"},
        {KeyCode::Joystick4Button7, 417, "Joystick4Button7"},
        {KeyCode::Joystick8Button19, 509, "Joystick8Button19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.key), c.number);
        EXPECT_EQ(engine::KeyCodeName(c.key), c.name);
    }
    EXPECT_EQ(engine::KeyCodeFromName("LeftApple"), KeyCode::LeftCommand);
    EXPECT_EQ(engine::KeyCodeFromName("space"), std::nullopt);  // member names are exact
    // A number that has no member prints as its digits.
    EXPECT_EQ(engine::KeyCodeName(static_cast<KeyCode>(314)), "314");
}

TEST(KeyCodeTest, EveryCodeRoundTripsByBothNamesInNumberOrder) {
    const auto all = engine::AllKeyCodes();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // adjacent_find compares neighbours only, so it proves that no code repeats just because the
    // list is sorted.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    int gamepad = 0;
    int mouse = 0;
    for (KeyCode key : all) {
        const std::string name = engine::KeyCodeName(key);
        SCOPED_TRACE(name);
        EXPECT_EQ(engine::KeyCodeFromName(name), key);
        // None is left out of the round trip by input name, but still has to survive the one by
        // member name.
        if (key != KeyCode::None) {
            EXPECT_EQ(engine::KeyCodeFromInputName(engine::KeyCodeInputName(key)), key);
        }
        gamepad += engine::Contains(name, "Joystick");
        mouse += engine::Contains(name, "Mouse");
    }
    EXPECT_EQ(gamepad, 20 * 9);  // any gamepad and gamepads 1 to 8
    EXPECT_EQ(mouse, 7);
    // The arguments are the gamepad, then the button; gamepads end at 8, so 9 throws.
    EXPECT_EQ(engine::JoystickButton(3, 5), KeyCode::Joystick3Button5);
    EXPECT_THROW((void)engine::JoystickButton(9, 0), std::out_of_range);
}

}  // namespace
}  // namespace enginetest
