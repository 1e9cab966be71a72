// The QTE sequence end to end on the shipped rig: the start with its slow
// motion and queue, a won QTE that kills and hands back, a lost one that ends
// the mission, one that cannot be won, a chained attacker and the tutorial's
// retry.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "game/core/global.h"
#include "game/fx/sound/sound_events.h"
#include "game/mission/game_controller.h"
#include "game/player/look/touch_screen_val.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/qte_camera.h"
#include "game/sequences/qte_death_part.h"
#include "game/sequences/qte_gui.h"
#include "game/sequences/qte_pre_part_manager.h"
#include "game/sequences/qte_success_part.h"
#include "game/sequences/qte_tap_stage_manager.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/alpha_pulse_multiple.h"
#include "tests/sequences/qte_test_support.h"

namespace qtetest {
namespace {

using State = QTEManager::QTEState;
using EnemyState = NavPointEnemyController::EnemyState;

// Counts the raises of one event while alive.
struct Counter {
    // The handler captures this object's address, and the object is also the key it is registered
    // under. A Counter therefore has to stay where it was built, and the destructor takes the
    // handler off before the count it writes to is gone.
    explicit Counter(EventExtensions::EventDelegate<>& e) : event(e) {
        event.Add(*this, [this] { ++count; });
    }
    ~Counter() { event.Remove(*this); }
    EventExtensions::EventDelegate<>& event;
    int count = 0;
};

class QTEFlowTest : public QTETest {};

TEST_F(QTEFlowTest, TheStartSlowsTheEnemiesAndQueuesALaterAttackerFrozen) {
    QTEManager& qte = Rig();
    Counter started(QTEManager::onQTEStarted);
    auto& first = Attacker(1);
    auto& second = Attacker(1, 9);
    // Set by hand so that the check further down, that PreStart clears it, starts from a raised
    // flag.
    first.isNextQteDino = true;
    qte.PreStart(first);
    EXPECT_TRUE(QTEManager::IsActive());
    EXPECT_EQ(started.count, 1);
    EXPECT_EQ(qte.GetState(), State::PrePart);
    EXPECT_FLOAT_EQ(Scale(Timelines::Enemy), 0.02f);
    EXPECT_FLOAT_EQ(Scale(Timelines::QTEPart1), 0);
    EXPECT_EQ(first.enemyState, EnemyState::QTEPart1);
    EXPECT_FALSE(first.isNextQteDino) << "the start clears the attacker's waiting flag";

    // A PreStart while a QTE is running goes to the queue instead of starting over: the attacker's
    // own Enemy scale drops to 0, and onQTEStarted is not raised again.
    qte.PreStart(second);
    EXPECT_EQ(second.enemyState, EnemyState::QTEQueued);
    EXPECT_FLOAT_EQ(second.GetTimeScale(Timelines::Enemy), 0) << "a queued attacker waits frozen";
    EXPECT_EQ(started.count, 1);
    qte.PreStart(second);
    // Two is the right count with a single attacker waiting, because the one being played is
    // counted as well. A double entry of the second would make it 3.
    EXPECT_EQ(qte.QueuedCount(), 2u) << "an attacker already queued is not queued twice";
}

TEST_F(QTEFlowTest, ThePrePartSwitchesToTheQTECamerasAtItsTriggerAndEndsAtItsEndFov) {
    QTEManager& qte = Rig();
    QTECamera* rig = qte.prePartManager->qteCams.Get();
    ASSERT_NE(rig, nullptr);
    qte.PreStart(Attacker(1));
    EXPECT_FALSE(rig->IsActiveInScene());
    // The trigger's time is a share of the pre-part, so it is multiplied by the part's length to
    // get seconds. The 0.05 s taken off below leaves room for the frame on which the switch lands.
    const float switchAt = qte.prePartManager->prePartEvents.GetEventTime(0) * qte.qteConfig.prePartTime;
    ASSERT_TRUE(RunUntil([&] { return rig->IsActiveInScene(); }, 2));
    EXPECT_TRUE(qte.prePartManager->usingQTECams);
    EXPECT_GE(engine::Time::time(), switchAt - 0.05);
    ASSERT_TRUE(RunUntil([&] { return qte.GetState() == State::FirstPart; }, 2));
    // The state has already moved on to part 1 when this is read, and part 1 carries on zooming
    // from the pre-part's last value, hence a tolerance and not an exact match.
    EXPECT_NEAR(rig->qteMainCam->fieldOfView, qte.qteConfig.prePartEndCamFov, 0.1f)
        << "part 1 zooms on from there";
    EXPECT_FALSE(qte.prePartManager->gameObject().activeSelf()) << "part 1 turns the pre-part off";
}

TEST_F(QTEFlowTest, ACameraSwitchAtTheStartDoesNotBreakTheFovBlend) {
    QTEManager& qte = Rig();
    auto& gun = engine::GameObject::Create("gunCam").AddComponent<engine::Camera>();
    CameraHolder::gunCamera = &gun;
    AnimTrigger atStart;  // a switch at 0 would divide the blend by zero
    // Both lists are emptied so that the default trigger added next is the only one, with index 0,
    // and nothing from the shipped rig can move the switch to a later time.
    qte.prePartManager->prePartEvents.triggers.clear();
    qte.prePartManager->prePartEvents.triggerEvents.clear();
    qte.prePartManager->prePartEvents.AddTrigger(atStart, {});
    qte.PreStart(Attacker(1));
    // Although the trigger sits at 0, the switch time used as a divisor has to end up above 0. The
    // finite check below would catch the infinity or NaN that a division by zero leaves in the gun
    // camera.
    EXPECT_GT(qte.prePartManager->cameraSwitchTime, 0);
    // A condition that is never true turns RunUntil into a plain wait for the given seconds; its
    // result is ignored on purpose. The other tests wait the same way.
    RunUntil([] { return false; }, 0.5f);
    EXPECT_TRUE(std::isfinite(gun.fieldOfView));
    EXPECT_FLOAT_EQ(gun.fieldOfView, qte.qteConfig.prePartCamSwitchFov)
        << "it reached the switch field of view";
}

TEST_F(QTEFlowTest, AWonQTEKillsTheAttackerAndHandsBackToTheGame) {
    struct Case {
        const char* name;
        // The test makes one kill, so a goal of 3 leaves two targets and play goes on, while a
        // goal of 1 is met by the QTE itself.
        int targetsToKill;
        bool missionEnds;
    };
    const Case cases[] = {{"a kill that leaves targets", 3, false},
                          {"a kill that ends the mission", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mission(HitBoxType::Any, c.targetsToKill);
        QTEManager& qte = Rig();
        // The counters live inside the loop, so each case counts from zero and unsubscribes before
        // the next rig is built.
        Counter ended(QTEManager::onQTEEnded);
        Counter soundEnd(SoundQTEEvents::StartPart2EventEnd);
        auto& attacker = Attacker(1);
        qte.PreStart(attacker);
        ASSERT_TRUE(TapThroughPart1());
        // With nobody else queued, part 1 leads to Success; with a second attacker waiting it
        // leads to SuccessStartNew, as the chain test shows.
        EXPECT_EQ(qte.GetState(), State::Success);
        ASSERT_TRUE(RunUntil([&] { return ended.count > 0; }, 4));
        EXPECT_FALSE(QTEManager::IsActive());
        EXPECT_EQ(soundEnd.count, 1);
        EXPECT_LE(attacker.stats.hp, 0) << "the won QTE's organ hit lands";
        EXPECT_EQ(progress->kills, 1);
        EXPECT_EQ(GameStatusHolder::thisMissionQTEResult, 1);
        EXPECT_EQ(GameStatusHolder::missionQTEOccurence(), 1);
        EXPECT_EQ(qte.QueuedCount(), 0u);
        if (c.missionEnds) {
            // The success part can still be active after onQTEEnded, so the scale is read once
            // that part has switched itself off or the 3 s have run out.
            RunUntil([&] { return !qte.successPartManager->gameObject().activeSelf(); }, 3);
            EXPECT_FLOAT_EQ(Scale(Timelines::Enemy), 0.2f) << "left slowed while the mission ends";
        } else {
            EXPECT_TRUE(GameController::inGameControlActive);
        }
        // Both cases share one fixture, so the first has to be undone by hand. The rig is
        // destroyed and a frame run before the next one is built, and the kills and the QTE
        // occurrence go back to 0 because each case expects exactly 1.
        engine::Destroy(qte.gameObject());
        engine.RunFrame();
        TimeManager::Instance()->ResetTimelines();
        GameStatusHolder::SetMissionQTEOccurence(0);
        progress->kills = 0;
        progress->waitingForLevelEnd = false;
    }
}

// The rig's tap button is the screen's middle for the HUD's touch router:
// a finger tapping there through the HUD camera (orthographic at the world's
// origin, 4 units each side, as the map places it) fills the bar and wins.
TEST_F(QTEFlowTest, AFingerTappingTheTapButtonThroughTheHudCameraWinsTheQTE) {
    QTEManager& qte = Rig();
    auto& hud = engine::GameObject::Create("GUICamera").AddComponent<engine::Camera>();
    hud.orthographic = true;
    hud.orthographicSize = 4;
    auto& attacker = Attacker(1);
    qte.PreStart(attacker);
    const engine::GameObject& button = qte.qteGUI->tapButton->gameObject();
    const engine::Vector2 middle{static_cast<float>(engine::Screen::width()) / 2,
                                 static_cast<float>(engine::Screen::height()) / 2};
    // Looks for a widget under the middle of the screen with the touch router's own length and
    // mask, then sends it a press and a release in the same frame. It returns false without
    // touching anything when no widget is hit, which is what the checks before and after the tap
    // phase rely on.
    const auto tap = [&] {
        const TouchHit hit =
            FindTouchTarget(&hud, middle, TouchScreenVal::kQueryLength, TouchScreenVal::kWidgetMask);
        if (hit.widget == nullptr) return false;
        hit.widget->Clicked(middle, 0);
        hit.widget->Released(middle, 0);
        return true;
    };
    ASSERT_TRUE(RunUntil([&] { return button.activeInHierarchy(); }, 3)) << "the pre-part shows the button";
    // The button may first be seen active when part 1 has already begun. A tap would then rightly
    // find it, so the refusal is checked only while the pre-part still runs.
    if (qte.GetState() == State::PrePart) {
        EXPECT_FALSE(tap()) << "no finger before the tap phase";
    }
    ASSERT_TRUE(RunUntil([&] { return qte.GetState() == State::FirstPart; }, 3));
    ASSERT_TRUE(tap()) << "the finger finds the tap button in the tap phase";
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition does the tapping as a side effect, one tap for each time it is
            // evaluated. The state is checked before the tap and read again after it, so the tap
            // that fills the bar also ends the loop.
            if (qte.GetState() == State::FirstPart) tap();
            return qte.GetState() != State::FirstPart;
        },
        6));
    EXPECT_EQ(qte.GetState(), State::Success) << "the taps filled the bar";
    EXPECT_TRUE(button.activeInHierarchy()) << "the hidden button stays at alpha 0";
    EXPECT_FALSE(tap()) << "but leaves the screen's middle to the popups that follow";
}

