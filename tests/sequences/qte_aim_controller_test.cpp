// The tap bar of part 1: taps only count while tapping is on, the bar drains
// from its rest, the pass test reads the smoothed value, and a QTE that
// cannot be won fills the bar and hides the ring.

#include "game/sequences/qte_aim_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/sequences/qte_gui.h"
#include "game/sequences/qte_tap_stage_manager.h"
#include "game/ui/widgets/alpha_pulse_multiple.h"
#include "tests/sequences/qte_test_support.h"

namespace qtetest {
namespace {

// The fixture builds the QTE rig and takes the aim controller from its part 1 manager. Each test
// sets the current enemy, then calls Setup and Reset, and only then lets frames drain the bar or
// adds force to it. Two values matter: the raw progress, which force changes directly, and the
// smoothed one from GetProgress, which the pass test reads.
class QTEAimControllerTest : public QTETest {
protected:
    QTEAimControllerTest() {
        Rig();
        aim = manager->part1Manager->aimController.Get();
        manager->selectedTargetHitBox = HitBoxType::BodyShot;
    }
    QTEAimController* aim = nullptr;
};

TEST_F(QTEAimControllerTest, TheBarAtRestDrainsAndIgnoresTaps) {
    manager->currentQTEEnemy = &Attacker(1);
    aim->Setup(0.5f, 1);
    aim->Reset();
    EXPECT_FLOAT_EQ(aim->GetProgress(), QTEAimController::kRestProgress);
    aim->AddProgress();
    EXPECT_FLOAT_EQ(aim->progress, QTEAimController::kRestProgress)
        << "a tap before tapping starts changes nothing";
    engine.RunFrames(30);
    EXPECT_LT(aim->progress, QTEAimController::kRestProgress) << "the bar drains from its rest";
    aim->StopProgressAnim();
    const float stopped = aim->progress;
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(aim->progress, stopped);
}

TEST_F(QTEAimControllerTest, ThePassTestReadsTheSmoothedValue) {
    manager->currentQTEEnemy = &Attacker(1);
    aim->Setup(0.5f, 1);
    aim->Reset();
    // With the drain stopped, only the force added below changes the raw progress.
    aim->StopProgressAnim();
    aim->barMashEnabled = true;
    engine.RunFrame();
    aim->AddForce(0.6f);  // raw 0.9, far past the threshold
    EXPECT_GE(aim->progress, 0.5f);
    EXPECT_FALSE(aim->GetResult()) << "the smoothing has not carried the shown value there yet";
    EXPECT_FALSE(manager->part1Manager->IsCompleted());
    for (int i = 0; i < 240; ++i) {
        engine.RunFrame();
        // A force of 0 leaves the raw value alone while the smoothed one catches up over the
        // frames.
        aim->AddForce(0);
    }
    EXPECT_TRUE(aim->GetResult());
    // Far more than the bar can hold, to show that the raw value is cut at maxProgress instead of
    // growing past it.
    aim->AddForce(50);
    EXPECT_FLOAT_EQ(aim->progress, aim->maxProgress) << "the raw progress stops at its maximum";
    EXPECT_LE(aim->GetProgress(), 1);
}

TEST_F(QTEAimControllerTest, AQTEThatCannotBeWonFillsTheBarAndHidesTheRing) {
    // The other tests pass 1 here; a million makes this a QTE that cannot be won.
    manager->currentQTEEnemy = &Attacker(1e6f);
    aim->Setup(0.5f, 1);
    aim->Reset();
    aim->StartProgressAnimation();
    EXPECT_FLOAT_EQ(aim->GetProgress(), 1);
    EXPECT_TRUE(aim->GetResult());
    EXPECT_FALSE(manager->qteGUI->aimRenderers->gameObject().activeSelf());
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(aim->GetProgress(), 1) << "a bar that cannot be won does not drain";
}

}  // namespace
}  // namespace qtetest
