// The fixed popups: the pause popup's guards and buttons, the level-up and
// rater guards, the options forms replacing an open popup (and the gamepad
// form's one counter raise), the gamepad window's way back to the pause, the
// daily page and the save conflict's dates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/render/text_mesh.h"
#include "game/core/time_manager.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_progress_controller.h"
#include "game/player/gui_controller.h"
#include "game/ui/popups/conflict_popup.h"
#include "game/ui/popups/popup_controller.h"
#include "tests/ui/popups/popup_test_support.h"

namespace uitest {
namespace {

// A GUI, a mission progress controller and the Ingame status stand ready because the pause needs a
// running mission; tests of menu popups switch the status to Menu before they open anything.
class FixedPopupsTest : public PopupTest {
protected:
    FixedPopupsTest() {
        engine::GameObject& root = engine::GameObject::Create("GUI");
        gui = &root.AddComponent<GUIController>();
        gui->gameGUI = engine::GameObject::Create("GameGUI");
        progress = &engine::GameObject::Create("Progress").AddComponent<MissionProgressController>();
        GameStatusHolder::gameStatus = GameStatus::Ingame;
    }
    // Null while the popup is not in the map. A non-null result does not mean that the pause is
    // up, so tests compare it with activePopupController().
    PopupController* Pause() const {
        const auto found = manager->popups.find("ExitPopup");
        return found == manager->popups.end() ? nullptr : found->second->GetComponent<PopupController>();
    }

    GUIController* gui = nullptr;
    MissionProgressController* progress = nullptr;
};

// Each refusing row adds one obstacle to a mission that otherwise lets the pause open. The rows
// share one mission, so the end of the loop puts back what a row or the pause changed.
TEST_F(FixedPopupsTest, ThePauseOpensOnlyInAPlainRunningMission) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"running mission", [] {}, true},
        {"popup animation runs", [] { PopupHelper::SetPopupAnimationCounter(1); }, false},
        {"a quick-time sequence is forced", [] { GameStatusHolder::qteForcing = true; }, false},
        {"not in the mission", [] { GameStatusHolder::gameStatus = GameStatus::Postgame; }, false},
        {"the end is decided", [this] { progress->waitingForLevelEnd = true; }, false},
        {"another popup is up", [] { PopupHelper::CreatePopup(18, Request(1), false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const bool otherPopup = manager->anyPopupActive();
        PopupHelper::InGamePause(true);
        // Without the null check, a pause never created and no active popup would compare equal
        // and pass as open.
        EXPECT_EQ(Pause() != nullptr && manager->activePopupController() == Pause(), c.opens);
        // Opening takes the controls away and a refusal leaves them. The loop never sets this flag
        // itself, so the second row also relies on the controls having been given back after the
        // first.
        EXPECT_EQ(GameController::inGameControlActive, !c.opens);
        PopupHelper::QuickClosePopup();
        // Only the last row has another popup; it gets time to slide out before the counter is
        // zeroed.
        if (otherPopup) engine.RunSeconds(1);
        PopupHelper::SetPopupAnimationCounter(0);
        GameStatusHolder::qteForcing = false;
        GameStatusHolder::gameStatus = GameStatus::Ingame;
        progress->waitingForLevelEnd = false;
        gui->gameGUI->SetActive(true);
    }
}

// InGamePause(false) leaves out ending the hunt: button 0 goes with DoAction1 and ends it, button
// 1 with DoAction2 and resumes. Resume must give back control, Global time and the game's GUI.
TEST_F(FixedPopupsTest, ThePauseShowsAtOnceAndResumeGivesTheGameBack) {
    PopupHelper::InGamePause(false);
    PopupController& pause = *Pause();
    EXPECT_FALSE(pause.popupButtons[0]->script->enabled()) << "no end hunt";
    EXPECT_TRUE(pause.popupButtons[1]->script->enabled());
    EXPECT_FALSE(gui->gameGUI->activeSelf());
    EXPECT_FALSE(TimeManager::Instance()->IsTimeActive(TimeManager::Timelines::Global));
    engine.RunFrame();
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 0) << "no slide";
    TimeManager::Instance()->canUnfreeze = true;
    pause.DoAction2();
    EXPECT_TRUE(GameController::inGameControlActive);
    EXPECT_TRUE(TimeManager::Instance()->IsTimeActive(TimeManager::Timelines::Global));
    EXPECT_TRUE(gui->gameGUI->activeSelf());
    EXPECT_FALSE(manager->anyPopupActive());
}

// Ending the hunt from the pause is a loss by the player's choice, handed over
// to the results at once: marked as ending, the mission refuses every later
// end, so a button that only marked it left the player in a hunt that never
// ended.
TEST_F(FixedPopupsTest, EndHuntLosesTheHuntByChoiceAndHandsOverAtOnce) {
    int handOvers = 0;
    // The handler holds a reference to the local counter, so it has to be removed before the test
    // returns; PostGame is static and outlives it.
    GameController::PostGame.Add("count", [&handOvers] { ++handOvers; });
    GameController::canShowSprayPopup = true;
    PopupHelper::InGamePause(true);
    PopupController& pause = *Pause();
    ASSERT_TRUE(pause.popupButtons[0]->script->enabled());
    pause.DoAction1();
    EXPECT_EQ(GameStatusHolder::loseReason, GameStatusHolder::LoseReason::UserCancel);
    EXPECT_TRUE(progress->waitingForLevelEnd);
    EXPECT_FALSE(GameController::canShowSprayPopup);
    EXPECT_EQ(handOvers, 1) << "the results follow without waiting for another end";
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Loader);
    // The second look at the counter, after the slide, shows that the end of the animation does
    // not hand over again.
    engine.RunSeconds(1);
    EXPECT_FALSE(manager->anyPopupActive()) << "the pause slid out";
    EXPECT_EQ(handOvers, 1);
    GameController::PostGame.Remove("count");
}