TEST_F(QTEFlowTest, ALostQTEPlaysTheDeathPartAndLosesTheMission) {
    QTEManager& qte = Rig();
    Counter deathEnd(SoundQTEEvents::StartDeathQTEEndEvent);
    Counter postGame(GameController::PostGame);
    qte.PreStart(Attacker(1));
    ASSERT_TRUE(RunUntil([&] { return qte.GetState() == State::Ended; }, 6))
        << "no taps: part 1 is not passed";
    // The end type tells this loss, where the player missed part 1, from the NotEnoughDamage end
    // of a QTE that could not be won.
    EXPECT_EQ(qte.deathPart->endType, QTEDeathPart::EndType::Part1Fail);
    ASSERT_TRUE(RunUntil([&] { return deathEnd.count > 0; }, 5));
    EXPECT_TRUE(qte.deathPart->switchedCamera);
    EXPECT_EQ(GameStatusHolder::loseReason, GameStatusHolder::LoseReason::KilledByPredator);
    EXPECT_EQ(GameStatusHolder::thisMissionQTEResult, -1);
    EXPECT_EQ(postGame.count, 1);
    EXPECT_FALSE(QTEManager::IsActive());
}

TEST_F(QTEFlowTest, AQTEThatCannotBeWonFillsTheBarAndEndsAsNotEnoughDamage) {
    QTEManager& qte = Rig();
    // A million hit points put the kill out of reach, so winning is ruled out before any tap is
    // made.
    qte.PreStart(Attacker(1e6f));
    EXPECT_FALSE(qte.QtePossibleToWin());
    ASSERT_TRUE(RunUntil([&] { return qte.GetState() == State::Ended; }, 6));
    // No tap is sent here, yet part 1 counts as completed. Its length is also replaced by
    // notEnoughDmgPartTime, so the loss cannot be told from IsCompleted and has to be read from
    // the end type.
    EXPECT_TRUE(qte.part1Manager->IsCompleted()) << "the bar filled by itself";
    EXPECT_FLOAT_EQ(qte.part1Manager->part1Time, qte.qteConfig.notEnoughDmgPartTime);
    EXPECT_EQ(qte.deathPart->endType, QTEDeathPart::EndType::NotEnoughDamage);
}

