/*
 * Runs immediate-mode GUI code inside small components and checks what a pass records, how
 * presses, drags and tester commands reach the controls, and how state is reset between
 * components. A component's DrawImmediateGui is called during a frame; its controls return their
 * result at once and leave a GuiRecord in the frame log, which the tests read afterwards. Tester
 * clicks and edits are queued and take effect in the next pass, so a test runs a frame, gives a
 * command and runs another. GUI coordinates run down from the top, while injected touches use
 * screen coordinates running up from the bottom.
 */
#include "engine/ui/immediate_gui.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "engine/ui/gui.h"
#include "engine/ui/gui_layout.h"
#include "engine/ui/immediate_gui_tester.h"
#include "tests/engine/ui/ui_scene.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::GUI;
using engine::GuiControl;
using engine::GUILayout;
using engine::GuiRecord;
using engine::ImmediateGuiTester;
using engine::InputInjector;
using engine::Rect;
using engine::Vector2;

// A sample screen in the layout flow: counters with buttons, a gap, a row.
class CounterScreen final : public engine::Component {
public:
    // The order of the calls decides what is seen: a reset shows in the box within the same pass,
    // an added session not before the next one, because its button comes after the box.
    void DrawImmediateGui() override {
        if (GUILayout::Button("Reset")) session = wins = 0;
        GUILayout::Box("session: " + std::to_string(session));
        if (GUILayout::Button("Add")) ++session;
        GUILayout::Space(30);
        GUILayout::BeginHorizontal();
        if (GUILayout::Button("Add game win")) ++wins;
        GUILayout::Box("wonInARow: " + std::to_string(wins));
        GUILayout::EndHorizontal();
        GUILayout::Label("two\nlines");
    }
    int session = 0;
    int wins = 0;
};

// A debug grid of 9 × 10 cells (88 × 60 pixels on 800 × 600), buttons at fixed cells.
class GridScreen final : public engine::Component {
public:
    void DrawImmediateGui() override {
        // Both operands are integers, so the division gives 88 and drops the rest before the value
        // becomes a float.
        const float cellWidth = 800 / 9;
        const float cellHeight = 600 / 10;
        for (int column = 0; column < 2; ++column) {
            const char* label = column == 0 ? "Is conn?" : "Is conn\nWIFI?";
            if (GUI::Button(Rect{column * cellWidth, cellHeight, cellWidth, cellHeight}, label))
                presses.push_back(label);
        }
    }
    std::vector<std::string> presses;
};

// Whatever a test wants drawn, as a function.
class Drawn final : public engine::Component {
public:
    void DrawImmediateGui() override {
        // Counted even when no function is set, so a test can tell that the component was reached.
        ++passes;
        if (draw) draw();
    }
    std::function<void()> draw;
    int passes = 0;
};

class ImmediateGuiTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the pass is installed into this fixture's engine.
    ImmediateGuiTest() { engine::ImmediateGui::EnsureInstalled(); }

    template <class T>
    T& Add(const std::string& name) {
        return GameObject::Create(name).AddComponent<T>();
    }
    // Records of one kind, in call order.
    static std::vector<GuiRecord> Records(GuiControl kind) {
        std::vector<GuiRecord> found;
        for (const GuiRecord& record : ImmediateGuiTester::FrameLog()) {
            if (record.kind == kind) found.push_back(record);
        }
        return found;
    }
    static void ExpectRect(const Rect& actual, const Rect& expected) {
        EXPECT_FLOAT_EQ(actual.x, expected.x);
        EXPECT_FLOAT_EQ(actual.y, expected.y);
        EXPECT_FLOAT_EQ(actual.width, expected.width);
        EXPECT_FLOAT_EQ(actual.height, expected.height);
    }
    // Takes a point in screen coordinates, such as ScreenPointOf returns, and injects it
    // unchanged. The press and the release get a frame each.
    void Touch(Vector2 guiPointOfScreen) {
        InputInjector::TouchDown(0, guiPointOfScreen);
        engine.RunFrame();
        InputInjector::TouchUp(0, guiPointOfScreen);
        engine.RunFrame();
    }

    ScreenSize screen;
    engine::Engine engine;
};

