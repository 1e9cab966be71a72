// The common button: the one tap gate in its order, the deferred press by
// name, the re-arm of a refused tap (and the owner's disable it must not
// undo), the two click flashes on engine frame time, greying through
// property blocks, and the two grey tween names that never stop each other.

#include "game/ui/widgets/basic_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/tween/tween.h"
#include "game/player/input/flow_manager.h"
#include "game/ui/widgets/button.h"
#include "game/ui/widgets/button_shine.h"
#include "tests/ui/widget_test_support.h"

namespace uitest {
namespace {

constexpr float kBasicButtonFrame = 1.0f / 60.0f;

// Tests tap through OnClick and then run a frame before reading the count, because the press
// reaches PressTarget only after the tap has returned. All buttons of a test share one target, so
// counts add up across buttons.
class BasicButtonTest : public WidgetTest {
protected:
    // The object stays inactive while its parts are added and wired, and SetActive(true) comes
    // last, so the button has its face, target and method name when it goes live.
    BasicButton& MakeButton(const std::string& name = "Btn") {
        engine::GameObject& object = Inactive(name);
        auto& face = object.AddComponent<engine::SpriteRenderer>();
        auto& button = object.AddComponent<BasicButton>();
        button.button = &face;
        button.control = target;
        button.methodToCall = "OnPress";
        object.SetActive(true);
        return button;
    }
    static float FaceFactor(const BasicButton& button) {
        engine::MaterialPropertyBlock block;
        button.button.Get()->GetPropertyBlock(block);
        return block.GetFloat("_GrayscaleFactor");
    }
    void Tap(BasicButton& button) { button.OnClick({10, 10}); }

