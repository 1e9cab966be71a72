/*
 * Drives a Button with injected touches and full engine frames, and checks when onClick is raised,
 * which of two overlapping buttons gets the click, how a press moves the selection, and how
 * listeners and raycast order behave. The fixture holds a screen, an engine, an event system and
 * one button, whose listener notes the frame number of a click. RunSteps turns a list of touches
 * into frames, so an expected click can be written as a frame number counted from the start of its
 * case. The table tests reuse one fixture for all their rows, so each loop has to clear or undo
 * what a row left behind.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_tester.h"
#include "tests/engine/ui/ui_scene.h"

namespace enginetest {
namespace {

using engine::Button;
using engine::GameObject;
using engine::InputInjector;
using engine::Vector2;

// A clickable button: an image to be hit and the button on one object.
Button& MakeButton(GameObject& parent, const std::string& name, float x, float y, float width, float height) {
    GameObject& object = MakeElement(parent, name, x, y, width, height).gameObject();
    object.AddComponent<engine::Image>();
    return object.AddComponent<Button>();
}

class ButtonTest : public ::testing::Test {
public:  // the cases arrange the fixture through lambdas
    // The members below are constructed before this body runs, so the event system's object and
    // the button already exist here. Standard error output is muted for the length of a case, and
    // the destructor turns it on again.
    ButtonTest() {
        engine::SetLogToStandardError(false);
        systemObject.AddComponent<engine::EventSystem>();
        button.onClick.AddListener([this] { clicks.push_back(engine::Time::frameCount()); });
    }
    ~ButtonTest() override { engine::SetLogToStandardError(true); }

    // Members are built in this order: the engine comes before the objects created in it, and the
    // canvas before the button placed on it. Keep that order when adding a member.
    ScreenSize screen;
    engine::Engine engine;
    GameObject& systemObject = GameObject::Create("EventSystem");
    GameObject& canvas = MakeCanvas();
    // Screen rectangle (100, 100) to (300, 150).
    Button& button = MakeButton(canvas, "Play", 100, 100, 200, 50);
    std::vector<int> clicks;  // the frames in which onClick was raised
};

// Each step is one frame: an optional touch of finger 0, then the frame.
struct Step {
    // None injects nothing and ignores the position; it lets a frame pass while the finger stays
    // as it was.
    enum Kind { None, Down, Move, Up } kind;
    Vector2 at;
};

// The touch is injected before RunFrame so that this very frame handles it. Step n of a list,
// counted from 1, therefore runs in the n-th frame after the call.
void RunSteps(engine::Engine& engine, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        if (step.kind == Step::Down) InputInjector::TouchDown(0, step.at);
        if (step.kind == Step::Move) InputInjector::TouchMove(0, step.at);
        if (step.kind == Step::Up) InputInjector::TouchUp(0, step.at);
        engine.RunFrame();
    }
}

TEST_F(ButtonTest, TouchClicksInTheFrameOfTheReleaseOverThePressedButton) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> clickFrames;
    };
    const Vector2 inside{150, 120};
    // Close to the far corner but still inside, as 290 < 300 and 149 < 150.
    const Vector2 alsoInside{290, 149};
    const Vector2 outside{150, 200};
    // A click needs both the press and the release over the button; where the finger travels in
    // between is free. The last row pins the far edge as exclusive: x = 300 is 100 + 200 and
    // already misses.
    const Case cases[] = {
        {"tap", {{Step::Down, inside}, {Step::Up, inside}}, {2}},
        {"held two frames", {{Step::Down, inside}, {Step::None, {}}, {Step::Up, inside}}, {3}},
        {"moved within the button",
         {{Step::Down, inside}, {Step::Move, alsoInside}, {Step::Up, alsoInside}},
         {3}},
        {"released outside", {{Step::Down, inside}, {Step::Move, outside}, {Step::Up, outside}}, {}},
        {"pressed outside, released inside",
         {{Step::Down, outside}, {Step::Move, inside}, {Step::Up, inside}},
         {}},
        {"the edge at the maximum is outside", {{Step::Down, {300, 120}}, {Step::Up, {300, 120}}}, {}},
    };
    int framesBefore = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        framesBefore = engine::Time::frameCount();
        RunSteps(engine, c.steps);
        std::vector<int> relative;
        // With framesBefore = 10, a tap presses in frame 11 and releases in frame 12, so the
        // recorded 12 becomes 2.
        for (int frame : clicks) relative.push_back(frame - framesBefore);
        EXPECT_EQ(relative, c.clickFrames);
    }
}

TEST_F(ButtonTest, ClickIsRefusedWhenTheButtonCannotTakeIt) {
    struct Case {
        const char* name;
        std::function<void(ButtonTest&)> arrange;
    };
    // Each row breaks one condition and leaves the others intact, so a click that gets through
    // points at the condition that was ignored.
    const Case cases[] = {
        {"not interactable", [](ButtonTest& t) { t.button.interactable = false; }},
        {"button disabled", [](ButtonTest& t) { t.button.SetEnabled(false); }},
        {"object inactive", [](ButtonTest& t) { t.button.gameObject().SetActive(false); }},
        {"image not a raycast target",
         [](ButtonTest& t) { t.button.GetComponent<engine::Image>()->raycastTarget = false; }},
        {"canvas disabled",
         [](ButtonTest& t) { t.canvas.GetComponent<engine::Canvas>()->SetEnabled(false); }},
        {"no event system", [](ButtonTest& t) { t.systemObject.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonTest& self = *this;
        c.arrange(self);
        RunSteps(engine, {{Step::Down, {150, 120}}, {Step::Up, {150, 120}}});
        // The list is not cleared in this loop, as it must stay empty over all the rows.
        EXPECT_TRUE(clicks.empty());
        // Put everything back for the next case.
        button.interactable = true;
        button.SetEnabled(true);
        button.gameObject().SetActive(true);
        button.GetComponent<engine::Image>()->raycastTarget = true;
        canvas.GetComponent<engine::Canvas>()->SetEnabled(true);
        systemObject.SetActive(true);
    }
    // Without this last tap the loop could pass merely because an earlier row had left the button
    // dead for good.
    RunSteps(engine, {{Step::Down, {150, 120}}, {Step::Up, {150, 120}}});
    EXPECT_EQ(clicks.size(), 1u) << "the set-up is restored";
}

// Two buttons over the same point: the one in front takes the click.
TEST_F(ButtonTest, TheFrontMostButtonTakesTheClick) {
    struct Case {
        const char* name;
        bool ownCanvas;  // else a later sibling on the same canvas
        // Used only when the row makes its own canvas.
        int sortingOrder;
        bool otherWins;
    };
    const Case cases[] = {
        {"a later sibling is drawn over", false, 0, true},
        {"a higher sorting order is in front", true, 5, true},
        {"a lower sorting order is behind", true, -3, false},
        {"equal orders: the later canvas is in front", true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& host = c.ownCanvas ? MakeCanvas("Other", c.sortingOrder) : canvas;
        int otherClicks = 0;
        // Covers x 120 to 170 and y 110 to 130, wholly within the fixture's button, so the tap at
        // (130, 115) is over both.
        Button& other = MakeButton(host, "Other", 120, 110, 50, 20);
        other.onClick.AddListener([&] { ++otherClicks; });
        clicks.clear();
        RunSteps(engine, {{Step::Down, {130, 115}}, {Step::Up, {130, 115}}});
        EXPECT_EQ(otherClicks, c.otherWins ? 1 : 0);
        EXPECT_EQ(clicks.size(), c.otherWins ? 0u : 1u);
        // An own canvas goes together with its button; on the shared canvas just the new button
        // may go, because the fixture's button lives there too. Removal is immediate, so the next
        // row starts without it.
        engine::DestroyImmediate(c.ownCanvas ? host : other.gameObject());
    }
}

TEST_F(ButtonTest, PressSelectsTheButtonAndAPressElsewhereClearsTheSelection) {
    auto& system = *systemObject.GetComponent<engine::EventSystem>();
    // The finger is still down when the selection is checked: the press selects, not the click.
    RunSteps(engine, {{Step::Down, {150, 120}}});
    EXPECT_EQ(system.currentSelectedGameObject(), &button.gameObject());
    RunSteps(engine, {{Step::Up, {150, 120}}, {Step::Down, {600, 500}}, {Step::Up, {600, 500}}});
    EXPECT_EQ(system.currentSelectedGameObject(), nullptr);
}

TEST_F(ButtonTest, TesterClicksByObjectAndListenersComeAndGo) {
    int second = 0;
    const engine::ListenerId id = button.onClick.AddListener([&] { ++second; });
    // The first click reaches both listeners and the second, after the removal, just the
    // fixture's, hence 2 clicks against 1.
    EXPECT_TRUE(engine::UiTester::Click(button));
    button.onClick.RemoveListener(id);
    EXPECT_TRUE(engine::UiTester::Click(button));
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(second, 1);

    button.interactable = false;
    EXPECT_FALSE(engine::UiTester::Click(button));
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ButtonTest, AThrowingListenerIsLoggedAndTheFrameGoesOn) {
    engine::LogCapture log;
    button.onClick.AddListener([] { throw std::runtime_error("boom"); });
    Button& other = MakeButton(canvas, "Other", 400, 100, 100, 50);
    int otherClicks = 0;
    other.onClick.AddListener([&] { ++otherClicks; });
    // Two fingers press and release in the same frames, so the exception from the first button's
    // listener falls in the frame that must still deliver the second button's click.
    InputInjector::TouchDown(0, {150, 120});
    InputInjector::TouchDown(1, {450, 120});
    engine.RunFrame();
    InputInjector::TouchUp(0, {150, 120});
    InputInjector::TouchUp(1, {450, 120});
    engine.RunFrame();
    EXPECT_EQ(clicks.size(), 1u) << "listeners before the throwing one ran";
    EXPECT_EQ(otherClicks, 1) << "the next pointer is still handled";
    EXPECT_TRUE(log.Contains("Button.OnPointerClick: boom"));
}

TEST_F(ButtonTest, RaycastListsHitsFrontFirst) {
    // Hits are ordered by canvas first, then within the canvas: the later sibling comes before the
    // fixture's button, and the canvas with order -1 comes last although its button fills the
    // screen. No frame is run; the raycaster is asked directly.
    MakeButton(canvas, "Front", 120, 110, 50, 20);
    GameObject& back = MakeCanvas("Back", -1);
    MakeButton(back, "Behind", 0, 0, 800, 600);
    std::vector<std::string> names;
    for (const engine::RaycastResult& hit : engine::UiRaycaster::RaycastAll({130, 115})) {
        names.push_back(hit.gameObject->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "Play", "Behind"}));
}

}  // namespace
}  // namespace enginetest
