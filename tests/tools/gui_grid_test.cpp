// The debug screens' grid: cell geometry from the screen size, the styles it
// gives buttons and labels, and the slider with its fixed-size thumb.

#include "game/tools/gui_grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/ui/gui.h"
#include "engine/ui/gui_record.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/immediate_gui_tester.h"
#include "game/core/static_reset.h"

namespace {

// Draws whatever the test hands it, each pass.
class GridScreen final : public engine::Component {
public:
    // May run before a test has handed over a function, in which case nothing is drawn.
    void DrawImmediateGui() override {
        if (draw) draw();
    }
    std::function<void()> draw;
};

// Keeps one GridScreen for the length of a test. The grid functions work inside a drawing pass, so
// tests pass them in as a function and read the recorded controls afterwards.
class GUIGridTest : public ::testing::Test {
protected:
    GUIGridTest() {
        ResetGameStatics();
        engine::ImmediateGui::EnsureInstalled();
    }
    ~GUIGridTest() override {
        engine::Screen::ResetForTesting();
        ResetGameStatics();
    }

    // Makes the screen on first use and only swaps the function later. The function runs over at
    // least two frames and stays stored after the return, so it must bear repeating, and locals it
    // captures by reference must outlive any further frame.
    void Draw(std::function<void()> draw) {
        if (!screen) screen = engine::GameObject::Create("Grid").AddComponent<GridScreen>();
        screen->draw = std::move(draw);
        engine.RunFrame();
        engine.RunFrame();
    }

