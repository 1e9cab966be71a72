// The HUD's pressable controls: when a plain, move or slide button answers,
// the tutorial unlock, the release that always stops a move, the slide that
// uses its item only at the far end, and the button held by one finger.

#include <gtest/gtest.h>

#include "engine/core/method_table.h"
#include "game/core/global.h"
#include "game/mission/game_controller.h"
#include "game/player/hud/game_gui_button.h"
#include "game/player/hud/game_gui_slide_button.h"
#include "game/player/hud/in_game_button.h"
#include "game/player/hud/single_finger_button.h"
#include "game/sequences/qte_manager.h"
#include "game/ui/popup_helper.h"
#include "tests/player/hud/hud_test_support.h"

namespace {

using hud_testing::HudTest;

// Counts the calls the buttons make by name.
class Counter final : public engine::Component {
public:
    // Adds the method under the name that the buttons are given as a string, after the base class
    // has added its own. A call by name finds its target through this table.
    void DeclareMethods(engine::MethodTable& table) const override {
        Component::DeclareMethods(table);
        table.Add("Use", &Counter::Use);
    }
    void Use() { ++uses; }
    int uses = 0;
};

class HudButtonsTest : public HudTest {
protected:
    HudButtonsTest() {
        // Without this flag a button that is not unlocked refuses its press, so it is on by
        // default and only the gate table turns it off.
        GameController::inGameControlActive = true;
        counter = &engine::GameObject::Create("Item").AddComponent<Counter>();
    }
    // The counter is static, and a value left above zero would make buttons refuse clicks in later
    // tests.
    ~HudButtonsTest() override { PopupHelper::SetPopupAnimationCounter(0); }
    Counter* counter = nullptr;
};

// The conditions of one case, in the order in which the table's inner braces list them; swapping
// two fields would silently change what the rows mean.
struct Gate {
    const char* name;
    bool enabled, popupAnimating, input, control, unlocked;
};

TEST_F(HudButtonsTest, WhenThePlainAndTheMoveButtonAnswer) {
    struct Case {
        Gate gate;
        bool plain, move;
    };
    // For the plain button the unlock overrides everything else. For the move button it only
    // replaces the missing control: a disabled button, a popup animation or blocked input still
    // refuses the press.
    const Case cases[] = {
        {{"all clear", true, false, true, true, false}, true, true},
        {{"control off", true, false, true, false, false}, false, false},
        {{"control off, unlocked", true, false, true, false, true}, true, true},
        {{"disabled, unlocked: only the plain one", false, false, true, true, true}, true, false},
        {{"popup animates, unlocked: only the plain one", true, true, true, true, true}, true, false},
        {{"input off, unlocked: only the plain one", true, false, false, true, true}, true, false},
        {{"disabled", false, false, true, true, false}, false, false},
    };
    auto& plain = engine::GameObject::Create("Plain").AddComponent<GameGUIButton>();
    auto& move = engine::GameObject::Create("Move").AddComponent<GameMoveButton>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gate.name);
        // A braced list needs a single element type, so the move button's address is cast to the
        // base pointer; both then get the same settings.
        for (GameGUIButton* b : {&plain, static_cast<GameGUIButton*>(&move)}) {
            b->btnEnabled = c.gate.enabled;
            b->unlockForTutorial = c.gate.unlocked;
        }
        PopupHelper::SetPopupAnimationCounter(c.gate.popupAnimating ? 1 : 0);
        Global::inputEnabled = c.gate.input;
        GameController::inGameControlActive = c.gate.control;
        EXPECT_EQ(plain.CanClick(), c.plain);
        EXPECT_EQ(move.CanClick(), c.move);
    }
    // The input flag is global, so it is put back whatever the last row of the table left in it.
    Global::inputEnabled = true;
}

TEST_F(HudButtonsTest, AMoveButtonsReleaseAlwaysArrivesAndAResetLocksTheTutorialAgain) {
    auto& move = engine::GameObject::Create("Move").AddComponent<GameMoveButton>();
    move.control = engine::Ref<engine::Component>(*counter);
    move.actionToRun.AddCall(move.control, "Use");
    // Press and release both count on the same counter, so its value shows whether one, both or
    // neither got through.
    move.releaseAction.AddCall(move.control, "Use");
    move.btnEnabled = false;
    move.OnClick({});
    EXPECT_EQ(counter->uses, 0) << "a refused press";
    // A finger lifted after the button was disabled must still end the movement, otherwise the
    // player would keep walking.
    move.OnRelease({});
    EXPECT_EQ(counter->uses, 1) << "the release arrives anyway";
    move.unlockForTutorial = true;
    move.ResetToDefault();
    EXPECT_FALSE(move.unlockForTutorial);
}

class SlideTest : public HudButtonsTest {
protected:
    SlideTest() {
        engine::GameObject& root = engine::GameObject::Create("Slide");
        slide = &root.AddComponent<GameGUISlideButton>();
        engine::GameObject& part = engine::GameObject::Create("Main");
        part.transform().SetParent(&root.transform(), false);
        engine::GameObject& end = engine::GameObject::Create("End");
        end.transform().SetParent(&root.transform(), false);
        // The far end lies 2 units to the left, which makes the full drag length 2; the drags
        // below are measured against it.
        end.transform().SetLocalPosition({-2, 0, 0});
        slide->mainPartTr = engine::Ref<engine::Transform>(part.transform());
        slide->maxDragPos = engine::Ref<engine::Transform>(end.transform());
        slide->dragPart = engine::GameObject::Create("DragPart");
        slide->control = engine::Ref<engine::Component>(*counter);
        slide->methodToCall = "Use";
        engine.RunFrame(0.02f);  // the drag length is taken on the first frame
    }
    [[nodiscard]] float PartX() const { return slide->mainPartTr->localPosition().x; }
    GameGUISlideButton* slide = nullptr;
};

