/*
 * Drives the input axes through injected keys, levels and mouse moves and checks what GetAxis and
 * GetAxisRaw report frame by frame. Injected input is read after a frame has run, so the tests
 * inject, run a frame and then read. Key axes move gradually toward their target, gamepad axes
 * report their level directly, and mouse axes hold the movement of one frame. The first test
 * checks the smoothing step alone, and the later ones see the same numbers through the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/axis_settings.h"
#include "engine/input/input.h"
#include "engine/input/input_injector.h"

namespace enginetest {
namespace {

using engine::Input;
using engine::InputInjector;
using engine::KeyCode;

constexpr float kTolerance = 1e-5f;

// The name must belong to a known axis, because the index found for it is used directly.
const engine::AxisSettings& Settings(const char* name) {
    return engine::InputAxisSettings()[static_cast<size_t>(engine::FindInputAxis(name))];
}

TEST(AxisSmoothingTest, OneStepAgainstHandWorkedValues) {
    // "Horizontal": 3 units a second toward a target, 3 back toward 0, snapping on reversal.
    const engine::AxisSettings& horizontal = Settings("Horizontal");
    struct Case {
        const char* name;
        float current, target, dt, expected;
    };
    // A step is at most 3 × dt, so 0.3 at 0.1 s. The reversal drops 0.6 to 0 and then takes a full
    // step to -0.3. The injected level could move 0.75 in 0.25 s but stops at its target of 0.5.
    const Case cases[] = {
        {"rises by sensitivity × dt", 0.0f, 1.0f, 0.1f, 0.3f},
        {"never overshoots the target", 0.9f, 1.0f, 0.1f, 1.0f},
        {"falls back by gravity × dt", 1.0f, 0.0f, 0.1f, 0.7f},
        {"settles on zero", 0.1f, 0.0f, 0.1f, 0.0f},
        {"a reversal snaps to zero first", 0.6f, -1.0f, 0.1f, -0.3f},
        {"an injected level is approached like a key", 0.0f, 0.5f, 0.25f, 0.5f},
        {"down toward a smaller level uses gravity", 1.0f, 0.5f, 0.1f, 0.7f},
        {"a still frame changes nothing", 0.4f, 1.0f, 0.0f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(engine::StepSmoothedAxis(horizontal, c.current, c.target, c.dt), c.expected, kTolerance);
    }
    // A copy, so that the shared settings keep their snap. Without it the reversal only walks
    // back: 0.6 - 0.3 = 0.3.
    engine::AxisSettings noSnap = horizontal;
    noSnap.snap = false;
    EXPECT_NEAR(engine::StepSmoothedAxis(noSnap, 0.6f, -1.0f, 0.1f), 0.3f, kTolerance);
}

class AxisTest : public ::testing::Test {
protected:
    // GetAxis of `axis` after each of `frames` frames of `dt`.
    std::vector<float> Watch(const char* axis, int frames, float dt = 0.1f) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the reading, so the first entry is the value after one frame.
            // Smoothing carries over from one Watch call to the next.
            engine.RunFrame(dt);
            seen.push_back(Input::GetAxis(axis));
        }
        return seen;
    }
    static void ExpectNear(const std::vector<float>& seen, const std::vector<float>& expected) {
        // A failed ASSERT returns from this helper only, which keeps the loop from indexing past
        // the shorter list; the calling test goes on.
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            EXPECT_NEAR(seen[i], expected[i], kTolerance);
        }
    }
    engine::Engine engine;
};

TEST_F(AxisTest, KeysDriveHorizontalThroughItsSmoothing) {
    InputInjector::KeyDown(KeyCode::D);
    engine.RunFrame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, kTolerance);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);  // raw answers at once
    // Continues from the 0.3 of the frame above: 0.6, 0.9, then 1.0 because the step is cut at the
    // target.
    ExpectNear(Watch("Horizontal", 4), {0.6f, 0.9f, 1.0f, 1.0f});
    InputInjector::KeyUp(KeyCode::D);
    ExpectNear(Watch("Horizontal", 4), {0.7f, 0.4f, 0.1f, 0.0f});

    // The arrow and the letter are one axis; left against right cancels out.
    InputInjector::KeyDown(KeyCode::RightArrow);
    ExpectNear(Watch("Horizontal", 2), {0.3f, 0.6f});
    InputInjector::KeyDown(KeyCode::A);
    // With both directions held the target is 0, so the value falls from 0.6 by 0.3 a frame.
    ExpectNear(Watch("Horizontal", 2), {0.3f, 0.0f});
    InputInjector::KeyUp(KeyCode::RightArrow);
    // The A key is still held, so releasing the arrow leaves a target of -1, approached from rest.
    ExpectNear(Watch("Horizontal", 1), {-0.3f});
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(AxisTest, AnInjectedLevelOnAKeyAxisIsSmoothedToo) {
    InputInjector::SetAxisRaw("Vertical", 0.5f);
    ExpectNear(Watch("Vertical", 3), {0.3f, 0.5f, 0.5f});
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.5f);
    InputInjector::KeyDown(KeyCode::S);  // the stronger of key and level counts
    // The key asks for -1, which outweighs the level of 0.5. The reversal snaps 0.5 to 0 and then
    // steps to -0.3.
    ExpectNear(Watch("Vertical", 1), {-0.3f});
}

TEST_F(AxisTest, GamepadAxesReportTheirLevelAtOnceAndHoldIt) {
    struct Case {
        const char* name;
        float level, reads;
    };
    // The dead zone ends somewhere between 0.0005 and 0.005. Levels beyond it come through
    // unscaled, hence the exact comparisons below.
    const Case cases[] = {
        {"a small push gets through", 0.005f, 0.005f},
        {"full deflection reads exactly 1", 1.0f, 1.0f},
        {"the other way reads exactly -1", -1.0f, -1.0f},
        {"below the dead zone reads 0", 0.0005f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputInjector::SetAxisRaw("Axis3", c.level);
        engine.RunFrame();
        EXPECT_EQ(Input::GetAxis("Axis3"), c.reads);
        EXPECT_EQ(Input::GetAxisRaw("Axis3"), c.reads);
        // Nothing is injected during these frames, so the level must hold by itself.
        engine.RunFrames(3);
        EXPECT_EQ(Input::GetAxis("Axis3"), c.reads);
    }
    // An axis that was never touched reads 0, but its name is still known and does not throw.
    EXPECT_EQ(Input::GetAxis("Axis15"), 0.0f);
}

TEST_F(AxisTest, MouseAxesAreOneFramesMovement) {
    // The first move only sets a known starting position, so that the second one is a movement of
    // exactly (30, -10).
    InputInjector::MouseMove({100, 100});
    engine.RunFrame();
    InputInjector::MouseMove({130, 90});
    engine.RunFrame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, kTolerance);  // pixels × 0.1
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, kTolerance);
    InputInjector::SetAxisRaw("Mouse ScrollWheel", 0.1f);
    engine.RunFrame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.1f, kTolerance);
    // A wheel level lasts for one frame and falls back to 0, unlike a gamepad level, which holds
    // until changed.
    engine.RunFrame();
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(AxisTest, ButtonsFollowTheirKeys) {
    InputInjector::MouseButtonDown(0);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    engine.RunFrame();
    // The button is still held, but GetButtonDown is true only in the frame of the press.
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    InputInjector::MouseButtonUp(0);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_EQ(Input::GetAxis("Fire1"), 0.0f);
    InputInjector::KeyDown(KeyCode::JoystickButton1);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
}

TEST_F(AxisTest, ResetInputAxesPutsSmoothingBackAtRest) {
    InputInjector::KeyDown(KeyCode::W);
    InputInjector::SetAxisRaw("Axis1", 0.8f);
    ExpectNear(Watch("Vertical", 2), {0.3f, 0.6f});
    Input::ResetInputAxes();
    // The reset shows at once, without a frame in between.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Axis1"), 0.0f);
    // The W key is still held, so the axis climbs again. From 0 it reaches 0.3; had the old 0.6
    // survived, it would read 0.9.
    ExpectNear(Watch("Vertical", 1), {0.3f});  // smoothing starts again from rest
    EXPECT_EQ(Input::GetAxis("Axis1"), 0.8f);  // the stick is still where it was
}

TEST_F(AxisTest, UnknownAxesAreAFaultOfTheCaller) {
    EXPECT_THROW((void)Input::GetAxis("Strafe"), std::invalid_argument);
    EXPECT_THROW((void)Input::GetButton("Fire9"), std::invalid_argument);
    // Axis15 is accepted above, so the numbered axes end there.
    EXPECT_THROW(InputInjector::SetAxisRaw("Axis16", 1), std::invalid_argument);
}

TEST_F(AxisTest, JoystickNamesArriveWithTheNextFrame) {
    InputInjector::SetJoystickNames({"Pad One", ""});
    // Injected names wait for the next frame, and the empty name stays in the list, so later
    // entries keep their positions.
    EXPECT_TRUE(Input::GetJoystickNames().empty());
    engine.RunFrame();
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Pad One", ""}));
}

}  // namespace
}  // namespace enginetest
