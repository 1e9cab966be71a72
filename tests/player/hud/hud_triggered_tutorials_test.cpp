// The HUD during the lessons ordinary missions trigger: the recharger gift
// given once per install and the boost gift once per record, the stun
// hint's time with its fraction, the lessons that stop the game behind them
// and give it back at their end, the infravision lesson's unlocked controls,
// and the QTE lesson skipped when the QTE cannot be won.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/prefs.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/enemy/enemy_detect.h"
#include "game/mission/game_controller.h"
#include "game/player/hud/item_usage_tutorial.h"
#include "game/sequences/qte_manager.h"
#include "tests/player/hud/hud_tutorial_support.h"

namespace {

using hud_testing::HudTutorialTest;

// Runs the recharger, boost, infravision and QTE lessons on a HUD made after the main tutorial. A
// test changes a lesson's step, settles the engine where a popup is due, presses the popup's first
// action and then checks the next step, the gifts, the hints and the controls. Lessons that stop
// the game are checked by two helpers that expect opposite values of the same four states. The
// final step of such a lesson has to be reached, as that is what restores time, control and the
// dimmed elements.
class HudTriggeredTutorialsTest : public HudTutorialTest {
protected:
    // The step is set before MakeHud because the HUD chooses its subscriptions from it. Control is
    // switched on afterwards so that a lesson switching it off can be seen.
    HudTriggeredTutorialsTest() {
        TutorialManager::step = TutorialStep::CompletedDailyHunt;  // the main tutorial is done
        MakeHud();
        GameController::inGameControlActive = true;
    }
    void ExpectStoppedForALesson() {
        EXPECT_TRUE(TimeFrozen());
        EXPECT_FALSE(CanUnfreeze());
        EXPECT_FALSE(GameController::inGameControlActive);
        // The whole list is compared, so an element dimmed by mistake fails as surely as one left
        // bright.
        EXPECT_EQ(Dimmed(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10})) << "only 9 stays usable";
    }
    void ExpectGivenBack() {
        EXPECT_FALSE(TimeFrozen());
        EXPECT_TRUE(CanUnfreeze());
        EXPECT_TRUE(GameController::inGameControlActive);
        EXPECT_TRUE(Dimmed().empty());
    }
    // Goes only as far as the open popup; the caller presses its button and finishes the lesson.
    void RunRechargerLesson() {
        TutorialManager::ChangePowerRechargerStep(PowerRechargerTutStep::ShowInfoPopup);
        Settle();
    }
};

TEST_F(HudTriggeredTutorialsTest, TheRechargerGiftIsGivenOncePerInstall) {
    // Gifts are counted against what the player already owns, so the test does not depend on the
    // starting stock.
    const int owned = PlayerData::GetItem(0);
    RunRechargerLesson();
    ExpectStoppedForALesson();
    EXPECT_EQ(PlayerData::GetItem(0), owned + 1) << "one power recharger given";
    // This stored mark, and not the item count, is what the second run below meets.
    EXPECT_EQ(engine::Prefs::GetInt("PowerRecharger.Tutorial.gift"), 1);
    EXPECT_EQ(PopupText(), Text("tutorial_32"));
    ASSERT_NE(Popup(), nullptr);
    Popup()->DoAction1();
    EXPECT_EQ(TutorialManager::rechargerStep, PowerRechargerTutStep::UsePowerRecharger);
    EXPECT_TRUE(Element(2).button->unlockForTutorial) << "the recharger answers while control is off";
    EXPECT_FLOAT_EQ(Alpha(2), 1);
    EXPECT_EQ(HintText(2), Text("tutorial_29"));
    TutorialManager::ChangePowerRechargerStep(PowerRechargerTutStep::RechargerTutorialComplete);
    ExpectGivenBack();
    EXPECT_TRUE(TutorialManager::IsEventCompleted(TutorialEvent::CompletedPowerRechargerTut));

    // Lets the end of the first run play out before the same lesson is opened again.
    Settle();
    RunRechargerLesson();
    EXPECT_EQ(PlayerData::GetItem(0), owned + 1) << "no second gift";
    // Without a gift the popup gains a second line, the two texts joined by a line break.
    EXPECT_EQ(PopupText(), Text("tutorial_32") + "\n" + Text("tutorial_33"));
}