// Default font 14: a line is 20 pixels; a measured width is 7 per character + 12.
TEST_F(ImmediateGuiTest, TheLayoutFlowIsRecordedWithTextsAndRects) {
    Add<CounterScreen>("Rater");
    engine.RunFrame();
    EXPECT_EQ(ImmediateGuiTester::Texts(),
              (std::vector<std::string>{"Reset", "session: 0", "Add", "Add game win", "wonInARow: 0",
                                        "two\nlines"}));
    struct Case {
        const char* text;
        GuiControl kind;
        Rect rect;
    };
    // Outside a row a control takes the full width of 800. The first three lines end at y = 60,
    // and the 30 pixels of space put the row at 90. Both texts in the row have 12 characters, so
    // each is 12 × 7 + 12 = 96 wide and the second starts at x = 96. The label has two lines and
    // is 40 high.
    const Case cases[] = {
        {"Reset", GuiControl::Button, {0, 0, 800, 20}},
        {"session: 0", GuiControl::Box, {0, 20, 800, 20}},
        {"Add", GuiControl::Button, {0, 40, 800, 20}},
        {"Add game win", GuiControl::Button, {0, 90, 96, 20}},
        {"wonInARow: 0", GuiControl::Box, {96, 90, 96, 20}},
        {"two\nlines", GuiControl::Label, {0, 110, 800, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GuiRecord* record = ImmediateGuiTester::Find(c.text);
        // Ends the test when the text was not drawn, as the record is dereferenced below.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->kind, c.kind);
        ExpectRect(record->rect, c.rect);
        EXPECT_TRUE(record->enabled);
    }
}

TEST_F(ImmediateGuiTest, AButtonClickedByTextIsTrueInTheNextPassOnly) {
    auto& screenComponent = Add<CounterScreen>("Rater");
    engine.RunFrame();
    // Only queued here; the button returns true when the next pass draws it, and the click is then
    // used up.
    ImmediateGuiTester::ClickButton("Add");
    engine.RunFrame();
    EXPECT_EQ(screenComponent.session, 1);
    // The box is drawn before the button in the same pass, so it still showed 0.
    EXPECT_NE(ImmediateGuiTester::Find("session: 0"), nullptr);
    EXPECT_TRUE(ImmediateGuiTester::Find("Add")->activated);
    engine.RunFrame();
    EXPECT_EQ(screenComponent.session, 1);
    EXPECT_NE(ImmediateGuiTester::Find("session: 1"), nullptr);
    EXPECT_FALSE(ImmediateGuiTester::Find("Add")->activated);

    // The clicks are queued in the opposite order to the drawing. Drawing order counts: Reset
    // clears both counters first, then the win is added, leaving 0 and 1.
    ImmediateGuiTester::ClickButton("Add game win");
    ImmediateGuiTester::ClickButton("Reset");
    engine.RunFrame();
    EXPECT_EQ(screenComponent.session, 0);
    EXPECT_EQ(screenComponent.wins, 1) << "the win came after the reset in the pass";
}

TEST_F(ImmediateGuiTest, ATouchPressesTheButtonUnderItInThePressFrame) {
    auto& grid = Add<GridScreen>("Grid");
    engine.RunFrame();
    const GuiRecord* wifi = ImmediateGuiTester::Find("Is conn\nWIFI?");
    ASSERT_NE(wifi, nullptr);
    ExpectRect(wifi->rect, {88, 60, 88, 60});
    // GUI y runs down from the top; the screen's y runs up from the bottom.
    const Vector2 point = ImmediateGuiTester::ScreenPointOf(wifi->rect);
    EXPECT_FLOAT_EQ(point.y, 600 - 90);

    struct Step {
        const char* name;
        std::function<void()> inject;
        std::vector<std::string> presses;
    };
    // The expected lists are cumulative. An immediate button answers to the press itself and once
    // per press: holding, sliding onto the neighbour and releasing there add nothing, and the
    // neighbour needs a press of its own.
    const Step steps[] = {
        {"down", [&] { InputInjector::TouchDown(0, point); }, {"Is conn\nWIFI?"}},
        {"held", nullptr, {"Is conn\nWIFI?"}},
        {"moved onto the other button",
         [] {
             InputInjector::TouchMove(0, {44, 510});
         },
         {"Is conn\nWIFI?"}},
        {"up",
         [] {
             InputInjector::TouchUp(0, {44, 510});
         },
         {"Is conn\nWIFI?"}},
        {"down on the other",
         [] {
             InputInjector::TouchDown(0, {44, 510});
         },
         {"Is conn\nWIFI?", "Is conn?"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The "held" step has no function, so its frame runs with the finger left in place.
        if (step.inject) step.inject();
        engine.RunFrame();
        EXPECT_EQ(grid.presses, step.presses);
    }
}

TEST_F(ImmediateGuiTest, DisabledControlsRefuseClicksAndLetPressesThroughToWhatIsBehind) {
    engine::LogCapture log;
    engine::SetLogToStandardError(false);
    int front = 0;
    int behind = 0;
    // Created first and so drawn first, which would give it the press if it were enabled. Both
    // buttons have the same rectangle, so what gets past this one lands on the other.
    Add<Drawn>("Front").draw = [&] {
        GUI::enabled = false;
        if (GUI::Button(Rect{100, 100, 200, 50}, "Show Ad")) ++front;
        GUI::enabled = true;
    };
    Add<Drawn>("Behind").draw = [&] {
        if (GUI::Button(Rect{100, 100, 200, 50}, "Behind")) ++behind;
    };
    engine.RunFrame();
    EXPECT_FALSE(ImmediateGuiTester::Find("Show Ad")->enabled);
    EXPECT_TRUE(ImmediateGuiTester::Find("Behind")->enabled);

    // The tester finds its button by text among the enabled ones. A click that finds none is
    // logged during the pass and changes nothing.
    ImmediateGuiTester::ClickButton("Show Ad");
    engine.RunFrame();
    EXPECT_EQ(front, 0);
    EXPECT_TRUE(log.Contains("no enabled button \"Show Ad\""));

    Touch(ImmediateGuiTester::ScreenPointOf(Rect{100, 100, 200, 50}));
    EXPECT_EQ(front, 0);
    EXPECT_EQ(behind, 1);
    engine::SetLogToStandardError(true);
}

// A fake advert draws in front with depth −1, over a button drawn earlier.
TEST_F(ImmediateGuiTest, LowerDepthDrawsFirstFromTheNextPassAndTakesThePress) {
    auto& grid = Add<GridScreen>("Grid");
    int closed = 0;
    Add<Drawn>("MockAd").draw = [&] {
        // The depth is set while the pass is already under way, so it can affect the sorting of
        // the following pass but not of this one. That is why the grid still comes first in the
        // first frame.
        GUI::depth = -1;
        if (GUI::Button(Rect{0, 0, 800, 600}, "This is an interstitial\nAd unit: x")) ++closed;
    };
    engine.RunFrame();
    EXPECT_EQ(ImmediateGuiTester::FrameLog().front().text, "Is conn?") << "depths count from the next pass";
    engine.RunFrame();
    EXPECT_EQ(ImmediateGuiTester::FrameLog().front().text, "This is an interstitial\nAd unit: x");
    EXPECT_EQ(ImmediateGuiTester::FrameLog().front().depth, -1);

    // The point is over a grid button and over the full-screen advert. The control drawn first
    // claims the press, and that is the advert by now.
    Touch({44, 510});
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(grid.presses.empty());
}

TEST_F(ImmediateGuiTest, RepeatButtonsHoldAndSlidersFollowTheirPointer) {
    std::vector<bool> held;
    float value = 0;
    // A thumb of known width makes the slider's travel a round 200 pixels.
    engine::GUIStyle thumb;
    thumb.fixedWidth = 10;
    Add<Drawn>("Tools").draw = [&] {
        // One entry per pass, so the list checked below holds one value for each of the first five
        // frames.
        held.push_back(GUI::RepeatButton(Rect{0, 0, 100, 50}, "Hold"));
        value = GUI::HorizontalSlider(Rect{100, 100, 210, 20}, value, 0, 100, GUI::skin().horizontalSlider,
                                      thumb);
    };
    // Screen y 575 is GUI y 25, the middle of the button's height.
    InputInjector::TouchDown(0, {50, 575});
    engine.RunFrame();
    engine.RunFrame();
    InputInjector::TouchMove(0, {150, 575});
    engine.RunFrame();
    InputInjector::TouchMove(0, {50, 575});
    engine.RunFrame();
    InputInjector::TouchUp(0, {50, 575});
    engine.RunFrame();
    EXPECT_EQ(held, (std::vector<bool>{true, true, false, true, false})) << "held inside, then off, back, up";

    // The thumb's centre under the finger, over 210 − 10 pixels of travel.
    struct Case {
        float guiX;
        float value;
    };
    // The value is (x - 100 - 5) / 200 × 100, where 5 is half the thumb. So 255 gives 150 / 200 ×
    // 100 = 75, while 0 and 400 fall beyond the ends and are held at 0 and 100. Both lie outside
    // the slider's rectangle, yet the slider keeps following the finger that pressed it.
    const Case cases[] = {{205, 50}, {105, 0}, {0, 0}, {255, 75}, {400, 100}};
    InputInjector::TouchDown(1, {205, 600 - 110});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guiX);
        InputInjector::TouchMove(1, {c.guiX, 600 - 110});
        engine.RunFrame();
        EXPECT_FLOAT_EQ(value, c.value);
    }
    InputInjector::TouchUp(1, {400, 490});
    engine.RunFrame();
    InputInjector::TouchDown(1, {400, 300});
    engine.RunFrame();
    EXPECT_FLOAT_EQ(value, 100) << "a pointer pressed elsewhere does not move it";
}

TEST_F(ImmediateGuiTest, ScrollViewsShiftTheirContentAndClipPresses) {
    std::vector<std::string> presses;
    Vector2 scroll{0, 100};
    Add<Drawn>("Printer").draw = [&] {
        // The returned position must be stored, since the view hands back the value brought into
        // range. Content moves up by it: the button at 50 is drawn at 50 - 100 = -50, and the one
        // at 150 at 50.
        scroll = GUI::BeginScrollView(Rect{400, 0, 400, 600}, scroll, Rect{0, 0, 380, 1000});
        if (GUI::Button(Rect{0, 50, 380, 40}, "scrolled away")) presses.emplace_back("scrolled away");
        if (GUI::Button(Rect{0, 150, 380, 40}, "shown")) presses.emplace_back("shown");
        GUI::EndScrollView();
    };
    engine.RunFrame();
    ExpectRect(ImmediateGuiTester::Find("scrolled away")->rect, {400, -50, 380, 40});
    ExpectRect(ImmediateGuiTester::Find("shown")->rect, {400, 50, 380, 40});

    // The middle of this button is at GUI y -30, above the view's top edge, so the press is
    // clipped away although the button was drawn and recorded.
    Touch(ImmediateGuiTester::ScreenPointOf({400, -50, 380, 40}));
    Touch(ImmediateGuiTester::ScreenPointOf({400, 50, 380, 40}));
    EXPECT_EQ(presses, std::vector<std::string>{"shown"});

    scroll = {0, 5000};
    engine.RunFrame();
    EXPECT_FLOAT_EQ(scroll.y, 400) << "kept within the view: 1000 − 600";
}

TEST_F(ImmediateGuiTest, LayoutScrollViewRecordsItsContentAndKeepsThePositionWithinIt) {
    Vector2 scroll{0, 1000};
    std::string text = "line";
    // Adds 39 lines to the first, 40 in all.
    for (int i = 1; i < 40; ++i) text += "\nline";
    Add<Drawn>("Printer").draw = [&] {
        GUILayout::BeginArea(Rect{400, 0, 400, 600});
        scroll = GUILayout::BeginScrollView(scroll);
        GUILayout::Box(text);
        GUILayout::EndScrollView();
        GUILayout::EndArea();
    };
    engine.RunFrame();
    // Records returns a temporary vector, so the element is copied out; a reference to it would
    // dangle after this statement.
    const GuiRecord view = Records(GuiControl::ScrollView).at(0);
    ExpectRect(view.rect, {400, 0, 400, 600});
    EXPECT_FLOAT_EQ(view.contentSize.y, 40 * 20);
    EXPECT_FLOAT_EQ(scroll.y, 0) << "nothing known of the content in the first pass";
    // Set again because the first pass pulled it back to 0. Now the content height of 800 is known
    // from that pass, so the position may go up to 800 - 600 = 200, and the box is drawn at y =
    // -200.
    scroll = {0, 1000};
    engine.RunFrame();
    EXPECT_FLOAT_EQ(scroll.y, 200);
    ExpectRect(Records(GuiControl::Box).at(0).rect, {400, -200, 400, 800});
}

TEST_F(ImmediateGuiTest, TextFieldsReturnTheTestersEdit) {
    std::string name = "name";
    // The field keeps no text of its own for the caller: the edit lasts because the returned
    // string is stored and passed in again in the next pass.
    Add<Drawn>("Form").draw = [&] { name = GUI::TextField(Rect{0, 0, 200, 30}, name); };
    engine.RunFrame();
    // The field is named by the text it currently shows.
    ImmediateGuiTester::EditTextField("name", "Bob");
    engine.RunFrame();
    EXPECT_EQ(name, "Bob");
    engine.RunFrame();
    EXPECT_EQ(ImmediateGuiTester::Texts(), std::vector<std::string>{"Bob"});
}

TEST_F(ImmediateGuiTest, EachComponentStartsWithFreshStateAndTheDefaultSkin) {
    // Changes the default skin itself, outside a pass, so it holds for later passes of this
    // engine. It needs no undoing, as the next engine gets a default skin of its own.
    GUI::skin().button.fontSize = 30;
    Add<Drawn>("First").draw = [] {
        (void)GUI::Button(Rect{0, 0, 10, 10}, "first");
        // Colour, enabled flag and skin are all left changed on purpose. The second button shows
        // that they took effect, with font size 0 from the new skin and no green in red; the third
        // shows that none of them reaches the next component.
        GUI::color = engine::Color::red();
        GUI::enabled = false;
        auto other = std::make_shared<engine::GUISkin>();
        GUI::SetSkin(other);
        (void)GUI::Button(Rect{0, 0, 10, 10}, "second");
    };
    Add<Drawn>("Second").draw = [] { (void)GUI::Button(Rect{0, 0, 10, 10}, "third"); };
    engine.RunFrame();
    EXPECT_EQ(ImmediateGuiTester::Find("first")->style.fontSize, 30) << "the skin is changed in place";
    EXPECT_EQ(ImmediateGuiTester::Find("second")->style.fontSize, 0);
    EXPECT_FLOAT_EQ(ImmediateGuiTester::Find("second")->color.g, 0);
    const GuiRecord* third = ImmediateGuiTester::Find("third");
    EXPECT_EQ(third->style.fontSize, 30);
    EXPECT_FLOAT_EQ(third->color.g, 1);
    EXPECT_TRUE(third->enabled);
}

TEST_F(ImmediateGuiTest, MistakesAreReportedWithoutStoppingThePass) {
    engine::LogCapture log;
    engine::SetLogToStandardError(false);
    // No pass is running here, so the control throws to its caller instead of logging.
    EXPECT_THROW((void)GUI::Button(Rect{0, 0, 10, 10}, "outside"), std::logic_error);
    // Opens an area and a row and closes neither, which is the 2 in the expected message.
    Add<Drawn>("LeavesOpen").draw = [] {
        GUILayout::BeginArea(Rect{0, 0, 100, 100});
        GUILayout::BeginHorizontal();
    };
    Add<Drawn>("ClosesTooMuch").draw = [] { GUILayout::EndVertical(); };
    // Comes after both faulty components, so its one pass shows that neither of them ended the
    // drawing.
    auto& last = Add<Drawn>("Last");
    engine.RunFrame();
    EXPECT_TRUE(log.Contains("GUI groups left open by"));
    EXPECT_TRUE(log.Contains("Drawn.DrawImmediateGui: 2"));
    EXPECT_TRUE(log.Contains("EndVertical without its Begin call"));
    EXPECT_EQ(last.passes, 1);
    engine::SetLogToStandardError(true);
}

}  // namespace

// The pass's place in the frame, and its life across engines.
class GuiPassOrder final : public engine::Component {
public:
    void OnFirstFrame() override { StartRoutine(AtEndOfFrame()); }
    void LateFrameUpdate() override { events.emplace_back("late"); }
    void DrawImmediateGui() override { events.emplace_back("gui"); }
    engine::Routine AtEndOfFrame() {
        while (true) {
            co_await engine::WaitEndOfFrame{};
            events.emplace_back("end");
        }
    }
    std::vector<std::string> events;
};

TEST(ImmediateGuiPassTest, RunsOnceAFrameBetweenLateUpdateAndTheEndOfFrameInEachEngine) {
    ScreenSize screen;
    // The engine is local to the round, so the first is destroyed before the second is made, while
    // the screen size outlives both.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine::Engine engine;
        engine::ImmediateGui::EnsureInstalled();
        // The repeated call must not add a second pass; otherwise "gui" would appear twice in a
        // frame and the pass count would be 4 after two frames.
        engine::ImmediateGui::EnsureInstalled();
        auto& order = GameObject::Create("Order").AddComponent<GuiPassOrder>();
        engine.RunFrames(2);
        EXPECT_EQ(order.events, (std::vector<std::string>{"late", "gui", "end", "late", "gui", "end"}));
        EXPECT_EQ(engine::ImmediateGui::Current().passCount(), 2);
        EXPECT_EQ(GUI::skin().button.fontSize, 0) << "each engine has its own default skin";
        // Spoils the skin at the end of the round, so that a skin shared between engines would
        // fail the check above in the second round.
        GUI::skin().button.fontSize = 30;
    }
}

}  // namespace enginetest
