// The QTE overlay on the shipped rig: the ring's radial material values and
// scale, the rim colour and the tutorial's tap-phase switching with its hold,
// the show and hide routines, and the buttons of a QTE that cannot be won.

#include "game/sequences/qte_gui.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/ui/widgets/alpha_pulse_multiple.h"
#include "tests/sequences/qte_test_support.h"

namespace qtetest {
namespace {

class QTEGuiTest : public QTETest {
protected:
    // Builds the rig before each test. The pointer is only borrowed: the overlay belongs to the
    // rig and is valid as long as the rig is.
    QTEGuiTest() { gui = Rig().qteGUI.Get(); }

    // Reads the shared material, which is where these tests expect the overlay to write its
    // values.
    static float Float(const engine::Ref<engine::Renderer>& renderer, const char* name) {
        return renderer->sharedMaterial()->GetFloat(name);
    }
    [[nodiscard]] float HolderScale() const { return gui->aimHolder->transform().localScale().x; }

    QTEGui* gui = nullptr;
};

TEST_F(QTEGuiTest, ProgressFillsTheRimAndScalesTheRing) {
    struct Case {
        const char* name;
        float progress;
        float scale;
    };
    const float lo = gui->config.minSize;
    const float hi = gui->config.maxSize;
    // The two outputs treat values out of range differently. A progress of 1.5 reaches _Angle as
    // 1.5 while the scale stops at maxSize, and -0.5 reaches it as -0.5 while the scale stops at
    // minSize.
    const Case cases[] = {{"empty", 0, lo},
                          {"full", 1, hi},
                          {"half", 0.5f, (lo + hi) / 2},
                          {"above 1 clamps the scale only", 1.5f, hi},
                          {"below 0", -0.5f, lo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gui->SetProgress(c.progress);
        EXPECT_FLOAT_EQ(Float(gui->rimProgressRenderer, "_Angle"), c.progress);
        EXPECT_FLOAT_EQ(HolderScale(), c.scale);
    }
    gui->SetTimeLeft(0.25f);
    EXPECT_FLOAT_EQ(Float(gui->timeLeftRenderer, "_Angle"), 0.25f);
}

TEST_F(QTEGuiTest, TheRimColourKeepsItsAlpha) {
    auto material = gui->rimProgressRenderer->sharedMaterial();
    // The alpha of 0.4 is chosen by the test, so finding it again after the colour change shows
    // that only the colour channels were replaced.
    material->SetColor("_Color", {0.1f, 0.1f, 0.1f, 0.4f});
    gui->SetProgressColor(true);
    const engine::Color pass = gui->config.progressBarSuccessColor;
    const engine::Color c = material->GetColor("_Color");
    EXPECT_FLOAT_EQ(c.g, pass.g);
    EXPECT_FLOAT_EQ(c.a, 0.4f);
}

TEST_F(QTEGuiTest, TheTapPhaseHintSwitchesOnlyAfterItsHold) {
    TutorialManager::qteStep = QTETutStep::TapPhase;
    gui->ResetGUI();
    gui->SetProgressColor(true);
    EXPECT_EQ(TutorialManager::qteStep, QTETutStep::TapPhase) << "within 0.5 s of the last switch";
    // Each wait of 0.6 s outlasts the 0.5 s hold, and the colour is set again after it, since the
    // step is expected to change as the result of a SetProgressColor call. The hold keeps the hint
    // from flickering when the fill hovers around the pass mark.
    RunUntil([] { return false; }, 0.6f);
    gui->SetProgressColor(true);
    EXPECT_EQ(TutorialManager::qteStep, QTETutStep::TapPhaseDontStop);
    gui->SetProgressColor(false);
    EXPECT_EQ(TutorialManager::qteStep, QTETutStep::TapPhaseDontStop) << "the hold applies both ways";
    RunUntil([] { return false; }, 0.6f);
    gui->SetProgressColor(false);
    EXPECT_EQ(TutorialManager::qteStep, QTETutStep::TapPhase);
}

TEST_F(QTEGuiTest, TheShowStandsAtItsEndOnTheFirstFrameAndAResetStopsIt) {
    gui->successZoneStartSize = 0.6f;
    gui->StartRoutine(gui->ShowAimGUI());
    // One frame is enough: the ring is expected at its final size at once, not growing towards it.
    engine.RunFrame();
    EXPECT_TRUE(gui->aimHolder->activeSelf());
    EXPECT_FLOAT_EQ(HolderScale(), gui->config.minSize);
    EXPECT_FLOAT_EQ(Float(gui->successZoneRenderer, "_Angle"), 0.6f);
    // Moves the aim size away from 1 so that the reset has something to restore.
    gui->SetAimSize(0.3f);
    gui->ResetGUI();
    // Thirty more frames give a routine that survived the reset time to switch the holder back on.
    engine.RunFrames(30);
    EXPECT_FALSE(gui->aimHolder->activeSelf()) << "the show was stopped";
    EXPECT_FLOAT_EQ(gui->GetAimSize(), 1);
    EXPECT_FLOAT_EQ(Float(gui->rimProgressRenderer, "_Radius"), QTEGui::kBaseProgressBarRadius);
}

TEST_F(QTEGuiTest, TheHideShrinksTheRingAway) {
    gui->StartRoutine(gui->ShowAimGUI());
    RunUntil([] { return false; }, 0.5f);
    gui->StartRoutine(gui->HideGUIC());
    ASSERT_TRUE(RunUntil([&] { return !gui->aimHolder->activeSelf(); }, 1));
    EXPECT_NEAR(HolderScale(), 0, 1e-4f);
}

TEST_F(QTEGuiTest, TheTapButtonShowsAndHidesOnlyWhenTheQTECanBeWon) {
    // No QTE is started here, so the hit box and the enemy that decide whether it can be won are
    // set directly. The same calls then do nothing for a million hit points and show the button
    // for 1.
    manager->selectedTargetHitBox = HitBoxType::BodyShot;
    manager->currentQTEEnemy = &Attacker(1e6f);
    gui->ShowTapButtonGUI();
    gui->ShowShootButtonGUI();
    engine.RunFrame();
    EXPECT_FALSE(gui->tapButton->gameObject().activeSelf());
    EXPECT_FALSE(gui->shootButton->gameObject().activeSelf());

    manager->currentQTEEnemy = &Attacker(1);
    gui->ShowTapButtonGUI();
    engine.RunFrame();
    EXPECT_TRUE(gui->tapButton->gameObject().activeSelf());
    // Lets the show finish first, so that the final size checked below comes from the hide alone.
    RunUntil([] { return false; }, 0.5f);
    gui->HideTapButtonGUI();
    RunUntil([] { return false; }, 1);
    EXPECT_TRUE(gui->tapButton->gameObject().activeSelf()) << "the hide fades out and leaves the object on";
    EXPECT_FLOAT_EQ(gui->tapButton->transform().localScale().x, gui->tapButtonFadeConfig.minSize);
}

TEST_F(QTEGuiTest, TheSecondPartCircleWithADoubleSizeIsANoOp) {
    // The two calls differ only in the argument's type. The double 0.5 leaves the circle off
    // without an error, while 0.5f shows it with a radius of 0.5, so callers have to pass a float.
    EXPECT_NO_THROW(gui->ShowPart2Circle(0.5));
    engine.RunFrame();
    EXPECT_FALSE(gui->part2CircleRenderer->gameObject().activeSelf());
    gui->ShowPart2Circle(0.5f);
    RunUntil([] { return false; }, 0.5f);
    EXPECT_FLOAT_EQ(Float(gui->part2CircleRenderer, "_Radius"), 0.5f);
    EXPECT_FLOAT_EQ(gui->part2CircleRenderer->sharedMaterial()->GetColor("_Color").a,
                    gui->part2CircleConfig.baseColor.a);
}

}  // namespace
}  // namespace qtetest