    PressTarget* target = &engine::GameObject::Create("Target").AddComponent<PressTarget>();
};

// A row names only what differs from an open gate, so each refusing row closes one lock and shows
// that it is enough. The last row closes all of them and keeps expected at true: ignoreClickLock
// overrides the rest.
TEST_F(BasicButtonTest, TheGateDecidesInItsOrder) {
    struct Case {
        const char* name;
        bool ignoreClickLock = false;
        int menuCounter = 0;
        int popupCounter = 0;
        bool btnEnabled = true;
        bool inputEnabled = true;
        bool pressedThisFrame = false;
        bool componentEnabled = true;
        bool expected = true;
    };
    const std::vector<Case> cases = {
        {.name = "all open"},
        {.name = "menu animation runs", .menuCounter = 1, .expected = false},
        {.name = "popup animation runs", .popupCounter = 2, .expected = false},
        {.name = "own gate closed", .btnEnabled = false, .expected = false},
        {.name = "input locked", .inputEnabled = false, .expected = false},
        {.name = "another button pressed this frame", .pressedThisFrame = true, .expected = false},
        {.name = "component disabled", .componentEnabled = false, .expected = false},
        {.name = "bypass beats every lock",
         .ignoreClickLock = true,
         .menuCounter = 1,
         .popupCounter = 1,
         .btnEnabled = false,
         .inputEnabled = false,
         .pressedThisFrame = true,
         .componentEnabled = false},
    };
    for (const Case& c : cases) {
        BasicButton& button = MakeButton(c.name);
        button.ignoreClickLock = c.ignoreClickLock;
        Global::SetAnimationCounter(c.menuCounter);
        PopupHelper::SetPopupAnimationCounter(c.popupCounter);
        button.btnEnabled = c.btnEnabled;
        Global::inputEnabled = c.inputEnabled;
        // -1 matches no frame, so it also clears the mark left by the row before; the current
        // frame count makes this tap look like the second one in its frame.
        Global::lastButtonFrame = c.pressedThisFrame ? engine::Time::frameCount() : -1;
        button.SetEnabled(c.componentEnabled);
        const int before = target->presses;
        Tap(button);
        engine.RunFrame(kBasicButtonFrame);
        EXPECT_EQ(target->presses - before, c.expected ? 1 : 0) << c.name;
        // These are static: after the last row, which closes every lock, they would still be
        // closed outside the loop.
        Global::SetAnimationCounter(0);
        PopupHelper::SetPopupAnimationCounter(0);
        Global::inputEnabled = true;
    }
}

// Both taps fall in one frame: the first claims the frame, so the second is refused without losing
// its own btnEnabled. One frame later the same tap on the second button goes through.
TEST_F(BasicButtonTest, APressRunsItsTargetAfterTheTapAndOnlyOneButtonPressesPerFrame) {
    BasicButton& first = MakeButton("First");
    BasicButton& second = MakeButton("Second");
    Tap(first);
    EXPECT_EQ(target->presses, 0);  // deferred, never inside the tap
    Tap(second);
    EXPECT_TRUE(second.btnEnabled);  // refused and untouched
    engine.RunFrame(kBasicButtonFrame);
    EXPECT_EQ(target->presses, 1);
    Tap(second);
    engine.RunFrame(kBasicButtonFrame);
    EXPECT_EQ(target->presses, 2);  // a later frame presses
}

// Times count from the press: the tap at about 0.5 s is too early, the one at about 1.1 s re-arms.
// The early tap does not restart the wait, since only 0.6 s lie between the two. Re-arming does
// not press; that takes one more tap.
TEST_F(BasicButtonTest, ARefusedTapReArmsOnlyAfterOneSecondAndNeverAgainstItsOwner) {
    BasicButton& button = MakeButton();
    button.effect = false;
    Tap(button);
    engine.RunFrame(kBasicButtonFrame);
    ASSERT_EQ(target->presses, 1);
    button.btnEnabled = false;  // as if its flash had been cut short

    engine.RunSeconds(0.5, kBasicButtonFrame);
    Tap(button);
    EXPECT_FALSE(button.btnEnabled);  // within 1 s: refused, nothing changes
    engine.RunSeconds(0.6, kBasicButtonFrame);
    Tap(button);
    EXPECT_TRUE(button.btnEnabled);  // refused, but re-armed
    engine.RunFrame(kBasicButtonFrame);
    Tap(button);
    engine.RunFrame(kBasicButtonFrame);
    EXPECT_EQ(target->presses, 2);

    // The owner's disable stands through refused taps.
    Button& wrapper = button.gameObject().AddComponent<Button>();
    wrapper.script = &button;
    wrapper.DisableWithSelection();
    // Longer than the one-second wait, so time alone would now allow a re-arm.
    engine.RunSeconds(1.5, kBasicButtonFrame);
    // Two taps are needed: if the first re-armed the button, only the second would press and raise
    // the count.
    Tap(button);
    Tap(button);
    engine.RunFrame(kBasicButtonFrame);
    EXPECT_FALSE(button.btnEnabled);
    EXPECT_EQ(target->presses, 2);
    wrapper.ActivateWithSelection();
    Tap(button);
    engine.RunFrame(kBasicButtonFrame);
    EXPECT_EQ(target->presses, 3);
}

// A click, a drag and a release together make one press, so the release must not count as a
// second.
TEST_F(BasicButtonTest, TouchReadersReachTheButtonThroughItsInterfaceOnly) {
    BasicButton& button = MakeButton();
    IClickable& clickable = button;
    clickable.Clicked({5, 5}, 3);  // the multi-touch form: the finger id is not used
    clickable.OnTouchDrag({6, 6});
    clickable.Released({6, 6}, 3);
    engine.RunFrame(kBasicButtonFrame);
    EXPECT_EQ(target->presses, 1);
}

// No frame runs here: btnEnabled is back when OnClick returns, before the deferred press has
// reached the target.
TEST_F(BasicButtonTest, ButtonsWithoutFlashReArmAtOnce) {
    BasicButton& button = MakeButton();
    Tap(button);
    EXPECT_TRUE(button.btnEnabled);
}

// With the Global timeline stopped, a flash timed by it would never end and would leave the button
// closed. Both types get the same parts; the last branch checks the one its type uses.
TEST_F(BasicButtonTest, TheFlashesRunOnEngineTimeWhileTheGlobalTimelineIsFrozen) {
    TimeManager::FreezeTime();
    for (auto type : {BasicButton::AnimationType::greenBtn, BasicButton::AnimationType::yellowBtn}) {
        BasicButton& button = MakeButton();
        engine::GameObject& label = engine::GameObject::Create("Label");
        label.transform().SetLocalScale({2, 2, 2});
        button.buttonText = &label;
        button.baseScale = {2, 2, 2};
        engine::GameObject& bar = engine::GameObject::Create("Green");
        auto& barRenderer = bar.AddComponent<engine::MeshRenderer>();
        barRenderer.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
        button.greenFlash = &barRenderer;
        auto& shine = engine::GameObject::Create("Shine").AddComponent<ButtonShine>();
        shine.shineRenderer = &shine.gameObject().AddComponent<engine::MeshRenderer>();
        button.shine = &shine;
        button.effect = true;
        button.animationType = type;
        // Flat curves give the same value at whatever moment they are sampled: baseScale 2 * 0.5 =
        // 1 for the label during the flash.
        button.curve = engine::AnimationCurve::Linear(0, 0.5f, 1, 0.5f);
        button.greenCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
        engine.RunFrame(kBasicButtonFrame);

        Tap(button);
        // Three frames are 0.05 s, well inside the 0.3 s flash. With the 0.6 s below the total is
        // 0.65 s, past the 0.5 s of the longer green form.
        engine.RunFrames(3, kBasicButtonFrame);
        EXPECT_FALSE(button.btnEnabled);
        EXPECT_FLOAT_EQ(label.transform().localScale().x, 1.0f);  // squashed by the curve
        engine.RunSeconds(0.6, kBasicButtonFrame);                // 0.3 s flash (+ 0.2 s fade for green)
        EXPECT_TRUE(button.btnEnabled) << static_cast<int>(type);
        EXPECT_FLOAT_EQ(label.transform().localScale().x, 2.0f);
        if (type == BasicButton::AnimationType::yellowBtn) {
            EXPECT_FALSE(shine.shineRenderer.Get()->enabled());  // shine back to 0
        } else {
            EXPECT_FALSE(bar.activeSelf());
        }
    }
}

// Faces and extra sprites must reach factor 1 and still hold the very material read from the first
// face beforehand. A renderer given its own copy would fail the pointer comparison even if it
// looked right.
TEST_F(BasicButtonTest, GreyingAPageOfButtonsMakesNoMaterial) {
    std::vector<BasicButton*> page;
    for (int i = 0; i < 50; ++i) {
        BasicButton& button = MakeButton("Btn" + std::to_string(i));
        auto& extra = button.gameObject().AddComponent<engine::SpriteRenderer>();
        button.grayscaleElements.push_back(&extra);
        page.push_back(&button);
    }
    const std::shared_ptr<engine::Material> shared = page.front()->button.Get()->sharedMaterial();
    for (BasicButton* button : page) button->SetGrayscale(true);
    engine.RunSeconds(0.6, kBasicButtonFrame);
    for (BasicButton* button : page) {
        EXPECT_FLOAT_EQ(FaceFactor(*button), 1.0f);
        EXPECT_EQ(button->button.Get()->sharedMaterial(), shared);
        engine::MaterialPropertyBlock extra;
        button->grayscaleElements.front().Get()->GetPropertyBlock(extra);
        EXPECT_FLOAT_EQ(extra.GetFloat("_GrayscaleFactor"), 1.0f);
        EXPECT_EQ(button->grayscaleElements.front().Get()->sharedMaterial(), shared);
    }
}

// No frame runs, so no tween can end by itself. Grey plus state makes 2; a second SetGrayscale
// replaces the first and keeps 2; the instant form stops the grey one and leaves 1. With one
// shared name the first count would already be 1.
TEST_F(BasicButtonTest, TheGreyAndTheStateTweensDoNotStopEachOther) {
    BasicButton& button = MakeButton();
    button.SetGrayscale(true);
    button.ChangeState(false);
    EXPECT_EQ(engine::Tween::Count(button.gameObject()), 2);
    button.SetGrayscale(true);  // replaces its own tween only
    EXPECT_EQ(engine::Tween::Count(button.gameObject()), 2);
    EXPECT_FALSE(button.btnEnabled);
    EXPECT_FALSE(button.enableAfterTime);
    button.SetGrayscaleInstant(0.25f);
    EXPECT_EQ(engine::Tween::Count(button.gameObject()), 1);
    EXPECT_FLOAT_EQ(FaceFactor(button), 0.25f);
}

// On an inactive object both calls leave the flags as they were, so a caller must show the button
// first. Once it is shown, the instant form greys the face within the call.
TEST_F(BasicButtonTest, StateChangesOnAHiddenButtonChangeNothing) {
    BasicButton& button = MakeButton();
    button.gameObject().SetActive(false);
    button.ChangeState(false);
    button.SetButtonActiveInstant(false);
    EXPECT_TRUE(button.btnEnabled);
    EXPECT_TRUE(button.enableAfterTime);
    button.gameObject().SetActive(true);
    auto& extra = button.gameObject().AddComponent<engine::SpriteRenderer>();
    // Listed for greying, so SetGrayscale would reach it; SetButtonActiveInstant does not.
    button.grayscaleElements.push_back(&extra);
    button.SetButtonActiveInstant(false);
    EXPECT_FLOAT_EQ(FaceFactor(button), 1.0f);
    EXPECT_FALSE(extra.HasPropertyBlock());  // only the face greys
}

// Accept with a popup up adds 20 to the priority: 3 + 20 = 23. GetFlowPriority is not a plain
// read: the first query after the popup closes still returns 23 and drops the raise, so the order
// and number of queries matter.
TEST_F(BasicButtonTest, GamepadAcceptRaisesThePriorityWhileItsPopupIsUp) {
    BasicButton& button = MakeButton();
    button.priority = 3;
    button.increasePriorityAfterPressed = true;
    EXPECT_TRUE(FlowManager::IsRegistered(button));
    engine::Resources::RegisterTemplate("PopupHelper",
                                        [](engine::GameObject& root) { root.AddComponent<PopupHelper>(); });
    PopupHelper& popups = *PopupHelper::Instance();
    popups.activePopup = &engine::GameObject::Create("Popup");
    EXPECT_TRUE(button.Accept());
    EXPECT_EQ(button.GetFlowPriority(), 23);
    popups.activePopup = nullptr;
    EXPECT_EQ(button.GetFlowPriority(), 23);  // the first query after the close still counts it
    EXPECT_EQ(button.GetFlowPriority(), 3);
    Global::inputEnabled = false;
    // In a new frame the refusal comes from the locked input and not from the press just made.
    engine.RunFrame(kBasicButtonFrame);
    EXPECT_FALSE(button.Accept());
    button.SetEnabled(false);
    EXPECT_FALSE(FlowManager::IsRegistered(button));
}

}  // namespace
}  // namespace uitest
