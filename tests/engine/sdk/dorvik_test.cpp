/*
 * Drives a simulated pad and checks what the game reads from the input layer above it. DorvikPad
 * plays the hardware: key changes made there between frames are sampled by the next frame, in
 * which PadReader records what its update sees. The tests therefore change the pad, run a frame
 * and then compare. The controller manager follows the same pad, but reports it only after Init
 * and announces changes during a frame's Input step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input_injector.h"
#include "engine/input/key_code.h"
#include "engine/sdk/dorvik_controller_manager.h"
#include "engine/sdk/dorvik_input.h"
#include "engine/sdk/dorvik_pad.h"
#include "tests/engine/sdk/sdk_fixture.h"

namespace enginetest {
namespace {

using engine::DorvikControllerState;
using engine::DorvikInput;
using engine::DorvikPad;

constexpr int kButtonA = 330;  // a joystick button's key code

// Reads the input layer in each frame's update, as the game does.
class PadReader : public engine::Component {
public:
    void FrameUpdate() override {
        // Adds one entry per frame, so entry 0 belongs to frame 1. The three parts are recorded
        // separately because they can disagree: a quick tap gives "down/-/any", pressed in this
        // frame but no longer held.
        keys.push_back(std::string(DorvikInput::GetKeyDown(kButtonA) ? "down" : "-") + "/" +
                       (DorvikInput::GetKey(kButtonA) ? "held" : "-") + "/" +
                       (DorvikInput::anyKeyDown() ? "any" : "-"));
        smoothed.push_back(DorvikInput::GetAxis("Axis1"));
    }
    std::vector<std::string> keys;
    std::vector<float> smoothed;
};

class DorvikTest : public SdkTest {
protected:
    DorvikTest()
        : manager(engine::GameObject::Create("Pad").AddComponent<engine::DorvikControllerManager>()),
          reader(engine::GameObject::Create("Reader").AddComponent<PadReader>()) {}
    // References to components that live on their game objects, so the fixture does not own them.
    // Members are initialised in the order declared here, which puts the manager in place before
    // the reader.
    engine::DorvikControllerManager& manager;
    PadReader& reader;
};

TEST_F(DorvikTest, AKeyIsDownInTheFrameAfterItWasPressed) {
    DorvikPad::PressKey(kButtonA);
    engine.RunFrame();  // 1: down and held
    engine.RunFrame();  // 2: held
    DorvikPad::ReleaseKey(kButtonA);
    engine.RunFrame();  // 3: nothing
    DorvikPad::PressKey(kButtonA);
    DorvikPad::ReleaseKey(kButtonA);
    engine.RunFrame();  // 4: a tap between frames still went down
    DorvikPad::PressKey(kButtonA);
    // The reset quiets the layer at once but leaves the pad alone. The press had not been sampled
    // yet, so frame 5 still reports it as a fresh "down".
    DorvikInput::ResetInputAxes();  // at rest until the next sample
    EXPECT_FALSE(DorvikInput::GetKey(kButtonA));
    engine.RunFrame();  // 5: down again
    EXPECT_EQ(reader.keys, (std::vector<std::string>{"down/held/any", "-/held/-", "-/-/-", "down/-/any",
                                                     "down/held/any"}));
}

// The layer stands in for the device's input: a device key (the phone's back
// key is Escape) reads through it as a pad key does, and at rest it is quiet.
TEST_F(DorvikTest, TheDevicesOwnKeysReadThroughTheLayer) {
    // The layer takes plain integers for keys, so the engine's enum value has to be cast.
    constexpr int kEscape = static_cast<int>(engine::KeyCode::Escape);
    DorvikInput::Init({3.0f}, manager.GetController());  // the layer samples each frame from here on
    engine::InputInjector::KeyDown(engine::KeyCode::Escape);
    engine.RunFrame();
    EXPECT_TRUE(DorvikInput::GetKeyDown(kEscape));
    EXPECT_TRUE(DorvikInput::GetKey(kEscape));
    EXPECT_TRUE(DorvikInput::anyKeyDown());
    EXPECT_FALSE(DorvikInput::GetKeyDown(kButtonA)) << "only the key pressed";
    DorvikInput::ResetInputAxes();
    EXPECT_FALSE(DorvikInput::GetKey(kEscape)) << "at rest until the next sample";
    // Unlike a press that no frame has seen yet, Escape was already sampled in the frame before
    // the reset. It therefore comes back as held without a second down.
    engine.RunFrame();
    EXPECT_FALSE(DorvikInput::GetKeyDown(kEscape)) << "down in one frame only";
    EXPECT_TRUE(DorvikInput::GetKey(kEscape));
    engine::InputInjector::KeyUp(engine::KeyCode::Escape);
    engine.RunFrame();
    EXPECT_FALSE(DorvikInput::GetKey(kEscape));
    EXPECT_FALSE(DorvikInput::anyKeyDown());
}

TEST_F(DorvikTest, SmoothedAxesMoveAtTheirSensitivityAndRawAxesAreClamped) {
    DorvikInput::Init({3.0f}, manager.GetController());
    DorvikPad::SetAxis("Axis1", 2.0f);
    EXPECT_FLOAT_EQ(DorvikInput::GetAxisRaw("Axis1"), 1.0f);
    // With sensitivity 3 and frames of 0.1 s the smoothed value may move 0.3 per frame. Towards
    // the clamped target of 1 it reads 0.3, 0.6, 0.9 and then 1.0, stopping short of 1.2. Once the
    // axis is back at 0, the fifth frame gives 1.0 - 0.3 = 0.7.
    engine.RunFrames(4, 0.1f);
    DorvikPad::SetAxis("Axis1", 0.0f);
    engine.RunFrame(0.1f);
    // The reset drops the smoothed value from 0.7 straight to 0 instead of easing it down by 0.3.
    // The reader's entries are already stored, so the comparison below is not affected.
    DorvikInput::ResetInputAxes();
    EXPECT_FLOAT_EQ(DorvikInput::GetAxis("Axis1"), 0.0f);
    EXPECT_FLOAT_EQ(DorvikInput::GetAxisRaw("Axis2"), 0.0f);  // never fed
    const std::vector<float> expected = {0.3f, 0.6f, 0.9f, 1.0f, 0.7f};
    // The sizes must match before the loop, which indexes both vectors. The loop allows a small
    // tolerance because the steps add up rounding errors.
    ASSERT_EQ(reader.smoothed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(reader.smoothed[i], expected[i], 1e-5f) << i;
}

TEST_F(DorvikTest, TheManagerReportsThePadOnlyOnceInitialised) {
    std::vector<std::string> events;
    // Listening starts before the first Connect on purpose: the expected list begins with the
    // disconnect, which proves that neither connecting before Init nor Init itself raises an
    // event.
    engine::DorvikControllerManager::OnControllerStateChanged().Add(this, [&](DorvikControllerState state) {
        events.push_back((state == DorvikControllerState::Connected ? "connected @ " : "disconnected @ ") +
                         Where());
    });
    DorvikPad::Connect(5);
    EXPECT_EQ(manager.GetConnectedControllerCount(), 0);
    EXPECT_FALSE(manager.IsControllerConnected());
    manager.Init();
    DorvikInput::RegisterControllerManager(manager);
    EXPECT_EQ(manager.GetConnectedControllerCount(), 1);
    EXPECT_TRUE(manager.IsControllerConnected());
    EXPECT_EQ(manager.GetController().GetModelNumber(), 5);

    DorvikPad::PressKey(kButtonA);
    // Losing the pad releases its keys and clears the model number immediately. Only the event
    // waits for the next frame, so a frame is run after each change to give both their own entry.
    DorvikPad::Disconnect();
    EXPECT_FALSE(DorvikInput::GetKey(kButtonA));
    EXPECT_EQ(manager.GetController().GetModelNumber(), 0);
    engine.RunFrame();
    DorvikPad::Connect();
    engine.RunFrame();
    EXPECT_EQ(events,
              (std::vector<std::string>{"disconnected @ frame 1 Input", "connected @ frame 2 Input"}));
    EXPECT_EQ(DorvikInput::RegisteredManagerCount(), 1);
}

TEST_F(DorvikTest, JoystickNamesAreThePlatformsList) {
    EXPECT_TRUE(DorvikInput::GetJoystickNames().empty());
    // The names are set on their own. No pad is connected in this test, so the list does not
    // depend on a connection.
    DorvikPad::SetJoystickNames({"Generic HID Gamepad"});
    EXPECT_EQ(DorvikInput::GetJoystickNames(), (std::vector<std::string>{"Generic HID Gamepad"}));
    DorvikInput::SetMultiTouchEnabled(true);
    EXPECT_TRUE(DorvikInput::IsMultiTouchEnabled());
}

}  // namespace
}  // namespace enginetest