TEST_F(HudTriggeredTutorialsTest, TheBoostLessonGivesOneCrystalBulletPerRecord) {
    const int owned = PlayerData::GetItem(2);
    TutorialManager::ChangeBoostStep(BoostTutStep::ShowInfo);
    // Checked without settling first: this lesson opens with hints, which are there as soon as the
    // step changes.
    ExpectStoppedForALesson();
    EXPECT_EQ(HintText(1), Text("tutorial_17"));
    EXPECT_EQ(HintText(2), Text("tutorial_19"));
    EXPECT_EQ(HintText(3), Text("tutorial_20"));
    // The step is entered twice, yet the stock may grow by only one; the flag in the player's
    // record marks the bullet as given.
    for (int i = 0; i < 2; ++i) TutorialManager::ChangeBoostStep(BoostTutStep::ChooseBoost);
    EXPECT_EQ(PlayerData::GetItem(2), owned + 1);
    EXPECT_TRUE(PlayerPrefsController::prefsContainer->addTutorialCrystalBullet);
    EXPECT_TRUE(Element(0).button->unlockForTutorial);
    EXPECT_TRUE(Element(0).tutorialEnabled);
    EXPECT_EQ(HintText(1), Text("tutorial_21"));
    TutorialManager::ChangeBoostStep(BoostTutStep::GoToItemsPage);
    ExpectGivenBack();
}

