// The gamepad tester: axis texts without input, and a joystick button that is
// pressed twice listed once, held and released, with a text made for it.

#include "game/tools/gamepad_tester.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_injector.h"
#include "engine/ui/text.h"
#include "game/core/static_reset.h"

namespace {

// Drives the tester with injected key events and reads its texts after each frame. The fixture
// only resets the game statics around an engine. The test wires one axis text and one key text
// under a panel, switches the object on, then presses and releases the same button twice.
class GamePadtesterTest : public ::testing::Test {
protected:
    GamePadtesterTest() { ResetGameStatics(); }
    ~GamePadtesterTest() override { ResetGameStatics(); }

    engine::Engine engine;
};

TEST_F(GamePadtesterTest, AxesWithoutInputAndJoystickButtonsListedOnce) {
    engine::GameObject& panel = engine::GameObject::Create("Panel");
    engine::GameObject& axisText = engine::GameObject::Create("Axis1Text");
    axisText.transform().SetParent(&panel.transform());
    engine::GameObject& keyText = engine::GameObject::Create("KeyText");
    keyText.transform().SetParent(&panel.transform());

    engine::GameObject& object = engine::GameObject::Create("GamePadtester");
    // Inactive while its fields are filled, so the tester starts with its axes and texts in place.
    object.SetActive(false);
    auto& tester = object.AddComponent<GamePadtester>();
    tester.testAxes = {"Axis1"};
    tester.text = {axisText.AddComponent<engine::Text>()};
    tester.keytexts = {keyText.AddComponent<engine::Text>()};
    object.SetActive(true);
    engine.RunFrame();
    // The axis text is written even though the set-up did not happen.
    EXPECT_FALSE(GamePadtester::initialized) << "no SDK object: nothing set up";
    EXPECT_EQ(tester.text[0]->text, "Axis1 \tno input");

    // The second round is what tests for duplicates: the button is already listed, so only its
    // text may change.
    for (int press = 0; press < 2; ++press) {
        engine::InputInjector::KeyDown(engine::KeyCode::JoystickButton0);
        // Each event needs a frame of its own, as the tester reads input once a frame; a press and
        // release without a frame between would leave nothing to see as held.
        engine.RunFrame();
        EXPECT_EQ(tester.keytexts[0]->text, "JoystickButton0 \tTrue");
        engine::InputInjector::KeyUp(engine::KeyCode::JoystickButton0);
        engine.RunFrame();
    }
    ASSERT_FALSE(tester.keyCodes.empty());
    EXPECT_EQ(std::count(tester.keyCodes.begin(), tester.keyCodes.end(), engine::KeyCode::JoystickButton0),
              1);
    // One text was supplied, so the equal sizes require the list of texts to grow with the list of
    // codes.
    EXPECT_EQ(tester.keyCodes.size(), tester.keytexts.size()) << "a text for every button seen";
    EXPECT_EQ(tester.keytexts[0]->text, "JoystickButton0 \tFalse");
    // The last text must share the panel with the supplied one, so a text made by the tester ends
    // up in the same layout.
    EXPECT_EQ(tester.keytexts.back()->transform().parent(), &panel.transform());
}

}  // namespace
