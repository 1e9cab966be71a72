/*
 * Checks which touches Input reports after each frame for the finger events queued through
 * InputInjector. The table test describes each case as one injection step per frame; Frames runs
 * the steps and Touches turns each frame's list into text to compare. The other tests read Input
 * directly for times, the multi-touch switch, refused injections and the start of a new engine.
 * Cases in the table share one engine, so each must leave no finger down for the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_injector.h"

namespace enginetest {
namespace {

using engine::Input;
using engine::InputInjector;
using engine::TouchPhase;

// The switch has no default, so a compiler can warn when a phase is added but not handled. The
// last return covers a value outside the enum.
const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// "finger phase x,y +dx,dy" for every touch of the frame, in list order.
std::string Touches() {
    std::string text;
    for (const engine::Touch& t : Input::touches()) {
        if (!text.empty()) text += " | ";
        // The cast drops fractions, so the cases use whole coordinates. The plus sign before a
        // delta is fixed text: a delta of -3 would print as "+-3".
        auto number = [](float v) { return std::to_string(static_cast<int>(v)); };
        text += std::to_string(t.fingerId) + " " + PhaseName(t.phase) + " " + number(t.position.x) + "," +
                number(t.position.y) + " +" + number(t.deltaPosition.x) + "," + number(t.deltaPosition.y);
    }
    return text;
}

class TouchTest : public ::testing::Test {
protected:
    // Runs one frame per entry: the entry's injections first, then the frame;
    // gives what each frame reported.
    std::vector<std::string> Frames(const std::vector<std::function<void()>>& perFrame) {
        std::vector<std::string> seen;
        for (const auto& inject : perFrame) {
            // A nullptr entry stands for a frame without input; calling an empty std::function
            // would throw.
            if (inject) inject();
            engine.RunFrame(0.25f);
            seen.push_back(Touches());
        }
        return seen;
    }
    engine::Engine engine;
};

TEST_F(TouchTest, PhasesAcrossFrames) {
    using Inject = std::function<void()>;
    // Entry i of expected is the text after the frame that ran entry i of perFrame, so both lists
    // need the same length. An empty string means no touch was reported.
    struct Case {
        const char* name;
        std::vector<Inject> perFrame;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a tap held, moved and lifted",
         {[] {
              InputInjector::TouchDown(0, {10, 20});
          },
          nullptr,
          [] {
              InputInjector::TouchMove(0, {15, 26});
          },
          nullptr,
          [] {
              InputInjector::TouchUp(0, {15, 26});
          },
          nullptr},
         {"0 Began 10,20 +0,0", "0 Stationary 10,20 +0,0", "0 Moved 15,26 +5,6", "0 Stationary 15,26 +0,0",
          "0 Ended 15,26 +0,0", ""}},
        {"moves within one frame add up",
         {[] {
              InputInjector::TouchDown(0, {0, 0});
          },
          [] {
              // The delta runs from the position of the last frame to the final one, here 0,0 to
              // 9,3. The lift at 12,3 then still adds 3,0 to the Ended touch.
              InputInjector::TouchMove(0, {4, 0});
              InputInjector::TouchMove(0, {9, 3});
          },
          [] {
              InputInjector::TouchUp(0, {12, 3});
          }},
         {"0 Began 0,0 +0,0", "0 Moved 9,3 +9,3", "0 Ended 12,3 +3,0"}},
        {"a move back to where the frame began is no move",
         {[] {
              InputInjector::TouchDown(0, {5, 5});
          },
          [] {
              // Only the net movement of the frame counts: 5 to 8 and back to 5 gives zero, so the
              // phase is Stationary.
              InputInjector::TouchMove(0, {8, 5});
              InputInjector::TouchMove(0, {5, 5});
          }},
         {"0 Began 5,5 +0,0", "0 Stationary 5,5 +0,0"}},
        {"down and up queued together show in two frames",
         {[] {
              // The lift waits a frame so that Began is seen, and keeps its own position: 3 - 1
              // gives the delta 2,0.
              InputInjector::TouchDown(0, {1, 1});
              InputInjector::TouchUp(0, {3, 1});
          },
          nullptr, nullptr},
         {"0 Began 1,1 +0,0", "0 Ended 3,1 +2,0", ""}},
        {"a move before the first frame sets where it begins",
         {[] {
             // The move joins the unreported down, so the touch begins at 7,7 with no delta.
             InputInjector::TouchDown(0, {1, 1});
             InputInjector::TouchMove(0, {7, 7});
         }},
         {"0 Began 7,7 +0,0"}},
        {"two fingers keep the order they went down in",
         {[] {
              InputInjector::TouchDown(3, {30, 0});
          },
          [] {
              // Finger 1 has the lower id and is injected first in this frame, but finger 3 went
              // down earlier and stays first in the list.
              InputInjector::TouchDown(1, {10, 0});
              InputInjector::TouchMove(3, {31, 0});
          },
          [] {
              InputInjector::TouchUp(3, {31, 0});
          },
          nullptr},
         {"3 Began 30,0 +0,0", "3 Moved 31,0 +1,0 | 1 Began 10,0 +0,0",
          "3 Ended 31,0 +0,0 | 1 Stationary 10,0 +0,0", "1 Stationary 10,0 +0,0"}},
        {"a cancel ends the touch where it was",
         {[] {
              InputInjector::TouchDown(2, {4, 4});
          },
          [] { InputInjector::TouchCancel(2); }, nullptr},
         {"2 Began 4,4 +0,0", "2 Canceled 4,4 +0,0", ""}},
        {"the same finger lifted and put down again",
         {[] {
              InputInjector::TouchDown(0, {1, 1});
          },
          [] {
              // The second down waits until Ended has been reported. It starts a new touch, so its
              // delta is 0,0 and not 8,8.
              InputInjector::TouchUp(0, {1, 1});
              InputInjector::TouchDown(0, {9, 9});
          },
          nullptr},
         {"0 Began 1,1 +0,0", "0 Ended 1,1 +0,0", "0 Began 9,9 +0,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Frames(c.perFrame), c.expected);
        for (int finger = 0; finger < 4; ++finger) {
            // Some cases end with a finger down. The check is needed because lifting a finger that
            // is not down throws; ids 0 to 3 cover those the table uses.
            if (InputInjector::IsFingerDown(finger)) InputInjector::TouchUp(finger, {});
        }
        engine.RunFrames(3);  // every finger up and gone before the next case
        ASSERT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(TouchTest, DeltaTimeIsTheTimeSinceTheTouchLastChanged) {
    InputInjector::TouchDown(0, {0, 0});
    engine.RunFrame(0.25f);
    EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.0f);
    engine.RunFrame(0.25f);
    EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.25f);
    engine.RunFrame(0.25f);
    // Frames without movement do not restart the count: this move is applied three frames of 0.25
    // s after Began, which gives 0.75. The move does restart it, so the frame after reads 0.25
    // again.
    InputInjector::TouchMove(0, {3, 0});
    engine.RunFrame(0.25f);
    EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.75f);  // began 0.75 s before this move
    engine.RunFrame(0.25f);
    EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.25f);
}

TEST_F(TouchTest, WithMultiTouchOffASecondFingerIsNeverReported) {
    Input::SetMultiTouchEnabled(false);
    InputInjector::TouchDown(0, {0, 0});
    InputInjector::TouchDown(1, {50, 0});
    engine.RunFrame();
    EXPECT_EQ(Touches(), "0 Began 0,0 +0,0");
    InputInjector::TouchUp(0, {0, 0});
    // The injector still tracks finger 1 as down and accepts its move, although Input does not
    // report it.
    InputInjector::TouchMove(1, {60, 0});
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(Input::touchCount(), 0);  // finger 1 stays unreported while it is down
    // Lifting the unreported finger takes up no frame, so the new down is reported in the very
    // next one.
    InputInjector::TouchUp(1, {60, 0});
    InputInjector::TouchDown(1, {70, 0});
    engine.RunFrame();
    EXPECT_EQ(Touches(), "1 Began 70,0 +0,0");
}

TEST_F(TouchTest, InjectionsThatDoNotFitTheFingerAreRefused) {
    // No frame runs in this test: the injector judges a finger by what has been queued so far.
    // Input still has an empty list, so GetTouch throws at the end.
    EXPECT_THROW(InputInjector::TouchMove(0, {}), std::logic_error);
    EXPECT_THROW(InputInjector::TouchUp(0, {}), std::logic_error);
    InputInjector::TouchDown(0, {});
    EXPECT_THROW(InputInjector::TouchDown(0, {}), std::logic_error);  // the first down is still queued
    InputInjector::TouchUp(0, {});
    EXPECT_THROW(InputInjector::TouchCancel(0), std::logic_error);
    EXPECT_THROW((void)Input::GetTouch(0), std::out_of_range);
}

TEST(TouchEngineTest, ANewEngineStartsWithNoTouch) {
    {
        engine::Engine first;
        InputInjector::TouchDown(0, {1, 1});
        first.RunFrame();
        ASSERT_EQ(Input::touchCount(), 1);
    }
    // Finger 0 was never lifted. Destroying the engine is enough to empty the list, before the
    // next engine exists.
    EXPECT_EQ(Input::touchCount(), 0);
    engine::Engine second;
    EXPECT_FALSE(InputInjector::IsFingerDown(0));
    InputInjector::TouchDown(0, {2, 2});  // finger 0 is free in the new engine
    second.RunFrame();
    EXPECT_EQ(Touches(), "0 Began 2,2 +0,0");
}

}  // namespace
}  // namespace enginetest
