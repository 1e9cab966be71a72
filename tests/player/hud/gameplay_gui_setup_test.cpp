// The development layout switcher: layouts cycle in order and run their
// named operation, a saved layout puts the elements back where they stood,
// numbers outside the list change nothing, and the reload button's two forms.

#include "game/player/hud/gameplay_gui_setup.h"

#include <gtest/gtest.h>

#include "game/player/hud/game_gui.h"
#include "game/player/hud/game_gui_button.h"
#include "tests/player/hud/hud_test_support.h"

namespace {

using hud_testing::HudTest;

// Switches a three-element HUD between three layouts and checks positions, the inverted flag and
// the reload button's layer and collider width. Each layout gives element i the position (n, i,
// 0), so a wrong layout or a swapped element shows in the coordinates. Load and LoadNext apply a
// layout, SaveCurrent writes the present positions into one, and Rebind copies the list into the
// backup.
class GameplayGUISetupTest : public HudTest {
protected:
    GameplayGUISetupTest() {
        hud = &engine::GameObject::Create("HUD").AddComponent<GameGUI>();
        for (int i = 0; i < 3; ++i) hud->elements.emplace_back(MakeElement<GUIElementBtn>());
        engine::GameObject& object = engine::GameObject::Create("Setup");
        setup = &object.AddComponent<GameplayGUISetup>();
        setup->gameGUI = engine::Ref<GameGUI>(*hud);
        engine::GameObject& reload = engine::GameObject::Create("Reload");
        setup->reloadButton = engine::Ref<GameGUIButton>(reload.AddComponent<GameGUIButton>());
        setup->col2d = engine::Ref<engine::BoxCollider2D>(reload.AddComponent<engine::BoxCollider2D>());
        // Layout n puts element i at (n, i, 0).
        for (int n = 0; n < 3; ++n) {
            GameplayGUISetup::GUISettings layout;
            // Kept apart from the index, so a test can tell GetGUINo, which gives 12 for the last
            // layout, from the plain index 2.
            layout.no = 10 + n;
            layout.debugInverted = n == 1;
            layout.methodToRun = n == 1 ? "HideBulletAmount" : n == 2 ? "ShowBulletAmount" : "";
            for (int i = 0; i < 3; ++i)
                layout.guiElements.push_back({{static_cast<float>(n), static_cast<float>(i), 0}});
            setup->settingsGUI.push_back(layout);
        }
    }
    [[nodiscard]] engine::Vector3 Place(int i) const {
        return hud->elements[static_cast<size_t>(i)]->transform().position();
    }
    [[nodiscard]] int ReloadLayer() const { return setup->reloadButton->gameObject().layer(); }

    GameGUI* hud = nullptr;
    GameplayGUISetup* setup = nullptr;
};

TEST_F(GameplayGUISetupTest, LayoutsCycleInOrderAndRunTheirOperation) {
    struct Step {
        int no;
        bool inverted;
        int layer;
        float width;
    };
    // The first step goes to 1 because the set-up starts at 0, and the last wraps from 2 to 0.
    // Layout 0 names no operation, so it keeps layer 12 and width 1.2 from the step before.
    const Step steps[] = {{1, true, 5, 2.05f}, {2, false, 12, 1.2f}, {0, false, 12, 1.2f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.no);
        setup->LoadNext();
        EXPECT_EQ(setup->no, s.no);
        EXPECT_EQ(setup->GetGUINo(), 10 + s.no);
        EXPECT_EQ(GameplayGUISetup::inverted, s.inverted);
        EXPECT_EQ(Place(2), (engine::Vector3{static_cast<float>(s.no), 2, 0}));
        EXPECT_EQ(ReloadLayer(), s.layer) << "a layout without an operation keeps the button as it was";
        EXPECT_FLOAT_EQ(setup->col2d->size.x, s.width);
    }
}

TEST_F(GameplayGUISetupTest, ASavedLayoutPutsTheElementsBackWhereTheyStood) {
    hud->elements[1]->transform().SetPosition({4, 5, 6});
    // Overwrites layout 2, whose place for element 1 was (2, 1, 0). Loading layout 0 in between
    // moves the element away, so its return must come from the saved data.
    setup->SaveCurrent(2);
    setup->Load(0);
    EXPECT_EQ(Place(1), (engine::Vector3{0, 1, 0}));
    setup->Load(2);
    EXPECT_EQ(Place(1), (engine::Vector3{4, 5, 6}));
    setup->Rebind();
    ASSERT_EQ(setup->backup.size(), 3u);
    EXPECT_EQ(setup->backup[2].guiElements[1].worldPos, (engine::Vector3{4, 5, 6}));
    EXPECT_EQ(setup->backup[1].methodToRun, "") << "the operation is not part of the copy";
    EXPECT_TRUE(setup->backup[1].debugInverted);

    // These are the nearest numbers on either side of the valid range 0 to 2.
    for (int outside : {-1, 3}) {
        setup->SaveCurrent(outside);
        setup->Load(outside);
    }
    EXPECT_EQ(Place(1), (engine::Vector3{4, 5, 6})) << "numbers outside the list change nothing";
    setup->settingsGUI.clear();
    // With an empty list there is no layout to step to, and the number reported is 0.
    setup->LoadNext();
    EXPECT_EQ(setup->GetGUINo(), 0);
}

}  // namespace
