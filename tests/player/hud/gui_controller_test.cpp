// The in-game interface root: the switch between the HUD and the post-game
// page, the HUD hidden during a QTE, the stun flash on the GUI's own clock
// and the boss blend's single hand-over.

#include "game/player/gui_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/text_mesh.h"
#include "game/data/lang_change_handler.h"
#include "game/mission/mission_initializer.h"
#include "game/player/hud/game_gui_button.h"
#include "game/sequences/qte_manager.h"
#include "tests/player/hud/hud_test_support.h"

namespace {

using hud_testing::HudTest;

// Every wait in these tests is counted in frames of this length, so 20 frames make one second of
// real time.
constexpr float kGuiControllerFrame = 0.05f;

// Wires a GUI root by hand with just the panels, blend and flash that the tests read, so a test
// that needs a weapon, a button or an objective line has to add it itself.
class GUIControllerTest : public HudTest {
protected:
    GUIControllerTest() {
        // Registered before the controller is created and initialised, so that a TimeManager can
        // be built from the template as soon as one is asked for.
        engine::Resources::RegisterTemplate(
            "TimeManager", [](engine::GameObject& root) { root.AddComponent<TimeManager>(); });
        engine::GameObject& root = engine::GameObject::Create("GUI");
        gui = &root.AddComponent<GUIController>();
        // Init runs while the panels, the blend and the flash are still unassigned; they are
        // filled in below and must be in place before a test fires an event or starts an
        // animation.
        gui->Init();
        gui->gameGUI = engine::GameObject::Create("GameGUI");
        gui->postGameGUI = engine::GameObject::Create("PostGame");
        // The post-game page starts inactive, so finding it active later proves that the switch
        // turned it on.
        gui->postGameGUI->SetActive(false);
        engine::GameObject& blend = engine::GameObject::Create("Blend");
        auto& blendRenderer = blend.AddComponent<engine::MeshRenderer>();
        blendRenderer.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
        gui->guiBlend = engine::Ref<engine::Renderer>(blendRenderer);
        blend.SetActive(false);
        flash = &engine::GameObject::Create("Flash").AddComponent<engine::MeshRenderer>();
        flash->SetEnabled(false);
        flash->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
        gui->flashBG = engine::Ref<engine::MeshRenderer>(*flash);
        // The curve falls from 1 at time 0 to 0 at time 1, so the flash lasts one second on the
        // GUI's own clock, however long that takes in real time.
        gui->stunFlashCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
    }
    // The registrations are held statically and would outlive the fixture, so they are dropped
    // here before the next test registers its own.
    ~GUIControllerTest() override { engine::Resources::ClearRegistrations(); }
    // Reads the alpha through the renderer instead of the material built in the constructor, so
    // the check holds even if the renderer ends up drawing with another one.
    [[nodiscard]] float BlendAlpha() const { return gui->guiBlend->material()->color().a; }