// The popup freezes Global time from scale 1 or 0.4, and its button must bring back that same
// scale. Returning to a fixed 1 would pass the first row and end slow motion in the second.
TEST_F(FixedPopupsTest, TheInGameInfoButtonGivesTheMissionItsTimeBack) {
    struct Case {
        const char* name;
        float scaleBefore;  // the Global scale the popup froze
    };
    const Case cases[] = {{"at normal speed", 1}, {"in slow motion", 0.4f}};
    TimeManager& time = *TimeManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        time.SetTimeScale(TimeManager::Timelines::Global, c.scaleBefore);
        int ok = 0;
        PopupHelper::CreateInfoPopupInGame("", "tutorial_14", "button_ok", nullptr, [&] { ++ok; });
        Settle();
        // The button has to restart time although this flag is false. Control is switched off too,
        // so that its return is the button's doing.
        time.canUnfreeze = false;  // as the lessons that show it do
        GameController::inGameControlActive = false;
        ASSERT_FALSE(time.IsTimeActive(TimeManager::Timelines::Global)) << "the popup froze the mission";
        ASSERT_NE(ActiveView(), nullptr);
        ActiveView()->DoAction1();
        EXPECT_EQ(ok, 1);
        EXPECT_TRUE(time.IsTimeActive(TimeManager::Timelines::Global));
        EXPECT_FLOAT_EQ(time.GetTimeScale(TimeManager::Timelines::Global), c.scaleBefore);
        EXPECT_TRUE(GameController::inGameControlActive);
        EXPECT_FALSE(manager->anyPopupActive());
    }
}

// Both calls must give up before they build anything: the active helper stays the same and no
// entry appears in the popup map.
TEST_F(FixedPopupsTest, LevelUpAndRaterWaitForTheOpenPopup) {
    GameStatusHolder::gameStatus = GameStatus::Menu;
    PopupHelper::CreatePopup(18, Request(1), false);
    Settle();
    AnimationHelper* open = manager->activeAnimationHelper.Get();
    PopupHelper::LevelUpPopup();
    manager->ShowAppRater();
    EXPECT_EQ(manager->activeAnimationHelper.Get(), open);
    EXPECT_FALSE(manager->popups.contains("LevelUp"));
    EXPECT_FALSE(manager->popups.contains("RaterPopup"));
}

