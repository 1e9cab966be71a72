// The HUD during the main tutorial: each lesson step's hint, arrow and held
// elements, the zoom knob's handler attached once, the zoom lessons that end
// at their goal or send the player back after 10 s, the aim lesson that
// follows the target under the crosshair, the lesson popups that give time
// back only through their actions, and no reaction once the main tutorial is
// done.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "game/core/constants.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/economy/special_offer_manager.h"
#include "game/enemy/enemy_detect.h"
#include "game/player/weapon.h"
#include "game/player/weapon/zoom_knob.h"
#include "tests/player/hud/hud_tutorial_support.h"

namespace {

using Direction = ArrowAnimator::Direction;
using hud_testing::HudTutorialTest;

// Changes the tutorial's static step and reads back what the HUD did with it: hint text and arrow,
// element flags and alpha, the knob's callback and the step that follows. The first fixture builds
// a HUD and a knob for each test. Steps then move by a direct change, a knob value, a fired
// EnemyDetect event, a popup action or engine frames. Inside a test the step and the HUD carry
// over between table rows, so loops reset the flags a row depends on. The subscription tests use a
// second fixture that builds no HUD, so a test can set the step before the HUD attaches its
// handlers.
constexpr float kHudMainTutorialFrame = 1.0f / 60.0f;

class HudMainTutorialTest : public HudTutorialTest {
protected:
    // MakeHud comes first because the last line here dereferences weapon, which stays null until a
    // weapon has been made.
    HudMainTutorialTest() {
        MakeHud();
        engine::GameObject& knobObject = engine::GameObject::Create("ZoomKnob");
        knobObject.SetActive(false);  // the weapon's knob, not on screen here
        knob = &knobObject.AddComponent<ZoomKnob>();
        weapon->zoomController = engine::Ref<ZoomKnob>(*knob);
    }
    // Plays the part of a knob movement. With no handler attached it does nothing, so a missing
    // handler shows up as an unchanged step and not as a crash. The value is a movement, not a
    // position: two calls of 150 add up to 300.
    void Knob(float val) {
        if (knob->onValueChange) knob->onValueChange(val);
    }
    ZoomKnob* knob = nullptr;
};

TEST_F(HudMainTutorialTest, EachLessonStepShowsItsHintAndArrow) {
    struct Case {
        TutorialStep step;
        int hint;
        const char* text;
        bool arrow;
        Direction direction;
    };
    // The rows run on one HUD without a reset, so each step must also replace what the row before
    // left in the same hint.
    const Case cases[] = {
        {TutorialStep::TouchZoomBtn, 0, "tutorial_2", true, Direction::Right},
        {TutorialStep::TouchZoomKnob, 0, "tutorial_3", true, Direction::Right},
        {TutorialStep::ZoomIn, 0, "tutorial_4", true, Direction::Top},
        {TutorialStep::ZoomOut, 0, "tutorial_35", true, Direction::Bottom},
        {TutorialStep::TouchToAim, 0, "tutorial_5", false, Direction::Bottom},
        {TutorialStep::AimAtTarget, 0, "tutorial_6", false, Direction::Bottom},
        {TutorialStep::ShootAndKill, 0, "tutorial_7", true, Direction::Right},
        {TutorialStep::ShowMissionObjective, 0, "tutorial_11", true, Direction::Bottom},
        {TutorialStep::ShowMissionObjectiveIngame, 4, "tutorial_39", true, Direction::Top},
        {TutorialStep::ShowFreelanceTimer, 4, "tutorial_14", true, Direction::Top},
        {TutorialStep::ReadBossInfo, 4, "tutorial_16", true, Direction::Top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TutorialManager::ChangeStep(c.step);
        EXPECT_EQ(HintText(c.hint), Text(c.text));
        // The equality above would also hold if both sides were the same placeholder. rfind from
        // position 0 can match only at the start and then returns 0, so this fails just for a text
        // that begins with ARGH.
        EXPECT_NE(Text(c.text).rfind("ARGH", 0), 0u) << "the pack has the English text";
        EXPECT_TRUE(Hint(c.hint).gameObject().activeSelf());
        EXPECT_EQ(Hint(c.hint).arrowSetup.valid, c.arrow);
        // Rows without an arrow still carry a direction to fill the field; it is not compared.
        if (c.arrow) {
            EXPECT_EQ(Hint(c.hint).arrowSetup.direction, c.direction);
        }
    }
    // Read after the last row, so the second hint must still hold the text an earlier step gave
    // it.
    EXPECT_NE(HintText(1).find(std::string(Constants::preyColor)), std::string::npos)
        << "the objective's second hint names the prey colour";
}

TEST_F(HudMainTutorialTest, TheLessonsHoldAndFreeTheZoomAndShootButtons) {
    TutorialManager::ChangeStep(TutorialStep::TouchZoomBtn);
    EXPECT_TRUE(Element(5).tutorialEnabled);
    EXPECT_FLOAT_EQ(Alpha(5), 1) << "shown and enabled after the enable, hold, enable";
    TutorialManager::ChangeStep(TutorialStep::TouchToAim);
    EXPECT_FALSE(Element(5).tutorialEnabled);
    TutorialManager::ChangeStep(TutorialStep::AimAtTarget);
    EXPECT_FALSE(Element(6).tutorialEnabled);
    // A held element is drawn at half alpha, while an enabled one is back at 1.
    EXPECT_FLOAT_EQ(Alpha(6), 0.5f);
    TutorialManager::ChangeStep(TutorialStep::ShootAndKill);
    EXPECT_TRUE(Element(6).tutorialEnabled && Element(5).tutorialEnabled);
    EXPECT_TRUE(Dimmed().empty());
}

TEST_F(HudMainTutorialTest, TheKnobHandlerIsAttachedOnceUntilTheAimLesson) {
    // Entering the step three times would stack three handlers if each entry added one. The aim
    // lesson must then leave the callback empty.
    for (int i = 0; i < 3; ++i) TutorialManager::ChangeStep(TutorialStep::TouchZoomKnob);
    ASSERT_TRUE(knob->onValueChange);
    Knob(40);
    EXPECT_FALSE(TutorialManager::CurrentStep(TutorialStep::TouchZoomKnob)) << "the lesson heard the knob";
    TutorialManager::ChangeStep(TutorialStep::TouchToAim);
    EXPECT_FALSE(knob->onValueChange);
}

TEST_F(HudMainTutorialTest, ZoomLessonsEndAtTheirGoalOrStartAgainAfterTenSeconds) {
    struct Case {
        const char* name;
        bool zoomedInBefore;  // the knob lesson then goes on to the zoom-out
        std::vector<float> knob;
        double seconds;
        TutorialStep expected;
    };
    // The goal is a sum of 300 in one direction. 150 + 150 reaches it; 200, -1, 200 would make 399
    // without the restart, but counts only the last 200 and stays in the lesson. Zooming out
    // mirrors this with negative values. 0.1 s gives the lesson about six frames to notice its
    // goal, and 10.1 s is just past the limit.
    const Case cases[] = {
        {"zooming in by 300 of knob", false, {150, 150}, 0.1, TutorialStep::ZoomOut},
        {"a zoom-out movement starts the sum again", false, {200, -1, 200}, 0.1, TutorialStep::ZoomIn},
        {"no zoom in 10 s", false, {}, 10.1, TutorialStep::TouchZoomKnob},
        {"zooming out by 300 of knob", true, {-150, -150}, 0.1, TutorialStep::TouchToAim},
        {"a zoom-in movement starts the sum again", true, {-200, 1, -200}, 0.1, TutorialStep::ZoomOut},
        {"no zoom out in 10 s", true, {}, 10.1, TutorialStep::TouchZoomKnob},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every row, because the first row ends with this static flag true and would
        // otherwise send the next one to the zoom-out lesson.
        TutorialManager::zoomInCompleted = c.zoomedInBefore;
        TutorialManager::ChangeStep(TutorialStep::TouchZoomKnob);
        Knob(1);  // the first touch of the knob starts the lesson
        const TutorialStep lesson = c.zoomedInBefore ? TutorialStep::ZoomOut : TutorialStep::ZoomIn;
        ASSERT_EQ(TutorialManager::step, lesson);
        for (float val : c.knob) Knob(val);
        engine.RunSeconds(c.seconds, kHudMainTutorialFrame);
        EXPECT_EQ(TutorialManager::step, c.expected);
        // In the first row the flag began false, so this proves that the lesson set it. In the
        // fifth it was true from the start and must stay so.
        if (c.expected == TutorialStep::ZoomOut) {
            EXPECT_TRUE(TutorialManager::zoomInCompleted);
        }
    }
}

TEST_F(HudMainTutorialTest, ReachingTheGunsZoomEndsTheZoomInLesson) {
    TutorialManager::ChangeStep(TutorialStep::ZoomIn);
    // One second is far below the 10 s limit, so the step may neither complete nor time out here.
    engine.RunSeconds(1, kHudMainTutorialFrame);
    EXPECT_EQ(TutorialManager::step, TutorialStep::ZoomIn);
    // The knob is never moved in this test: the weapon's own zoom is enough to end the lesson,
    // without any sum.
    weapon->currentZoom = 8;
    engine.RunFrames(2, kHudMainTutorialFrame);
    EXPECT_EQ(TutorialManager::step, TutorialStep::ZoomOut);
}

TEST_F(HudMainTutorialTest, TheAimLessonFollowsTheTargetUnderTheCrosshair) {
    auto& detect = engine::GameObject::Create("Detect").AddComponent<EnemyDetect>();
    // Starts true so that the later check can tell that the lesson cleared the old detection.
    detect.detected = true;
    hud->enemyDetect = engine::Ref<EnemyDetect>(detect);
    TutorialManager::ChangeStep(TutorialStep::TouchToAim);
    GameGUI::TutorialAimAtTarget();
    GameGUI::TutorialAimAtTarget();
    EXPECT_EQ(EnemyDetect::onDetected.Count(), 1u) << "attached once";
    EXPECT_FALSE(detect.detected);
    EXPECT_EQ(TutorialManager::step, TutorialStep::AimAtTarget);
    const TutorialStep expected[] = {TutorialStep::ShootAndKill, TutorialStep::AimAtTarget,
                                     TutorialStep::ShootAndKill};
    // Detection moves the lesson on to shooting and losing focus moves it back, as often as the
    // target is lost and found.
    EnemyDetect::onDetected.Fire();
    EXPECT_EQ(TutorialManager::step, expected[0]);
    EnemyDetect::onFocusLost.Fire();
    EXPECT_EQ(TutorialManager::step, expected[1]);
    EnemyDetect::onDetected.Fire();
    EXPECT_EQ(TutorialManager::step, expected[2]);
    EnemyDetect::onDetected.Fire();
    EXPECT_EQ(TutorialManager::step, TutorialStep::ShootAndKill) << "found again: no change";
}

TEST_F(HudMainTutorialTest, AFreelancePopupGivesTimeBackThroughItsButton) {
    // Time is stopped beforehand, so that the button has something to give back.
    TimeManager::FreezeTime();
    TutorialManager::ChangeStep(TutorialStep::ReadFreelance1Info);
    Settle();
    EXPECT_EQ(PopupText(), Text("tutorial_14"));
    EXPECT_FALSE(CanUnfreeze()) << "closing by itself must not give time back";
    ASSERT_NE(Popup(), nullptr);
    Popup()->DoAction1();
    // The popup and the following hint share the text tutorial_14, so the step is what shows that
    // the lesson moved on.
    EXPECT_EQ(TutorialManager::step, TutorialStep::ShowFreelanceTimer);
    EXPECT_FALSE(TimeFrozen());
    EXPECT_EQ(HintText(4), Text("tutorial_14")) << "the next step's hint";
}

TEST_F(HudMainTutorialTest, StepsWithoutARowChangeNothingAndTheBossWinTriesTheStarterPack) {
    for (TutorialStep step :
         {TutorialStep::TouchMoveButtons, TutorialStep::UseMoveButtons, TutorialStep::GoToMainMenu}) {
        TutorialManager::ChangeStep(step);
        EXPECT_TRUE(Dimmed().empty());
        EXPECT_FALSE(Hint(0).BodyActive());
    }
    // Offers are loaded afresh and the stored offer state is dropped, so nothing left from before
    // can keep the starter pack from starting.
    GameDataHolder::specialOffers.Clear();
    GameDataHolder::LoadSpecialOffers();
    PlayerData::prefs().specialOfferContainer.reset();
    std::vector<SpecialOfferManager::SpecialOfferType> started;
    SpecialOfferManager::onOfferChanged.Add(
        started, [&started](SpecialOfferManager::SpecialOfferType type) { started.push_back(type); });
    TutorialManager::ChangeStep(TutorialStep::CompletedBoss);
    // Comparing the whole list also fails if the offer starts twice or another one starts with it.
    EXPECT_EQ(started, std::vector{SpecialOfferManager::SpecialOfferType::StarterPack});
}

TEST_F(HudMainTutorialTest, TheMoveLessonWantsBothDirectionsWithinTenSeconds) {
    struct Case {
        const char* name;
        std::vector<float> moves;
        TutorialStep expected;
    };
    // Zero is no movement. Left then right completes the lesson; 1, 1 is the same direction twice,
    // so the lesson falls back after 10 s just as it does without movement.
    const Case cases[] = {
        {"left then right", {0, -1, 1}, TutorialStep::TouchZoomBtn},
        {"right only", {1, 1}, TutorialStep::TouchMoveButtons},
        {"no movement", {0}, TutorialStep::TouchMoveButtons},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before leaves its directions recorded; without this, "right only" would inherit
        // the left movement and pass the lesson.
        hud->movedLeft = hud->movedRight = false;
        TutorialManager::ChangeStep(TutorialStep::TouchMoveButtons);
        hud->StartRoutine(hud->WaitForMoveJoystickMove());
        for (float val : c.moves) hud->MoveJoystickValueChanged(val);
        // Skips the row that never moves. Even after left and right the step is still
        // UseMoveButtons here, because the routine moves on only when the engine runs.
        if (c.moves.back() != 0) {
            EXPECT_EQ(TutorialManager::step, TutorialStep::UseMoveButtons) << "the first movement";
        }
        engine.RunSeconds(10.1, kHudMainTutorialFrame);
        EXPECT_EQ(TutorialManager::step, c.expected);
    }
}

// Adds nothing to its base, so that each test decides when the HUD is made.
class HudSubscriptionTest : public HudTutorialTest {};

TEST_F(HudSubscriptionTest, HandlersAreAttachedOnceAndLeaveWithTheHud) {
    GameGUI& gui = MakeHud();
    gui.LateInit();  // a restarted mission sets the HUD up again
    EXPECT_EQ(TutorialManager::StepChangedEvent.Count(), 1u);
    EXPECT_EQ(TutorialManager::BoostStepChangedEvent.Count(), 1u);
    EXPECT_EQ(TutorialManager::QTEStepChangedEvent.Count(), 1u);
    // Destroyed at once and not at the end of a frame, since the counts are read without running
    // the engine.
    engine::DestroyImmediate(gui.gameObject());
    EXPECT_EQ(TutorialManager::StepChangedEvent.Count(), 0u);
    EXPECT_EQ(TutorialManager::RechargerStepChangedEvent.Count(), 0u);
    EXPECT_EQ(TutorialManager::InfravisionStepChangedEvent.Count(), 0u);
}

TEST_F(HudSubscriptionTest, AfterTheMainTutorialOnlyTheTriggeredLessonsAreFollowed) {
    TutorialManager::step = TutorialStep::CompletedDailyHunt;
    MakeHud();
    EXPECT_EQ(TutorialManager::StepChangedEvent.Count(), 0u);
    EXPECT_EQ(TutorialManager::InfravisionStepChangedEvent.Count(), 1u);
    TutorialManager::step = TutorialStep::TutorialFinished;
    MakeHud();
    // The first HUD still holds its one handler, so a count of 1 means that the second HUD added
    // none.
    EXPECT_EQ(TutorialManager::InfravisionStepChangedEvent.Count(), 1u) << "all done: nothing more";
}

}  // namespace