TEST_F(QTEFlowTest, AQueuedAttackerIsTheNextQTEOfTheChain) {
    QTEManager& qte = Rig();
    Counter started(QTEManager::onQTEStarted);
    auto& first = Attacker(1);
    auto& second = Attacker(1, 9);
    qte.PreStart(first);
    qte.PreStart(second);
    ASSERT_TRUE(TapThroughPart1());
    EXPECT_EQ(qte.GetState(), State::SuccessStartNew);
    // The state is SuccessStartNew at this point, so the next FirstPart can only be the second
    // attacker's; the first one's part 1 cannot satisfy the wait by mistake.
    ASSERT_TRUE(RunUntil([&] { return qte.GetState() == State::FirstPart; }, 4));
    EXPECT_EQ(qte.GetCurrentQTEEnemy(), &second);
    EXPECT_EQ(second.enemyState, EnemyState::QTEPart1);
    EXPECT_LE(first.stats.hp, 0);
    EXPECT_TRUE(QTEManager::IsActive());
    EXPECT_EQ(started.count, 1) << "a chained attacker raises no second start";
}

TEST_F(QTEFlowTest, TheTutorialRestartsAnUnpassedPart1) {
    // The lesson is begun by PreStart, so the tutorial has to stand at NotStarted before the first
    // QTE.
    TutorialManager::step = TutorialStep::NotStarted;
    QTEManager& qte = Rig();
    Counter deathStart(SoundQTEEvents::StartDeathQTEEvent);
    qte.PreStart(Attacker(1));
    ASSERT_EQ(TutorialManager::qteStep, QTETutStep::TapPhase) << "the first QTE starts the lesson";
    ASSERT_TRUE(RunUntil([&] { return qte.GetState() == State::FirstPart; }, 2));
    const float part1 = qte.qteConfig.part1Time;
    // The wait outlasts one run of part 1 by half a second without a tap. Outside the tutorial
    // that would have led to the death part, so still being in FirstPart means a second run.
    RunUntil([] { return false; }, part1 + 0.5f);
    EXPECT_EQ(qte.GetState(), State::FirstPart) << "part 1 runs again";
    EXPECT_EQ(deathStart.count, 0);
    EXPECT_LT(qte.part1Manager->timer, 0.5f);
}

TEST_F(QTEFlowTest, ASuccessPartWhoseTriggerNeverFiresStillHandsBack) {
    QTEManager& qte = Rig();
    // With its triggers gone the success animation can no longer announce anything, so the
    // hand-back has to come about without them. The QTE cameras must be off by then too, or the
    // game would resume behind the wrong view.
    qte.successPartManager->successAnim.triggers.clear();
    qte.successPartManager->successAnim.triggerEvents.clear();
    Counter ended(QTEManager::onQTEEnded);
    qte.PreStart(Attacker(1));
    ASSERT_TRUE(TapThroughPart1());
    ASSERT_TRUE(RunUntil([&] { return ended.count > 0; }, 5));
    EXPECT_FALSE(qte.successPartManager->qteCams->IsActiveInScene());
}

}  // namespace
}  // namespace qtetest