TEST_F(HudTriggeredTutorialsTest, TheStunHintShowsTheStunTimeWithItsFraction) {
    struct Case {
        const char* tuning;
        const char* shown;
    };
    // 5.5 would show a rounded or cut value, 4 must not gain a trailing ".0", and 0.25 needs both
    // of its decimals.
    const Case cases[] = {{"5.5", "5.5"}, {"4", "4"}, {"0.25", "0.25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tuning);
        // Each row starts from the shipped text again, so only StunTime differs and no earlier
        // replacement remains.
        std::string text = ShippedTuningText();
        ReplaceValue(text, "StunTime", c.tuning);
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the file before the next line loads it.
        std::ofstream(tuningPath, std::ios::binary) << text;
        Vexmo::ProjectModificators::ModificatorsManager::LoadLocalConfig(tuningPath);
        TutorialManager::ChangeBoostStep(BoostTutStep::ShowInfo);
        EXPECT_EQ(HintText(0), StringManager::Get("tutorial_18", {c.shown}));
        // Ends the lesson so that the next row opens it anew with the newly loaded value.
        TutorialManager::ChangeBoostStep(BoostTutStep::GoToItemsPage);
    }
}

TEST_F(HudTriggeredTutorialsTest, TheInfravisionLessonUnlocksItsControlsAndLocksThemAgain) {
    TutorialManager::ChangeInfravisionStep(InfravisionTutStep::ShowInfoPopup);
    Settle();
    EXPECT_EQ(PopupText(), Text("tutorial_26"));
    ASSERT_NE(Popup(), nullptr);
    Popup()->DoAction1();
    EXPECT_EQ(TutorialManager::infravisionStep, InfravisionTutStep::AimAtTarget);
    // Stands in for the crosshair finding a target; the lesson moves on by itself and time is
    // stopped again for the zoom button.
    EnemyDetect::onDetected.Fire();
    EXPECT_EQ(TutorialManager::infravisionStep, InfravisionTutStep::TouchZoomButton);
    EXPECT_TRUE(TimeFrozen());
    EXPECT_TRUE(Element(5).tutorialEnabled);
    // The step is set by hand, so no real zoom is needed to reach the infravision controls.
    TutorialManager::ChangeInfravisionStep(InfravisionTutStep::TurnOnInfravision);
    EXPECT_EQ(EnemyDetect::onDetected.Count(), 0u) << "the detection handler leaves";
    EXPECT_FALSE(Element(5).tutorialEnabled);
    EXPECT_TRUE(Element(8).button->unlockForTutorial && Element(9).button->unlockForTutorial);
    TutorialManager::ChangeInfravisionStep(InfravisionTutStep::InfravisionTutorialDone);
    ExpectGivenBack();
    EXPECT_FALSE(Element(8).button->unlockForTutorial) << "infravision obeys the control switch again";
    EXPECT_EQ(Weapon::PostShoot.Count(), 0u) << "no look controller in this mission";
    EXPECT_TRUE(TutorialManager::IsEventCompleted(TutorialEvent::InfraTutorialComplete));
}

TEST_F(HudTriggeredTutorialsTest, StepsWithoutAReactionChangeNothing) {
    // These steps must leave everything as the constructor set it: time running, control on,
    // nothing dimmed and no popup.
    TutorialManager::ChangeInfravisionStep(InfravisionTutStep::WaitForZoomIn);
    TutorialManager::ChangeInfravisionStep(InfravisionTutStep::NotTrigerred);
    for (BoostTutStep step :
         {BoostTutStep::NotTrigerred, BoostTutStep::ItemsPageTutSetted, BoostTutStep::BoostTutorialComplete})
        TutorialManager::ChangeBoostStep(step);
    EXPECT_TRUE(Dimmed().empty());
    EXPECT_FALSE(TimeFrozen());
    EXPECT_TRUE(GameController::inGameControlActive);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(HudTriggeredTutorialsTest, TheQTELessonIsSkippedWhileTheQTECannotBeWon) {
    auto& qte = engine::GameObject::Create("QTE").AddComponent<QTEManager>();
    // Both the opening step and the tap step must be ignored, so neither a popup nor the hint may
    // appear.
    qte.possibleToWin = false;
    TutorialManager::ChangeQTEStep(QTETutStep::ShowInfoPopup);
    TutorialManager::ChangeQTEStep(QTETutStep::TapPhase);
    Settle();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(Hint(4).BodyActive());

    // The same HUD reacts once the flag turns, so it is read at each step change and not once when
    // the HUD is made.
    qte.possibleToWin = true;
    TutorialManager::ChangeQTEStep(QTETutStep::TapPhase);
    EXPECT_EQ(HintText(4), Text("tutorial_31"));
    TutorialManager::ChangeQTEStep(QTETutStep::QTEWellDone);
    Settle();
    EXPECT_EQ(PopupText(), Text("tutorial_36"));
    ASSERT_NE(Popup(), nullptr);
    Popup()->DoAction1();
    EXPECT_TRUE(TutorialManager::IsEventCompleted(TutorialEvent::QTETut));
}

TEST_F(HudTriggeredTutorialsTest, ARestartedHintAnimationCanBeCalledOffBeforeItShows) {
    engine::GameObject& object = engine::GameObject::Create("RechargerHint");
    hud->rechargerFake = engine::Ref<ItemUsageTutorial>(object.AddComponent<ItemUsageTutorial>());
    object.SetActive(false);
    hud->RestartRechargerTutAnim();
    // Steps of 0.05 s: 38 frames end at 1.9 s with the hint still off, and four more pass the 2 s
    // mark.
    engine.RunSeconds(1.9, 0.05f);
    EXPECT_FALSE(object.activeSelf());
    engine.RunSeconds(0.2, 0.05f);
    EXPECT_TRUE(object.activeSelf()) << "shown 2 s later";
    // The hint is on screen when this restart begins. After 2.5 s, past the 2 s delay, it must be
    // off, so the disable has to hide it and also stop the delayed showing.
    hud->RestartRechargerTutAnim();
    hud->DisableRechargerAnim();
    engine.RunSeconds(2.5, 0.05f);
    EXPECT_FALSE(object.activeSelf()) << "the disable cancels the pending enable";
}

}  // namespace
