// The in-game HUD: the dimming sets by element number and their restore, the
// tutorial holds, hiding and showing all buttons, the scope overlay and its
// scale animations, and the top bar.

#include "game/player/hud/game_gui.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/menus/top_bar_controller.h"
#include "game/mission/game_controller.h"
#include "game/player/hud/gui_element_move_btn.h"
#include "game/player/weapon/crosshair.h"
#include "game/sequences/hero_aim.h"
#include "tests/player/hud/hud_test_support.h"

namespace {

using State = Weapon::WeaponState;
using hud_testing::HudTest;

// Checks the HUD through what a player would notice: the alpha of eleven numbered elements, the
// place of the scope overlay and top bar, and whether the crosshair is active. The fixture builds
// the elements in number order, and the static GameGUI operations then act on them by that number.
// Alpha 1 means shown, 0.5 dimmed and 0 hidden. A second fixture adds an overlay and curves, and
// steps the zoom animations in frames of 0.05 s, four of which cover a whole zoom.
constexpr float kGameGuiFrame = 0.05f;
constexpr int kElements = 11;

// An element's number is its index in the elements list, so adding or reordering entries in the
// constructor changes the meaning of the number lists in the tests below.
class GameGUITest : public HudTest {
protected:
    GameGUITest() {
        engine::GameObject& root = engine::GameObject::Create("HUD");
        hud = &root.AddComponent<GameGUI>();
        hud->Init();
        // Weapon buttons where the numbers say so, plain buttons elsewhere.
        for (int i = 0; i < kElements; ++i) {
            GUIElement* element = nullptr;
            // The types matter because a button may refuse a restore depending on the weapon's
            // state, as number 6 does during a reload.
            if (i == 3 || i == 4)
                element = &MakeElement<GUIElementMoveBtn>();
            else if (i == 5)
                element = &MakeElement<GUIElementZoomBtn>();
            else if (i == 6)
                element = &MakeElement<GUIElementShootBtn>();
            else
                element = &MakeElement<GUIElementBtn>();
            hud->elements.emplace_back(*element);
        }
        SetWeapon(&idle);
    }
    [[nodiscard]] float Alpha(int i) const {
        return Pulse(*hud->elements[static_cast<size_t>(i)].Get()).alpha;
    }
    // Returns the numbers in ascending order, so expected lists must be sorted too. Hidden
    // elements, at alpha 0, are counted as well as those at half alpha.
    [[nodiscard]] std::vector<int> Dimmed() const {
        std::vector<int> out;
        for (int i = 0; i < kElements; ++i)
            if (Alpha(i) < 1) out.push_back(i);
        return out;
    }
    GUIElement& At(int i) const { return *hud->elements[static_cast<size_t>(i)].Get(); }