TEST_F(SlideTest, OnlyAFullSlideUsesTheItem) {
    struct Case {
        const char* name;
        float dragTo;
        int uses;
        float restX;
    };
    // Each drag starts at x 10. Going to 8.02 covers 1.98 of the 2 units and springs back, going
    // to 8 covers them all, and going to 6 covers 4 but leaves the part at -2.
    const Case cases[] = {{"99 %: springs back", 10 - 1.98f, 0, 0},
                          {"100 %: used", 8, 1, -2},
                          {"beyond the end: used, the part stays at the end", 6, 1, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counter->uses = 0;
        // A used slide leaves the part at the far end, so it is moved back before the next case.
        slide->SetMainPartPosX(0);
        slide->OnClick({10, 0});
        EXPECT_TRUE(slide->dragPart->activeSelf()) << "the slider shows";
        slide->OnTouchDrag({c.dragTo, 0});
        slide->OnRelease({c.dragTo, 0});
        EXPECT_EQ(counter->uses, c.uses);
        EXPECT_FLOAT_EQ(PartX(), c.restX);
        EXPECT_FALSE(slide->dragEnabled);
    }
}

TEST_F(SlideTest, AReleaseDuringAQTEIsIgnored) {
    slide->OnClick({10, 0});
    QTEManager::isActive = true;
    // The release is sent while the QTE runs and repeated after it, which shows that it is the QTE
    // that blocks it and not the drag itself.
    slide->OnRelease({10, 0});
    EXPECT_TRUE(slide->dragEnabled) << "the drag stays on";
    QTEManager::isActive = false;
    slide->OnRelease({10, 0});
    EXPECT_FALSE(slide->dragEnabled);
}

TEST_F(HudButtonsTest, ASecondFingerNeitherPressesNorFreesTheButton) {
    auto& button = engine::GameObject::Create("Single").AddComponent<SingleFingerButton>();
    button.onClick.AddCall(engine::Ref<engine::Component>(*counter), "Use");
    // Finger 3 takes the button first and holds it until its own release, so the press by finger 4
    // is not counted.
    button.Clicked({}, 3);
    button.Clicked({}, 4);
    EXPECT_EQ(counter->uses, 1);
    button.Released({}, 4);
    EXPECT_EQ(button.lastfingerId, 3) << "the second finger's release does not free it";
    button.Released({}, 3);
    // The same finger that was refused before now gets through, because the holder has let go.
    button.Clicked({}, 4);
    EXPECT_EQ(counter->uses, 2);
}

}  // namespace

namespace {

// Adds nothing to its base; it groups these tests under their own name and keeps the counter and
// the popup cleanup.
class InGameButtonTest : public HudButtonsTest {};

TEST_F(InGameButtonTest, APressCallsAtOnceAndOnlyAPressedButtonIsReEnabled) {
    auto& button = engine::GameObject::Create("Retry").AddComponent<InGameButton>();
    button.control = engine::Ref<engine::Component>(*counter);
    button.methodToCall = "Use";
    engine.RunFrame(0.02f);
    // Stops here if the button could not be clicked to begin with, since the refusal after the
    // press would then prove nothing.
    ASSERT_TRUE(button.CanClick());
    button.Pressed();
    EXPECT_EQ(counter->uses, 1) << "called at once, not deferred";
    EXPECT_FALSE(button.CanClick()) << "the frame of the press";

    auto& untouched = engine::GameObject::Create("Other").AddComponent<InGameButton>();
    untouched.btnEnabled = false;
    // Reset re-enables only a button that has been pressed, so one that was disabled for another
    // reason is not switched on by accident.
    untouched.Reset();
    EXPECT_FALSE(untouched.btnEnabled) << "never pressed: stays disabled";
    button.btnEnabled = false;  // as while its click flash runs
    button.Reset();
    EXPECT_TRUE(button.btnEnabled) << "pressed: re-enabled";
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix without scanning the rest of the text.
    EXPECT_EQ(button.ToString().rfind("[INGAME BUTTON] ", 0), 0u);
}

TEST_F(InGameButtonTest, AnyRunningUIAnimationRefusesTheClick) {
    auto& button = engine::GameObject::Create("Retry").AddComponent<InGameButton>();
    engine.RunFrame(0.02f);
    // The two animation counters are raised one at a time, each cleared before the other is set,
    // so every refusal has a single cause and the last check shows that nothing else was blocking
    // the click.
    Global::SetAnimationCounter(1);
    EXPECT_FALSE(button.CanClick());
    Global::SetAnimationCounter(0);
    PopupHelper::SetPopupAnimationCounter(1);
    EXPECT_FALSE(button.CanClick());
    PopupHelper::SetPopupAnimationCounter(0);
    EXPECT_TRUE(button.CanClick());
}

}  // namespace
