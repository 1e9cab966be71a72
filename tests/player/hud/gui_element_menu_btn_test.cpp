// The menu button that a tutorial step unlocks: locked it turns its collider
// off and fades to grey after 0.1 s over 0.4 s, a step past its own unlocks
// it, and an inactive button or one without renderers changes nothing.

#include "game/player/hud/gui_element_menu_btn.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/player/hud/hud_test_support.h"

namespace {

using hud_testing::HudTest;
using hud_testing::RecordingPulse;

// At this step the 0.1 s wait takes two frames and the 0.4 s fade takes eight.
constexpr float kGuiElementMenuBtnFrame = 0.05f;

class GUIElementMenuBtnTest : public HudTest {
protected:
    // The tutorial stands at a step that does not yet unlock the button, and the object stays
    // inactive while its parts are wired. The button therefore first judges its lock when a test
    // activates it, with pulse, collider, renderer and unlock step all in place.
    GUIElementMenuBtnTest() {
        TutorialManager::step = TutorialStep::GoToWeaponMenu;
        object = &engine::GameObject::Create("MapButton");
        object->SetActive(false);
        button = &object->AddComponent<GUIElementMenuBtn>();
        pulse = &object->AddComponent<RecordingPulse>();
        button->alphaController = engine::Ref<AlphaPulse>(*pulse);
        collider = &object->AddComponent<engine::BoxCollider2D>();
        button->btnCollider = engine::Ref<engine::Collider2D>(*collider);
        button->renderers.emplace_back(object->AddComponent<engine::SpriteRenderer>());
        button->unlockStep = TutorialStep::BuyFirstGun;
    }
    engine::GameObject* object = nullptr;
    GUIElementMenuBtn* button = nullptr;
    RecordingPulse* pulse = nullptr;
    engine::BoxCollider2D* collider = nullptr;
};

TEST_F(GUIElementMenuBtnTest, LockedUntilItsStepIsPassedAndGreyMeanwhile) {
    object->SetActive(true);
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(button->IsTutorialLocked());
    engine.RunSeconds(0.1, kGuiElementMenuBtnFrame);
    EXPECT_FLOAT_EQ(button->grayscale, 0) << "the fade waits 0.1 s";
    // This is 0.35 s after activation, 0.25 s into the fade, so the value must lie strictly
    // between the two ends.
    engine.RunSeconds(0.25, kGuiElementMenuBtnFrame);
    EXPECT_GT(button->grayscale, 0);
    EXPECT_LT(button->grayscale, 1);
    // At 0.55 s both the wait and the fade, 0.5 s together, are over.
    engine.RunSeconds(0.2, kGuiElementMenuBtnFrame);
    EXPECT_FLOAT_EQ(button->grayscale, 1);
    EXPECT_EQ(pulse->lastProperty, "_GrayscaleFactor");

    button->TryChangeButtonState(true);
    EXPECT_FALSE(collider->enabled()) << "asked to enable, still locked";
    // The step change alone must reach the button: nothing asks it to enable again, and the
    // collider is checked before another frame runs.
    TutorialManager::ChangeStep(TutorialStep::GoToMapMenu);
    EXPECT_TRUE(collider->enabled());
    // Long enough for a full wait and fade back, 0.5 s in all.
    engine.RunSeconds(0.6, kGuiElementMenuBtnFrame);
    EXPECT_FLOAT_EQ(button->grayscale, 0);
    button->TryChangeButtonState(false);
    EXPECT_FALSE(collider->enabled());
}

TEST_F(GUIElementMenuBtnTest, AnInactiveButtonOrOneWithoutRenderersChangesNothing) {
    collider->SetEnabled(true);
    button->EnableButton(false);
    EXPECT_TRUE(collider->enabled()) << "inactive";
    // The renderers go before the object is activated. With them in place, activation at a locked
    // step would turn the collider off, as in the test above, and the last check would fail for
    // another reason.
    button->renderers.clear();
    object->SetActive(true);
    button->EnableButton(false);
    EXPECT_TRUE(collider->enabled()) << "no renderers";
}

}  // namespace