    // Static, so the address given to SetWeapon stays valid beyond any single fixture.
    static constexpr State idle = State::Idle;
    GameGUI* hud = nullptr;
};

TEST_F(GameGUITest, DimmingSetsKeepTheirElementsAndDimTheRestAtHalfAlpha) {
    struct Case {
        const char* name;
        // The list only refers to its numbers. They live as long as the cases array because it is
        // brace-initialised in place; a Case copied out of the test would be left pointing at dead
        // storage.
        std::initializer_list<int> kept;
        std::vector<int> dimmed;
    };
    // In each row the two lists together name all numbers from 0 to 10 once, for example 5 kept
    // and 6 dimmed for reloading.
    const Case cases[] = {
        {"zooming", {0, 1, 2, 9}, {3, 4, 5, 6, 7, 8, 10}},
        {"reloading", {0, 1, 2, 5, 9}, {3, 4, 6, 7, 8, 10}},
        {"after a shot", {0, 1, 2, 3, 4, 5, 9}, {6, 7, 8, 10}},
        {"moving left", {0, 1, 2, 3, 7, 9}, {4, 5, 6, 8, 10}},
        {"moving right", {0, 1, 2, 4, 7, 9}, {3, 5, 6, 8, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameGUI::DisableGUIElements(c.kept);
        EXPECT_EQ(Dimmed(), c.dimmed);
        EXPECT_FLOAT_EQ(Alpha(c.dimmed.front()), 0.5f);
        EXPECT_FALSE(At(c.dimmed.front()).IsEnabled());
        // Also resets the elements for the next row, which expects to start with nothing dimmed.
        GameGUI::EnableGUIElements();
        EXPECT_TRUE(Dimmed().empty());
    }
    GameGUI::DisableGUIElements(nullptr);
    EXPECT_EQ(Dimmed().size(), static_cast<size_t>(kElements)) << "no list dims all";
}

TEST_F(GameGUITest, ARestoreRefusedInTheWeaponsStateWaitsForTheNextOne) {
    // Dims 3, 4, 6, 7, 8 and 10. The restore under Reload brings back all of them but 6, which
    // stays dimmed until a restore made in the Idle state.
    GameGUI::DisableGUIElements({0, 1, 2, 5, 9});
    weapon->state = State::Reload;
    GameGUI::EnableGUIElements();
    EXPECT_EQ(Dimmed(), (std::vector<int>{6})) << "the shoot button refuses during a reload";
    weapon->state = State::Idle;
    GameGUI::EnableAllGUIElements();
    EXPECT_TRUE(Dimmed().empty());
    GameGUI::DisableGUIElements({});
    GameGUI::EnableGUIElements({6, 8});
    EXPECT_EQ(Dimmed(), (std::vector<int>{6, 8})) << "the exceptions stay dimmed";
    GameGUI::EnableGUIElement(6);
    EXPECT_TRUE(GameGUI::GetElementState(6));
}

TEST_F(GameGUITest, HiddenButtonsComeBackOnlyThroughTheShowingOperations) {
    GameGUI::SetAllButtonsHidden();
    EXPECT_FLOAT_EQ(Alpha(0), 0);
    GameGUI::SetButtonsVisible(true, 1, {9});
    EXPECT_FLOAT_EQ(Alpha(9), 1) << "the tutorial mission starts with only 9 shown";
    // Both general restores are tried, since hiding has to outlast either of them; gameplay calls
    // that undo dimming must not reveal buttons the tutorial has not introduced yet.
    GameGUI::EnableAllGUIElements();
    GameGUI::EnableGUIElements();
    EXPECT_FLOAT_EQ(Alpha(0), 0) << "hidden and held: no restore";
    GameGUI::TutorialEnableButton(0, 1);
    EXPECT_FLOAT_EQ(Alpha(0), 0) << "the two-argument form does nothing";
    GameGUI::TutorialEnableButton(0);
    EXPECT_FLOAT_EQ(Alpha(0), 1);
    GameGUI::EnableGameGUIButtons();
    EXPECT_TRUE(Dimmed().empty());
}

TEST_F(GameGUITest, TutorialHoldsIgnoreTheDimmingSets) {
    // Holds every element except 9. The later dimming and restore therefore act visibly on 9
    // alone, which goes to 0.5 and back to 1.
    GameGUI::TutorialDisableButtons({9});
    EXPECT_EQ(Dimmed(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10}));
    GameGUI::EnableGUIElements();
    EXPECT_EQ(Dimmed().size(), 10u) << "held elements are not restored";
    GameGUI::DisableGUIElements({});
    EXPECT_FLOAT_EQ(Alpha(9), 0.5f);
    GameGUI::EnableGUIElements();
    EXPECT_FLOAT_EQ(Alpha(9), 1);
}

TEST_F(GameGUITest, TheTutorialUnlockIsSetAndClearedAgain) {
    // The unchecked cast relies on the fixture building number 8 as a plain GUIElementBtn; giving
    // that slot an unrelated type would make it invalid.
    auto& infravision = static_cast<GUIElementBtn&>(At(8));
    GameGUI::SetEnableForTutorial(8);
    EXPECT_TRUE(infravision.button->unlockForTutorial);
    GameGUI::SetDisableForTutorial(8);
    EXPECT_FALSE(infravision.button->unlockForTutorial) << "locked again while control is off";
}

TEST_F(GameGUITest, ScopeShowHideMovesTheOverlayAndTheMoveButtons) {
    hud->scope = engine::Ref<engine::GameObject>(engine::GameObject::Create("Scope"));
    hud->moveButtons = engine::Ref<engine::GameObject>(engine::GameObject::Create("MoveButtons"));
    GameGUI::ShowScope();
    EXPECT_TRUE(hud->isScopeActive);
    EXPECT_EQ(hud->scope->transform().localPosition(), (engine::Vector3{0, 0, 0.5f}));
    EXPECT_FALSE(hud->moveButtons->activeSelf());
    GameGUI::HideScope();
    EXPECT_FALSE(hud->isScopeActive);
    // The overlay is put away by moving it far off, not by deactivating it, whereas the move
    // buttons are switched by their active flag.
    EXPECT_EQ(hud->scope->transform().localPosition(), (engine::Vector3{1000, 1000, 1000}));
    EXPECT_TRUE(hud->moveButtons->activeSelf());
    GameGUI::DisableGUIElements({});
    hud->ResetToDefault();
    EXPECT_TRUE(Dimmed().empty());
}

class ScopeAnimationTest : public GameGUITest {
protected:
    ScopeAnimationTest() {
        overlay = &engine::GameObject::Create("ScopeGUI").transform();
        hud->scopeGUI = engine::Ref<engine::Transform>(*overlay);
        // Both scale curves 1 at the start and 0 at the end, the blend 0..1.
        hud->scopeScaleInCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
        // The scale curves fall to 0 in both directions, so that end of the curve stands for the
        // target: scale 1 when zooming in, the weapon's minimal scale of 0.6 when zooming out.
        hud->scopeScaleOutCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
        hud->scopeBlendCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        weapon->minimalScale = 0.6f;
    }
    [[nodiscard]] float Scale() const { return overlay->localScale().x; }
    engine::Transform* overlay = nullptr;
    int completed = 0;
};

TEST_F(ScopeAnimationTest, AZoomOutAtTheMinimalScaleEndsInItsFirstStep) {
    overlay->SetLocalScale(engine::Vector3::one() * 0.6f);
    hud->GUIScopeZoomOut([this] { ++completed; });
    // No frame has run yet, so the first step is taken inside the call and the completion fires
    // before it returns.
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(Scale(), 0.6f);
    EXPECT_FLOAT_EQ(hud->guiAnimBlend, 0);
    hud->GUIScopeZoomIn();
    // Six frames are 0.3 s, which leaves a margin over the 0.2 s of the zoom.
    engine.RunFrames(6, kGameGuiFrame);
    EXPECT_FLOAT_EQ(Scale(), 1) << "0.2 s of frames zoom in fully";
    EXPECT_FLOAT_EQ(hud->guiAnimBlend, 1);
}

TEST_F(ScopeAnimationTest, AnInterruptingAnimationGoesOnFromWhereTheOverlayStands) {
    overlay->SetLocalScale(engine::Vector3::one() * 0.6f);
    hud->GUIScopeZoomIn();
    engine.RunFrames(2, kGameGuiFrame);  // t = 0.5 reached
    const float halfWay = Scale();
    EXPECT_GT(halfWay, 0.6f);
    EXPECT_LT(halfWay, 1);
    hud->GUIScopeZoomOut([this] { ++completed; });
    EXPECT_LE(Scale(), halfWay) << "the zoom-out starts from the zoom-in's scale, not from 1";
    engine.RunFrames(4, kGameGuiFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(Scale(), 0.6f);
    // Runs long enough for a leftover zoom-in to carry the overlay back to 1, had the zoom-out not
    // replaced it.
    engine.RunFrames(4, kGameGuiFrame);
    EXPECT_FLOAT_EQ(Scale(), 0.6f) << "the stopped zoom-in never runs again";
}

TEST_F(ScopeAnimationTest, NothingStartsOnAnInactiveHudAndNothingOutlivesIt) {
    hud->gameObject().SetActive(false);
    hud->GUIScopeZoomOut([this] { ++completed; });
    engine.RunFrames(6, kGameGuiFrame);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(Scale(), 1);

    hud->gameObject().SetActive(true);
    // The overlay is still at scale 1 here, so the zoom-out needs several frames and is under way
    // when the HUD is destroyed. From 0.6 it would complete at once and prove nothing.
    hud->GUIScopeZoomOut([this] { ++completed; });
    engine::Destroy(hud->gameObject());
    engine.RunFrames(6, kGameGuiFrame);
    EXPECT_EQ(completed, 0) << "the animation ends with its HUD";
    EXPECT_FALSE(GameGUI::instance);
}

TEST_F(GameGUITest, TheTopBarShowsAtTwoPlacesAndHides) {
    auto& bar = engine::GameObject::Create("TopBar").AddComponent<TopBarController>();
    hud->topBarController = engine::Ref<TopBarController>(bar);
    hud->ShowTopBarLoader();
    EXPECT_EQ(bar.transform().localPosition(), (engine::Vector3{0, 1, -7}));
    hud->ShowTopBar();
    EXPECT_EQ(bar.transform().localPosition(), (engine::Vector3{0, 1, 10}));
    EXPECT_TRUE(bar.gameObject().activeSelf());
    hud->HideTopBar();
    EXPECT_FALSE(bar.gameObject().activeSelf());
}

TEST_F(GameGUITest, TheScopeHidesTheCrosshairAndADisabledOneStaysHidden) {
    auto& crosshair = engine::GameObject::Create("Crosshair").AddComponent<Crosshair>();
    hud->crossHair = engine::Ref<Crosshair>(crosshair);
    Weapon::onScopeEnabledStart.Fire();
    EXPECT_FALSE(crosshair.gameObject().activeSelf());
    Weapon::onScopeDisabledStart.Fire();
    EXPECT_TRUE(crosshair.gameObject().activeSelf());
    GameGUI::ShowScope();
    // Disabling is lasting: HideScope does not bring the crosshair back until EnableCrosshair has
    // been called. HideCrosshair, used further down, only hides it until the scope next goes away.
    GameGUI::DisableCrosshair();
    GameGUI::HideScope();
    EXPECT_FALSE(crosshair.gameObject().activeSelf()) << "the mission took it away";
    GameGUI::EnableCrosshair();
    GameGUI::ShowScope();
    GameGUI::HideCrosshair();
    GameGUI::HideScope();
    EXPECT_TRUE(crosshair.gameObject().activeSelf()) << "hiding the scope always shows it again";
    hud->gameObject().SetActive(false);
    // The events are static and outlive the HUD, so a handler left behind could be called for an
    // object that is inactive or gone.
    EXPECT_FALSE(Weapon::onScopeEnabledStart) << "an inactive HUD leaves the scope events";
}

TEST_F(ScopeAnimationTest, TheFollowerComesBackAfterAZoomOutUnlessTheGameEnded) {
    auto& follower = engine::GameObject::Create("Follow").AddComponent<GUIFollow>();
    hud->scopeBlendFollow = engine::Ref<GUIFollow>(follower);
    for (bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "ended" : "running");
        GameController::gameEnded = ended;
        follower.DisableFollow();
        // Starting at the minimal scale finishes the zoom-out inside the call, so the follower can
        // be checked without running frames.
        overlay->SetLocalScale(engine::Vector3::one() * 0.6f);
        hud->GUIScopeZoomOut([this] { ++completed; });
        EXPECT_EQ(follower.follow, !ended);
    }
    EXPECT_EQ(completed, 2) << "the weapon's completion runs either way";
}

TEST_F(GameGUITest, TheWarmUpDrawsWithTheScopeUpAndPutsItAwayAfterTwoFrames) {
    hud->scope = engine::Ref<engine::GameObject>(engine::GameObject::Create("Scope"));
    hud->PreRender();
    EXPECT_TRUE(hud->isScopeActive);
    engine.RunFrame(kGameGuiFrame);
    EXPECT_TRUE(hud->isScopeActive);
    // Three frames in all since PreRender: the scope must still be up after the first and away by
    // the third.
    engine.RunFrames(2, kGameGuiFrame);
    EXPECT_FALSE(hud->isScopeActive);
    EXPECT_EQ(hud->scope->transform().localPosition(), (engine::Vector3{1000, 1000, 1000}));
}

// The mission's hero and the bokeh are on for both poses of the warm-up and
// off once it ends; without a mission controller the warm-up still runs.
TEST_F(GameGUITest, TheWarmUpShowsTheHeroAndTheBokehOnlyWhileItDraws) {
    hud->scope = engine::Ref<engine::GameObject>(engine::GameObject::Create("Scope"));
    engine::GameObject& heroObject = engine::GameObject::Create("Hero");
    auto& body = heroObject.AddComponent<engine::MeshRenderer>();
    // Starts switched off, so finding it enabled later can only come from the warm-up.
    body.SetEnabled(false);
    auto& hero = heroObject.AddComponent<HeroAim>();
    hero.renderers.emplace_back(body);
    auto& controller = engine::GameObject::Create("GameController").AddComponent<GameController>();
    controller.inGameHeroModel = &hero;
    controller.Init();
    hud->PreRender();
    EXPECT_TRUE(body.enabled());
    EXPECT_TRUE(GameController::bokehOn);
    engine.RunFrame(kGameGuiFrame);
    EXPECT_TRUE(body.enabled()) << "the second pose";
    EXPECT_TRUE(GameController::bokehOn);
    engine.RunFrames(2, kGameGuiFrame);
    EXPECT_FALSE(body.enabled());
    EXPECT_FALSE(GameController::bokehOn);

    engine::Destroy(controller.gameObject());
    // Lets the destruction take effect before the next warm-up looks for a controller.
    engine.RunFrame(kGameGuiFrame);
    hud->PreRender();
    engine.RunFrames(3, kGameGuiFrame);
    EXPECT_FALSE(hud->isScopeActive);
    EXPECT_FALSE(body.enabled()) << "no controller, no hero shown";
}

}  // namespace
