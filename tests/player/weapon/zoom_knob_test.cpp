// The HUD's zoom knob: its label rounds to one decimal with halves to even
// and never shows a decimal comma; a drag turns the zoom by the gun group's
// speed, animates the knob's frames around its range and clicks once per
// drag; a drag against a limit or with the scope down does nothing.

#include "game/player/weapon/zoom_knob.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <vector>

#include "game/player/weapon/gun_controller.h"
#include "tests/player/weapon/weapon_test_support.h"

namespace {

using weapon_testing::kFrame;
using weapon_testing::WeaponTest;

// Checks the knob's label text on its own, then a knob wired to a real weapon. The fixture links
// the two both ways: the knob finds its speed through the gun controller, and the weapon holds the
// knob as its zoom controller, so that a zoom change refreshes the label. A drag enters through
// OnTouchDrag, and the tests read back the weapon's zoom, the steps passed to onValueChange, the
// animation time and the sprites on show.
TEST(ZoomKnobText, RoundsToOneDecimalAndShowsTwoWhateverTheLocale) {
    struct Case {
        float value;
        const char* text;
    };
    // 2.25 and 2.75 are exact in binary, so they are true ties: 22.5 tenths go to 22 and 27.5
    // tenths to 28. 4.36 is no tie and simply rounds up to 4.4.
    const Case cases[] = {{2, "2.00X"},     {10, "10.00X"},   {4.36f, "4.40X"},
                          {2.25f, "2.20X"}, {2.75f, "2.80X"}, {58, "58.00X"}};
    // A decimal-comma locale where the machine has one; the text must not follow it.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The text is copied because a later setlocale call may overwrite the string behind the
    // returned pointer.
    const std::string saved = previous != nullptr ? previous : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZoomKnob::ZoomText(c.value), c.text);
    }
    // The locale belongs to the whole process, so it has to be restored for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
}

class ZoomKnobTest : public WeaponTest {
protected:
    ZoomKnobTest() {
        weapon->gun.gunID = 3;  // zoom speed 1.10 by default
        weapon->gun.maxZoom = 10;
        controller = &engine::GameObject::Create("Gun").AddComponent<GunController>();
        knob = &engine::GameObject::Create("Knob").AddComponent<ZoomKnob>();
        knob->gunHandler = controller;
        knob->knob1 = &engine::GameObject::Create("Knob1").AddComponent<engine::SpriteRenderer>();
        knob->knob2 = &engine::GameObject::Create("Knob2").AddComponent<engine::SpriteRenderer>();
        // With four frames over an animation range of 100, each frame covers 25: time 40 shows
        // frame 1 and time 80 shows frame 3.
        for (int frame = 0; frame < 4; ++frame) {
            knob->knob1Anims.push_back(std::make_shared<engine::Sprite>());
            knob->knob2Anims.push_back(std::make_shared<engine::Sprite>());
        }
        knob->zoomValue = &engine::GameObject::Create("Label").AddComponent<engine::TextMesh>();
        knob->animSpeed = 1;
        // Records the steps the knob reports, so a test can check both their number and their
        // size.
        knob->onValueChange = [this](float step) { steps.push_back(step); };
        // Without this link the weapon could not update the label when CurrentZoom is set
        // directly.
        weapon->zoomController = knob;
        weapon->zoomState = ZoomStatus::Zoomed;
    }

    GunController* controller = nullptr;
    ZoomKnob* knob = nullptr;
    std::vector<float> steps;
};

TEST_F(ZoomKnobTest, ADragTurnsTheZoomByTheGroupsSpeedAndAnimatesTheKnob) {
    weapon->CurrentZoom(4);
    EXPECT_EQ(knob->zoomValue->text, "4.00X") << "the label follows the weapon's zoom";
    // The zoom moves by the group's speed, 4 + 1.1 = 5.1, while the animation time moves by the
    // whole drag of 40.
    knob->OnTouchDrag({0, 40});
    EXPECT_FLOAT_EQ(weapon->CurrentZoom(), 5.1f);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_FLOAT_EQ(steps[0], 1.1f);
    EXPECT_FLOAT_EQ(knob->animTime, 40);
    EXPECT_EQ(knob->knob1->sprite(), knob->knob1Anims[1]);
    EXPECT_EQ(knob->knob2->sprite(), knob->knob2Anims[1]);
    EXPECT_EQ(knob->zoomValue->text, "5.10X");

    knob->OnTouchDrag({0, -60});
    // 40 - 60 = -20, and adding the range of 100 gives 80.
    EXPECT_FLOAT_EQ(knob->animTime, 80) << "below 0 the animation wraps round to the top of its range";
    EXPECT_EQ(knob->knob1->sprite(), knob->knob1Anims[3]);
    knob->OnTouchDrag({0, 30});
    // 80 + 30 = 110, and taking off the range of 100 gives 10.
    EXPECT_FLOAT_EQ(knob->animTime, 10) << "at 100 and above it wraps to the start";
}

TEST_F(ZoomKnobTest, AgainstALimitOrWithTheScopeDownTheKnobStaysStill) {
    struct Case {
        const char* name;
        float zoom;
        ZoomStatus scope;
        float delta;
    };
    const Case cases[] = {
        {"at the maximum, turning up", 10, ZoomStatus::Zoomed, 40},
        {"at the minimum, turning down", 2, ZoomStatus::Zoomed, -40},
        {"the scope is down", 4, ZoomStatus::UnZoomed, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weapon->CurrentZoom(c.zoom);
        weapon->zoomState = c.scope;
        knob->animTime = 0;
        knob->OnTouchDrag({0, c.delta});
        EXPECT_FLOAT_EQ(weapon->CurrentZoom(), c.zoom);
        EXPECT_FLOAT_EQ(knob->animTime, 0);
        // The list is not cleared between cases, so a step reported in one case would fail the
        // later ones too.
        EXPECT_TRUE(steps.empty());
        EXPECT_FALSE(knob->click) << "no knob sound";
    }
}

TEST_F(ZoomKnobTest, TheKnobIsSafeWithoutAWeapon) {
    engine::Destroy(weapon->gameObject());
    // The frame lets the destruction go through before the knob is used. The knob sits on an
    // object of its own and outlives the weapon.
    engine.RunFrame(kFrame);
    knob->RotateKnob(40);
    knob->OnClick({0, 0});
    EXPECT_FALSE(knob->CanClick());
    EXPECT_TRUE(steps.empty());
}

}  // namespace