TEST_F(FixedPopupsTest, OptionsSlideTheOpenPopupOutAndKeepTheBackground) {
    GameStatusHolder::gameStatus = GameStatus::Menu;
    PopupHelper::CreatePopup(18, Request(1), false);
    Settle();
    AnimationHelper& old = *manager->activeAnimationHelper;
    PopupHelper::ShowOptionsPopup();
    EXPECT_TRUE(old.anim->IsPlaying("SlideOutBottomPopup"));
    Settle();
    EXPECT_TRUE(manager->blendActive);
    EXPECT_EQ(manager->activeAnimationHelper.Get(), manager->popups["OptionsPopup"].Get());
}

TEST_F(FixedPopupsTest, TheGamepadOptionsLeaveTheButtonsLiveAfterTheirSlide) {
    GameStatusHolder::gameStatus = GameStatus::Menu;
    PopupHelper::ShowOptionsPopupGamepad();
    ASSERT_NE(manager->activePopupController(), nullptr);
    // One second is well short of the 4 s reset, so a zero here means that raises and lowerings
    // balanced. Raised twice and lowered once, the counter would still read 1.
    engine.RunSeconds(1);
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 0) << "popup buttons are not dead until the 4 s reset";
}

// The test opens the window with no pause before it, so closing cannot merely return to an earlier
// popup. An enabled button 0 tells the full pause from the form made by InGamePause(false).
TEST_F(FixedPopupsTest, TheGamepadWindowAlwaysEndsInThePause) {
    TimeManager::Instance()->canUnfreeze = true;
    PopupHelper::ShowOptionsPopupGamepadIngame();
    engine.RunFrames(2);
    ASSERT_NE(manager->activePopupController(), nullptr);
    PopupHelper::CloseGamepadWindow();
    EXPECT_EQ(manager->activePopupController(), Pause());
    EXPECT_TRUE(Pause()->popupButtons[0]->script->enabled()) << "the full pause";
}

// The page carries only an AnimationHelper, so activePopupController() is null although a popup is
// active; callers have to allow for that. No frame runs, so both animations still hold their raise
// in each counter.
TEST_F(FixedPopupsTest, TheDailyPageBecomesTheActivePopupWithoutAView) {
    GameStatusHolder::gameStatus = GameStatus::Menu;
    engine::GameObject& page = engine::GameObject::Create("DailyPage");
    auto& helper = page.AddComponent<AnimationHelper>();
    PopupHelper::ShowDailyPopup(helper);
    EXPECT_EQ(manager->activeAnimationHelper.Get(), &helper);
    EXPECT_EQ(manager->activePopupController(), nullptr);
    EXPECT_EQ(Global::animationCounter(), 2);
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 2) << "the page's slide and the fade";
}

// Labels hold four values for the first save, then four for the second, in argument order. Dates
// are day.month.year with leading zeros: DateTime(2024, 3, 5) gives 05.03.2024. DoAction1 runs the
// first callback.
TEST_F(FixedPopupsTest, TheSaveConflictComparesBothSavesWithTheirDates) {
    GameStatusHolder::gameStatus = GameStatus::Menu;
    int local = 0;
    PopupHelper::CreateConflictPopup(
        1200, 3, 17, engine::DateTime(2024, 3, 5), 900, 2, 12, engine::DateTime(2023, 12, 31),
        [&] { ++local; }, [] {});
    ConflictPopup* view = engine::FindObjectOfType<ConflictPopup>();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> texts;
    for (const auto& label : view->labels) texts.push_back(label->GetComponent<engine::TextMesh>()->text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"1200", "3", "17", "05.03.2024", "900", "2", "12", "31.12.2023"}));
    view->DoAction1();
    EXPECT_EQ(local, 1);
    EXPECT_FALSE(manager->blendActive) << "no background";
}

}  // namespace
}  // namespace uitest