    engine::Engine engine;
    engine::Ref<GridScreen> screen;
};

// Nine columns and ten rows, rounded down: 1920 / 9 gives 213 and 1080 / 10 gives 108. The last
// column starts at 8 * 213 = 1704 and ends at 1917, leaving three pixels unused.
TEST_F(GUIGridTest, CellsAreWholeDivisionsOfTheScreenFixedAtFirstUse) {
    struct Case {
        const char* name;
        int screenWidth, screenHeight, column, row;
        engine::Rect expected;
    };
    const Case cases[] = {
        {"1920x1080 first cell", 1920, 1080, 0, 0, {0, 0, 213, 108}},
        {"1920x1080 middle cell", 1920, 1080, 2, 3, {426, 324, 213, 108}},
        {"1920x1080 last cell", 1920, 1080, 8, 9, {1704, 972, 213, 108}},
        {"1280x720 first cell", 1280, 720, 0, 0, {0, 0, 142, 72}},
        {"1280x720 middle cell", 1280, 720, 4, 5, {568, 360, 142, 72}},
        {"1280x720 last cell", 1280, 720, 8, 9, {1136, 648, 142, 72}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed before each case because the cell size is kept from its first use; without it the
        // 1280x720 cases would still get cells of 213 by 108.
        GUIGrid::ResetForTesting();
        engine::Screen::SetResolution(c.screenWidth, c.screenHeight);
        Draw([&] { (void)GUIGrid::Button(c.column, c.row, "x"); });
        const engine::GuiRecord* button = engine::ImmediateGuiTester::Find("x");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->rect.x, c.expected.x);
        EXPECT_EQ(button->rect.y, c.expected.y);
        EXPECT_EQ(button->rect.width, c.expected.width);
        EXPECT_EQ(button->rect.height, c.expected.height);
    }

    // A later change of the screen keeps the cells of the first use.
    engine::Screen::SetResolution(640, 480);
    // Column 1, row 1, two cells wide and three tall. With the kept cells of 142 by 72 that is 284
    // by 216; a fresh division of 640 would give columns of 71.
    Draw([] { (void)GUIGrid::Button(1, 1, 2, 3, "wide"); });
    const engine::GuiRecord* wide = engine::ImmediateGuiTester::Find("wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->rect.x, 142);
    EXPECT_EQ(wide->rect.width, 284);
    EXPECT_EQ(wide->rect.height, 216);
}

TEST_F(GUIGridTest, ButtonsUseTheSkinsButtonStyleAndLabelsTheirOwn) {
    engine::Screen::SetResolution(1920, 1080);
    // Filled inside the drawing pass and read after it, as a copy.
    engine::GUIStyle label;
    Draw([&] {
        (void)GUIGrid::Button(0, 0, "cell");
        label = GUIGrid::LabelStyle();
    });
    const engine::GuiRecord* cell = engine::ImmediateGuiTester::Find("cell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->style.fontSize, 14);
    EXPECT_EQ(cell->style.normal.textColor.b, 1.0f);
    EXPECT_EQ(cell->style.normal.textColor.r, 1.0f);
    EXPECT_EQ(label.fontSize, 30);
    EXPECT_EQ(label.normal.textColor.r, 0.0f);
    EXPECT_EQ(label.normal.textColor.a, 1.0f);
    // The label's size of 30 must not leak into the shared skin, from which the buttons take their
    // style.
    EXPECT_EQ(engine::GUI::skin().button.fontSize, 14) << "the skin itself keeps the button size";
}

TEST_F(GUIGridTest, PressesReachTheGridButtons) {
    engine::Screen::SetResolution(1920, 1080);
    int pressed = 0;
    // Sets the screen up by hand because Draw runs two frames by itself, and this test has to
    // place the click between frames.
    screen = engine::GameObject::Create("Grid").AddComponent<GridScreen>();
    screen->draw = [&] {
        if (GUIGrid::Button(3, 4, "press")) ++pressed;
    };
    // Draws the button once, so there is something for the click to find.
    engine.RunFrame();
    engine::ImmediateGuiTester::ClickButton("press");
    engine.RunFrame();
    // A second frame without a new click: the count would reach 2 if the press were reported
    // again.
    engine.RunFrame();
    EXPECT_EQ(pressed, 1) << "true on the press frame only";
}

TEST_F(GUIGridTest, TheSliderHasAFixedThumbAndWritesItsValue) {
    engine::Screen::SetResolution(1920, 1080);
    Draw([] {
        (void)GUIGrid::HorizontalSlider(0.5f, 1, 2, 300, 0, 1);
        (void)GUIGrid::HorizontalSlider(3, 1, 5, 301, "speed", 0, 10);
    });
    // The pointers collected below point into this log, so no frame may run while they are in use.
    const std::vector<engine::GuiRecord>& log = engine::ImmediateGuiTester::FrameLog();
    std::vector<const engine::GuiRecord*> sliders;
    for (const engine::GuiRecord& record : log)
        if (record.kind == engine::GuiControl::HorizontalSlider) sliders.push_back(&record);
    ASSERT_EQ(sliders.size(), 2U);
    EXPECT_EQ(sliders[0]->rect.x, 213);
    EXPECT_EQ(sliders[0]->rect.y, 216);
    EXPECT_EQ(sliders[0]->rect.width, 300);
    // 108 / 3 = 36, while the thumb's 54 is 1080 / 20 and so taller than the track.
    EXPECT_EQ(sliders[0]->rect.height, 36) << "a third of a cell";
    EXPECT_EQ(sliders[0]->value, 0.5f);
    EXPECT_EQ(sliders[0]->style.fixedHeight, 54) << "a twentieth of the screen";

    const engine::GuiRecord* value = engine::ImmediateGuiTester::Find("0.5");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->rect.x, 213 + 150);
    // Without a caption the value stands 54 below the slider's top; with one, the text goes 54
    // above it, at 540 - 54 = 486.
    EXPECT_EQ(value->rect.y, 216 + 54);

    const engine::GuiRecord* labelled = engine::ImmediateGuiTester::Find("speed:  3");
    ASSERT_NE(labelled, nullptr);
    // 301 / 2 is cut to 150, so the odd width gives the same x as 300 does.
    EXPECT_EQ(labelled->rect.x, 213 + 150) << "half the width in whole pixels";
    EXPECT_EQ(labelled->rect.y, 540 - 54);
    EXPECT_EQ(labelled->style.fontSize, 30);
}

TEST_F(GUIGridTest, TheThumbIsAFixedTwentyFifthOfTheScreenWide) {
    engine::Screen::SetResolution(1920, 1080);
    float value = 0;
    screen = engine::GameObject::Create("Grid").AddComponent<GridScreen>();
    // The slider keeps no value itself: each pass feeds in the last result and stores the new one.
    screen->draw = [&] { value = GUIGrid::HorizontalSlider(value, 1, 2, 300, 0, 1); };
    engine.RunFrame();
    // The 76-pixel thumb slides over 300 - 76 pixels: its centre a quarter of
    // the way along is 213 + 38 + 56.
    engine::ImmediateGuiTester::ClickAt({307, 220});
    engine.RunFrame();
    // The click is 307 - 213 - 38 = 56 pixels along a travel of 224, which is 0.25.
    EXPECT_NEAR(value, 0.25f, 1e-4f);
}

}  // namespace