    // Borrowed from the scene object that carries it; the fixture never deletes it.
    GUIController* gui = nullptr;
    engine::MeshRenderer* flash = nullptr;
};

// Fires the static QTE events instead of calling the handlers, so the test covers the controller's
// subscription as well as what it does with the panels.
TEST_F(GUIControllerTest, TheHudGivesWayToAQTEAndToThePostGamePage) {
    QTEManager::onQTEStarted.Fire();
    EXPECT_FALSE(gui->gameGUI->activeSelf());
    QTEManager::onQTEEnded.Fire();
    EXPECT_TRUE(gui->gameGUI->activeSelf());
    // The root is switched off for two reasons: to see it leave the events, and to give
    // EnablePostGame an inactive root that it has to wake.
    gui->gameObject().SetActive(false);
    // The event tests as false when it has no listener left, so this fails if the controller stays
    // subscribed after it is deactivated.
    EXPECT_FALSE(QTEManager::onQTEStarted) << "an inactive root leaves the QTE events";
    gui->EnablePostGame();
    EXPECT_TRUE(gui->gameObject().activeSelf()) << "the post-game switch activates the root";
    EXPECT_FALSE(gui->gameGUI->activeSelf());
    EXPECT_TRUE(gui->postGameGUI->activeSelf());
}

TEST_F(GUIControllerTest, TheStunFlashWaitsForAStoppedClockAndFollowsItsScale) {
    // The clock is stopped before the flash is asked for, so the request itself arrives while GUI
    // time stands still.
    TimeManager::Instance()->StopTime(TimeManager::Timelines::Global);
    EXPECT_FLOAT_EQ(gui->timeScale, 0) << "the root follows the Global timeline";
    gui->StartStunGrenadeAnim();
    // These frames pass 0.25 s of real time but no GUI time, so a flash that ran on real time
    // would already show.
    engine.RunFrames(5, kGuiControllerFrame);
    EXPECT_FALSE(flash->enabled()) << "a paused GUI clock delays the flash";
    TimeManager::Instance()->SetTimeScale(TimeManager::Timelines::Global, 0.5f);
    engine.RunFrames(20, kGuiControllerFrame);  // 0.5 s of half-speed frames: half way
    EXPECT_TRUE(flash->enabled());
    // That makes 45 frames since the clock restarted: 2.25 s of real time at half speed is 1.125 s
    // of GUI time, past the curve's end at 1.
    engine.RunFrames(25, kGuiControllerFrame);
    EXPECT_FALSE(flash->enabled()) << "2 s of half-speed frames end it";
}

// The alpha drops by 2 per second from 1, and the hand-over comes on the first frame that finds it
// below 0.6. A fade of 0.5 s therefore calls back about half way, while the blend still covers
// part of the screen.
TEST_F(GUIControllerTest, TheBossBlendHandsOverOnceAndClears) {
    int handovers = 0;
    GUIController::BossFadeIn([&] { ++handovers; });
    EXPECT_TRUE(gui->guiBlend->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(BlendAlpha(), 1);
    engine.RunFrames(4, kGuiControllerFrame);  // alpha 0.6 at 0.2 s: not yet below
    EXPECT_EQ(handovers, 0);
    // The fifth frame brings the fade to 0.25 s and the alpha to 0.5, the first value below the
    // limit.
    engine.RunFrame(kGuiControllerFrame);
    EXPECT_EQ(handovers, 1);
    // Ten more frames take the fade to 0.75 s, past its end. The alpha stays below the limit all
    // that time, so a count still at 1 shows that the callback is not repeated on each frame.
    engine.RunFrames(10, kGuiControllerFrame);
    EXPECT_EQ(handovers, 1);
    EXPECT_FALSE(gui->guiBlend->gameObject().activeSelf());
    GUIController::BossInstantBlendOn();
    EXPECT_FLOAT_EQ(BlendAlpha(), 1);
    GUIController::QuickFadeOut();
    EXPECT_FLOAT_EQ(BlendAlpha(), 0);
    EXPECT_FALSE(gui->guiBlend->gameObject().activeSelf());
}

TEST_F(GUIControllerTest, AQTELocksTheBoostButtonsAgainAndTakesTheScopeDown) {
    GameGUIButton* buttons[3];
    // The loop variable is a reference to the pointer, so each new button is stored in the array
    // itself.
    for (GameGUIButton*& button : buttons) {
        button = &engine::GameObject::Create("Boost").AddComponent<GameGUIButton>();
        // Unlocked beforehand, so that the locked state after the event is a real change.
        button->unlockForTutorial = true;
    }
    gui->powerRechargerButton = engine::Ref<GameGUIButton>(*buttons[0]);
    gui->crystalBulletButton = engine::Ref<GameGUIButton>(*buttons[1]);
    gui->stunGrenadeButton = engine::Ref<GameGUIButton>(*buttons[2]);
    Weapon& weapon = engine::GameObject::Create("Weapon").AddComponent<Weapon>();
    // The controller is never handed the weapon, so the static instance must point to this one
    // before the event fires.
    Weapon::instance = engine::Ref<Weapon>(weapon);
    weapon.isZooming = true;
    QTEManager::onQTEStarted.Fire();
    for (const GameGUIButton* button : buttons) EXPECT_FALSE(button->unlockForTutorial);
    EXPECT_FALSE(weapon.isZooming) << "the zoom blur ends";
    EXPECT_FALSE(gui->gameGUI->activeSelf());
}

TEST_F(GUIControllerTest, TheObjectiveLineFollowsTheMissionAndTheLanguage) {
    engine::GameObject& line = engine::GameObject::Create("Objective");
    auto& mesh = line.AddComponent<engine::TextMesh>();
    auto& label = line.AddComponent<StringLabel>();
    label.display = engine::Ref<engine::TextMesh>(mesh);
    gui->objectiveText = engine::Ref<StringLabel>(label);
    auto& mission = engine::GameObject::Create("Mission").AddComponent<MissionInitializer>();
    mission.thisMission.descriptionNo = "1";
    // Kept as a copy, because the mission's description number changes further down and the old
    // text is still needed for the comparison.
    const std::string first = MissionInitializer::GetMissionObjectiveData()->text;
    gui->DisableGameGUI();
    EXPECT_FALSE(line.activeSelf());
    gui->EnableGameGUI();
    EXPECT_TRUE(line.activeSelf());
    EXPECT_EQ(mesh.text, first);
    // Nothing shows the line again after this change, so the new text can only reach the mesh
    // through the language refresh.
    mission.thisMission.descriptionNo = "2";
    const std::string second = MissionInitializer::GetMissionObjectiveData()->text;
    // Stops the test if both missions have the same text, since the last check would then pass
    // without any rewrite.
    ASSERT_NE(first, second);
    LangChangeHandler::RefreshUI();
    EXPECT_EQ(mesh.text, second) << "a language change writes the line again";
}

}  // namespace
