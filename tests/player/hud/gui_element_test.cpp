// The HUD elements: which element may be restored in which weapon state,
// while moving, hidden or held by the tutorial; how dimming and restoring
// reach the alpha, the collider and the buttons; the zoom highlight.

#include "game/player/hud/gui_element.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "game/player/hud/game_gui_slide_button.h"
#include "game/player/hud/gui_element_btn.h"
#include "game/player/hud/gui_element_move_btn.h"
#include "tests/player/hud/hud_test_support.h"

namespace {

using State = Weapon::WeaponState;
using hud_testing::HudTest;

class GUIElementTest : public HudTest {
protected:
    // Builds a slide element whose button is already unlocked, because a slide element refuses a
    // restore while that flag is off. It returns the base type so that it fits the table's
    // factories; a caller that needs the button casts it back.
    GUIElement& UnlockedSlide() {
        auto& element = MakeElement<GUIElementSlideBtn>();
        auto& slide = element.gameObject().AddComponent<GameGUISlideButton>();
        slide.unlockForTutorial = true;
        element.button = engine::Ref<GameGUISlideButton>(slide);
        return element;
    }
};

// The order must match the letters "IioZRBS" in the matrix test, which pairs a state with its
// letter by index alone.
constexpr std::array<State, 7> kStates{State::Idle,   State::ZoomIn, State::ZoomOut, State::Zoomed,
                                       State::Reload, State::Bolt,   State::Shot};

// Eight element types, eight weapon settings and eight flag combinations give 512 checks, each
// compared with a result worked out from the row.
TEST_F(GUIElementTest, CanChangeStateMatrix) {
    // Per element type: the weapon states that allow a restore (I Idle,
    // i ZoomIn, o ZoomOut, Z Zoomed, R Reload, B Bolt, S Shot), whether it
    // allows one with no weapon, and whether sideways movement refuses it.
    struct Row {
        const char* name;
        // A factory and not an element, so each element is created when its row runs. The lambdas
        // spell out the reference return type because a deduced one would return a copy of the
        // element.
        std::function<GUIElement&()> make;
        std::string allowed;
        bool withoutWeapon;
        bool refusedWhileMoving;
    };
    const Row rows[] = {
        {"plain element", [this]() -> GUIElement& { return MakeElement<GUIElement>(); }, "IioZRBS", true,
         false},
        {"button", [this]() -> GUIElement& { return MakeElement<GUIElementBtn>(); }, "IioZRBS", true, false},
        {"knob", [this]() -> GUIElement& { return MakeElement<GUIElementKnob>(); }, "IioZRBS", true, false},
        {"slide, unlocked for the tutorial", [this]() -> GUIElement& { return UnlockedSlide(); }, "IioZRBS",
         true, false},
        {"move: idle, or busy reloading or bolting",
         [this]() -> GUIElement& { return MakeElement<GUIElementMoveBtn>(); }, "IRB", false, false},
        {"reload: idle or zoomed", [this]() -> GUIElement& { return MakeElement<GUIElementReloadBtn>(); },
         "IZ", false, false},
        {"shoot: idle or zoomed, standing still",
         [this]() -> GUIElement& { return MakeElement<GUIElementShootBtn>(); }, "IZ", false, true},
        {"zoom: idle, zoomed, reloading or bolting, standing still",
         [this]() -> GUIElement& { return MakeElement<GUIElementZoomBtn>(); }, "IZRB", false, true},
    };
    const std::string letters = "IioZRBS";
    for (const Row& row : rows) {
        GUIElement& element = row.make();
        // Index -1 stands for no weapon. The size is cast to int because comparing -1 with an
        // unsigned size would turn it into a huge number and the loop would never run.
        for (int s = -1; s < static_cast<int>(kStates.size()); ++s) {
            SetWeapon(s < 0 ? nullptr : &kStates[static_cast<size_t>(s)]);
            // With no weapon the row's own flag decides, otherwise the letter is looked up: index
            // 4 is R, found in the move button's "IRB" but not in the reload button's "IZ".
            const bool stateAllows =
                s < 0 ? row.withoutWeapon
                      : row.allowed.find(letters[static_cast<size_t>(s)]) != std::string::npos;
            // The three low bits are independent switches for moving, hidden and held, so 0 to 7
            // covers each combination; 5, for instance, is moving and held but not hidden.
            for (int bits = 0; bits < 8; ++bits) {
                const bool moving = (bits & 1) != 0, hidden = (bits & 2) != 0, held = (bits & 4) != 0;
                // All three conditions are written on every pass, since the element and the
                // movement state carry over from the pass before.
                SetMoving(moving);
                element.hidden = hidden;
                element.tutorialEnabled = !held;
                // Hidden and held refuse every type, movement only the types marked for it. Zoomed
                // and moving, the shoot button is refused while the reload button is still
                // allowed.
                const bool expected = stateAllows && !(moving && row.refusedWhileMoving) && !hidden && !held;
                EXPECT_EQ(element.CanChangeState(), expected)
                    << row.name << ", weapon " << (s < 0 ? std::string("none") : std::string(1, letters[s]))
                    << (moving ? ", moving" : "") << (hidden ? ", hidden" : "")
                    << (held ? ", tutorial hold" : "");
            }
        }
    }
}

TEST_F(GUIElementTest, ASlideElementIsRestoredOnlyWhileUnlockedForTheTutorial) {
    // The cast is valid because UnlockedSlide always builds this very type.
    auto& element = static_cast<GUIElementSlideBtn&>(UnlockedSlide());
    EXPECT_TRUE(element.CanChangeState());
    element.button->unlockForTutorial = false;
    EXPECT_FALSE(element.CanChangeState());
    int presses = 0;
    element.SetOnTouchDownAction([&] { ++presses; });
    // Calls the button's own handler directly, which shows that an action set on the element is
    // stored on the button.
    element.button->onTouchDown();
    EXPECT_EQ(presses, 1);
    // The argument is an empty action, not the one set above, and the handler is cleared all the
    // same.
    element.UnsetOnTouchDownAction({});
    EXPECT_FALSE(element.button->onTouchDown);
}

TEST_F(GUIElementTest, TheMoveButtonsOwnHoldRefusesEveryChange) {
    // A move button refuses any change without a weapon, so an idle one is set first and the later
    // refusal can only come from the flag.
    SetWeapon(&kStates[0]);
    auto& element = MakeElement<GUIElementMoveBtn>();
    EXPECT_TRUE(element.CanChangeState());
    element.canChangeState = false;
    EXPECT_FALSE(element.CanChangeState());
}

TEST_F(GUIElementTest, DimmingReachesHiddenElementsAndRestoringDoesNot) {
    struct Case {
        const char* name;
        bool hidden, held;
        float alphaAfterDim, alphaAfterRestore;
        bool enabledAfterRestore;
    };
    // Each element starts enabled at alpha 1. That is why the tutorial hold, which blocks both
    // calls, still reads 1 and enabled at the end, while the hidden element stays at the dimmed
    // 0.5.
    const Case cases[] = {
        {"free: dimmed and restored", false, false, 0.5f, 1, true},
        {"hidden: dimmed, not restored", true, false, 0.5f, 0.5f, false},
        {"tutorial hold: neither", false, true, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& element = MakeElement<GUIElementBtn>();
        element.hidden = c.hidden;
        element.tutorialEnabled = !c.held;
        element.UpdateElement(false, 0.5f);
        EXPECT_FLOAT_EQ(Pulse(element).alpha, c.alphaAfterDim);
        // Restoring goes through the call that tests whether the element may change, whereas the
        // dimming above got through to the hidden element.
        element.TryUpdateElement(true, 1);
        EXPECT_FLOAT_EQ(Pulse(element).alpha, c.alphaAfterRestore);
        EXPECT_EQ(element.IsEnabled(), c.enabledAfterRestore);
        EXPECT_EQ(element.btnCollider->enabled(), c.enabledAfterRestore);
        // Both flags are still set here, so the reset has to bring back a hidden or held element
        // as well.
        element.ResetToDefault();
        EXPECT_FLOAT_EQ(Pulse(element).alpha, 1) << "the reset has no test";
        EXPECT_TRUE(element.IsEnabled());
    }
}

TEST_F(GUIElementTest, AButtonWithoutColliderKeepsItsStateButAKnobNeedsNone) {
    auto& button = MakeElement<GUIElementBtn>();
    // Empties only the reference; the alpha pulse is left alone, so the two halves of an update
    // can be told apart.
    button.btnCollider = {};
    button.UpdateElement(false, 0.5f);
    EXPECT_TRUE(button.IsEnabled()) << "no collider: the state change is skipped";
    EXPECT_FLOAT_EQ(Pulse(button).alpha, 0.5f) << "the alpha still changes";

    auto& knob = MakeElement<GUIElementKnob>();
    knob.button = engine::Ref<AbstractButton>(knob.gameObject().AddComponent<InGameButton>());
    // The knob is given an enabled collider although it needs none, so that an update which
    // wrongly switched it off would be noticed.
    knob.btnCollider =
        engine::Ref<engine::Collider2D>(knob.gameObject().AddComponent<engine::BoxCollider2D>());
    knob.UpdateElement(false, 0.5f);
    EXPECT_FALSE(knob.button->btnEnabled);
    EXPECT_TRUE(knob.btnCollider->enabled()) << "a knob never touches its collider";
}

TEST_F(GUIElementTest, GrayscaleAboveZeroLocksAndGreys) {
    auto& button = MakeElement<GUIElementBtn>();
    // A value between the ends shows that partial grey already locks the button and that the
    // shader receives the value itself, not just on or off.
    button.SetElementsGrayscale(0.5f);
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_EQ(Pulse(button).lastProperty, "_GrayscaleFactor");
    EXPECT_FLOAT_EQ(Pulse(button).propertyValue, 0.5f);
    button.SetElementsGrayscale(0);
    EXPECT_TRUE(button.IsEnabled());
}

TEST_F(GUIElementTest, TheZoomButtonIsNotEnabledWhileItsHighlightShows) {
    auto& zoom = MakeElement<GUIElementZoomBtn>();
    // The highlight lives on its own object, so its alpha is separate from the pulse that dims the
    // button.
    engine::GameObject& glow = engine::GameObject::Create("Glow");
    auto& sprite = glow.AddComponent<engine::SpriteRenderer>();
    auto& highlight = glow.AddComponent<AlphaPulseSpriteRenderer>();
    highlight._renderer = engine::Ref<engine::SpriteRenderer>(sprite);
    zoom.itemActivate = engine::Ref<AlphaPulseSpriteRenderer>(highlight);
    // Puts the highlight into a known hidden state first, so that the change after Activate has a
    // clear cause.
    zoom.Deactivate();
    EXPECT_TRUE(zoom.IsEnabled());
    zoom.Activate();
    EXPECT_FALSE(zoom.IsEnabled()) << "the button itself is enabled";
    EXPECT_FLOAT_EQ(highlight.GetRendererAlpha(), 1);
    zoom.Deactivate();
    EXPECT_TRUE(zoom.IsEnabled());
}

TEST_F(GUIElementTest, TheTutorialUnlockReachesTheButton) {
    auto& button = MakeElement<GUIElementBtn>();
    // The flag is set and then cleared, so the test fails if the element can only unlock its
    // button.
    button.SetStateForTutorial(true);
    EXPECT_TRUE(button.button->unlockForTutorial);
    button.SetStateForTutorial(false);
    EXPECT_FALSE(button.button->unlockForTutorial);
}

}  // namespace
