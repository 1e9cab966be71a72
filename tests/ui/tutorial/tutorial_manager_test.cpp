// The tutorial's progress: loading the two saved texts (restarting the
// in-game basics, reading the boost lesson back at its page hint, unreadable
// texts as no progress), saving them back, the change events and the step
// checks.

#include "game/ui/tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/sequences/qte_manager.h"
#include "tests/ui/tutorial/tutorial_test_support.h"

namespace uitest {
namespace {

using TM = TutorialManager;

// Exercises the static progress in TutorialManager against the two texts in the player record. The
// state text holds seven numbers in a fixed order: main step, infravision, recharger, bounty,
// boost, QTE and daily mission; the events text lists the numbers of completed events. The tests
// store texts, load them and compare the static fields, or set the fields, save and compare the
// texts. Loading takes effect once per process, so a test that loads several cases calls
// NewProcess() before each of them.
class TutorialManagerTest : public TutorialTest {};

TEST_F(TutorialManagerTest, LoadReadsBothTextsAndRestartsTheInGameBasics) {
    // The last member counts how often the main step's change event is raised during Load(): 1
    // when the basics start over, 0 when the saved step is kept.
    struct Case {
        const char* name;
        const char* events;
        const char* state;
        TutorialStep step;
        std::vector<TutorialEvent> completed;
        InfravisionTutStep infravision;
        int raised;
    };
    using E = TutorialEvent;
    // Each text is read whole or not at all, and apart from the other. In "80;x;0;0;0;0;0" the bad
    // second field also loses the 80, so the basics start over; in "2;42" the unknown 42 also
    // loses the valid 2, yet the state keeps its 80. A restart of the basics alone, as with
    // "75;3;0;0;0;0;0", changes only the main step: the completed event and infravision step 3
    // stay.
    const Case cases[] = {
        {"nothing saved", "", "", TutorialStep::TouchMoveButtons, {}, InfravisionTutStep::NotTrigerred, 1},
        {"left during the basics",
         "2",
         "75;3;0;0;0;0;0",
         TutorialStep::TouchMoveButtons,
         {E::UnlockedNewMap},
         InfravisionTutStep::WaitForZoomIn,
         1},
        {"past the basics",
         "2;3;9",
         "80;1;2;0;3;4;0",
         TutorialStep::ClaimReward,
         {E::UnlockedNewMap, E::CompletedNewMapTut, E::InfraTutorialComplete},
         InfravisionTutStep::ShowInfoPopup,
         0},
        {"too few fields",
         "",
         "80;1;2",
         TutorialStep::TouchMoveButtons,
         {},
         InfravisionTutStep::NotTrigerred,
         1},
        {"a field not a number",
         "",
         "80;x;0;0;0;0;0",
         TutorialStep::TouchMoveButtons,
         {},
         InfravisionTutStep::NotTrigerred,
         1},
        {"an event not a number",
         "2;;3",
         "80;0;0;0;0;0;0",
         TutorialStep::ClaimReward,
         {},
         InfravisionTutStep::NotTrigerred,
         0},
        {"an event that does not exist",
         "2;42",
         "80;0;0;0;0;0;0",
         TutorialStep::ClaimReward,
         {},
         InfravisionTutStep::NotTrigerred,
         0},
        {"a repeated event counts once",
         "4;4",
         "120;0;0;0;0;0;0",
         TutorialStep::ChooseMainContractMode,
         {E::CompletedPowerRechargerTut},
         InfravisionTutStep::NotTrigerred,
         0},
    };
    for (const Case& c : cases) {
        NewProcess();
        // Cleared for each case, because the size compared at the end has to count this load
        // alone.
        raisedSteps.clear();
        Store(c.events, c.state);
        WatchSteps();
        EXPECT_NO_THROW(TM::Load()) << c.name;
        EXPECT_EQ(TM::step, c.step) << c.name;
        EXPECT_EQ(TM::completedEvents, c.completed) << c.name;
        EXPECT_EQ(TM::infravisionStep, c.infravision) << c.name;
        EXPECT_EQ(static_cast<int>(raisedSteps.size()), c.raised) << c.name;
    }
}

// A state that does not read (cut short, or dropped by the record's reader
// for its type) on a record with progress is no new player's: the tutorial
// is taken as done and written back, and the text the record was read from
// is kept beside it. Without progress it is a new player's, as before.
TEST_F(TutorialManagerTest, AnUnreadableStateOnARecordWithProgressTakesTheTutorialAsDone) {
    // The three outcomes are separate: the tutorial can be taken as done without a text being
    // kept, which happens when the state member is missing and there is nothing unreadable to
    // preserve.
    struct Case {
        const char* name;
        const char* state;  // the member's JSON text; nullptr: no member
        bool progress;
        bool done;
        bool textKept;
    };
    // The first text has three of the seven fields, and the bare 130 is a JSON number where a
    // string is expected. In the last case the state reads well, so progress elsewhere in the
    // record does not matter and step 75 restarts the basics as usual.
    const Case cases[] = {
        {"cut short, with progress", R"("130;7;3")", true, true, true},
        {"of the wrong type, with progress", "130", true, true, true},
        {"missing, with progress", nullptr, true, true, false},
        {"cut short, a new player", R"("130;7;3")", false, false, false},
        {"the basics read, with progress", R"("75;0;0;0;0;0;0")", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProcess();
        // Without this, the text kept by one case would still be stored in the next, and the third
        // case, which expects none, would find the second one's.
        engine::Prefs::ResetForTesting();
        // The record is built as raw JSON and read through the real loader, because a state of the
        // wrong type is dropped there and could not be set through the typed record.
        std::string text = R"({"tutorialEvents":"2")";
        if (c.progress) text += R"(,"xp":4200,"gold":15767,"totalGoldGained":15767,"ownedGuns":[0,0,0,10])";
        if (c.state != nullptr) text += std::string(R"(,"tutorialState":)") + c.state;
        text += "}";
        engine::Prefs::SetString(PlayerPrefsController::fullPrefsName, text);
        PlayerPrefsController::Instance()->LoadPrefsLocal(false);
        // Confirms the case's premise first, since the expected outcome rests on whether the
        // record counts as having progress.
        ASSERT_EQ(Record().HoldsProgress(), c.progress);

        TM::Load();
        EXPECT_EQ(TM::IsAllDone(), c.done);
        EXPECT_EQ(TM::step, c.done ? TutorialStep::TutorialFinished : TutorialStep::TouchMoveButtons);
        EXPECT_EQ(engine::Prefs::GetString(PlayerPrefsController::unreadablePrefsName),
                  c.textKept ? text : "");
        if (!c.done) continue;
        // The event "2" read from the record is kept, and the others are added behind it until the
        // full count is reached.
        EXPECT_EQ(TM::completedEvents.size(), static_cast<size_t>(kTutorialEventCount));
        EXPECT_EQ(TM::completedEvents.front(), TutorialEvent::UnlockedNewMap) << "the events read stay first";
        // The main step is 590 and the side tracks are at their ends too; for example, the fifth
        // field is 5 for BoostTutorialComplete and the last is 4 for
        // DailyMissionTutorialCompleted.
        EXPECT_EQ(Record().tutorialState, "590;7;3;4;5;20;4") << "written back into the record";
        EXPECT_EQ(Record().gold, 15767);
    }
    // Clears the stored preferences, so that the last case's record does not reach later tests.
    engine::Prefs::ResetForTesting();
}

TEST_F(TutorialManagerTest, ASecondLoadChangesNothing) {
    Store("", "120;0;0;0;0;0;0");
    TM::Load();
    // These texts differ from the first pair in both parts, so a second read would show as step
    // 200 or as an added event.
    Store("5", "200;0;0;0;0;0;0");
    TM::Load();
    EXPECT_EQ(TM::step, TutorialStep::ChooseMainContractMode);
    EXPECT_TRUE(TM::completedEvents.empty());
}

TEST_F(TutorialManagerTest, TheBoostLessonRestartsAtItsPageHint) {
    struct Case {
        int stored;
        int loaded;
    };
    // Steps 1 and 2 go back to 0, and 4 goes back to 3; 0, 3 and 5 stay. Step 4 means the page
    // hint was already placed, and the notifier places its cloud only at 3, so a lesson loaded at
    // 4 would wait for a hint that is gone.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{3, 3}, Case{4, 3}, Case{5, 5}}) {
        NewProcess();
        Store("", "100;0;0;0;" + std::to_string(c.stored) + ";0;0");
        TM::Load();
        EXPECT_EQ(static_cast<int>(TM::boostStep), c.loaded) << "stored " << c.stored;
    }
}

TEST_F(TutorialManagerTest, SaveNormalisesOnlyTheSavedBoostStep) {
    struct Case {
        BoostTutStep live;
        const char* saved;
    };
    // The same mapping as on loading, applied to the written text only: ItemsPageTutSetted is
    // saved as 3 while the live step stays where it is, so saving in the middle of a lesson does
    // not throw the player back.
    for (const Case& c :
         {Case{BoostTutStep::ShowInfo, "100;0;0;0;0;0;0"}, Case{BoostTutStep::ChooseBoost, "100;0;0;0;0;0;0"},
          Case{BoostTutStep::ItemsPageTutSetted, "100;0;0;0;3;0;0"},
          Case{BoostTutStep::BoostTutorialComplete, "100;0;0;0;5;0;0"}}) {
        TM::step = TutorialStep::BuyFirstGun;
        TM::boostStep = c.live;
        TM::Save(false);
        EXPECT_EQ(Record().tutorialState, c.saved);
        EXPECT_EQ(TM::boostStep, c.live) << "the running lesson goes on";
    }
}

TEST_F(TutorialManagerTest, SavedTextsRoundTrip) {
    TM::step = TutorialStep::PlayBossMode;
    TM::infravisionStep = InfravisionTutStep::TurnOnInfravision;
    TM::rechargerStep = PowerRechargerTutStep::UsePowerRecharger;
    TM::bountyStep = BountyTutStep::ClaimBounty;
    // A step that saving leaves unchanged is needed here, because one such as ItemsPageTutSetted
    // would come back as another and break the round trip.
    TM::boostStep = BoostTutStep::GoToItemsPage;
    TM::qteStep = QTETutStep::QTEWellDone;
    TM::dailyMissionStep = DailyMissionTutStep::DailyMissionTutorialCompleted;
    TM::completedEvents = {TutorialEvent::QTETut, TutorialEvent::UnlockedNewMap};
    TM::Save(false);
    // The events keep the order in which they were completed and are not sorted, so 7 stays ahead
    // of 2.
    EXPECT_EQ(Record().tutorialEvents, "7;2");
    EXPECT_EQ(Record().tutorialState, "220;5;2;3;3;17;4");

    // Copied out of the record, so that the texts survive whatever NewProcess() does before
    // Store() puts them back.
    const std::string events = *Record().tutorialEvents;
    const std::string state = *Record().tutorialState;
    NewProcess();
    Store(events, state);
    TM::Load();
    EXPECT_EQ(TM::EventsText(), "7;2");
    EXPECT_EQ(TM::StateText(), "220;5;2;3;3;17;4");
}

TEST_F(TutorialManagerTest, SaveWithoutEventsWritesAnEmptyText) {
    // An old text must be overwritten even when there is nothing to write; otherwise the next load
    // would bring back events that are no longer in the list.
    Record().tutorialEvents = "stale";
    TM::Save(false);
    EXPECT_EQ(Record().tutorialEvents, "");
}

TEST_F(TutorialManagerTest, EachChangeRaisesItsOwnEventOnce) {
    int step = 0, infra = 0, boost = 0, qte = 0, recharger = 0;
    // One counter for each event, so a change that raised a neighbour's event would show up in the
    // wrong place of the comparison below.
    TM::StepChangedEvent.Add(*this, [&](TutorialStep) { ++step; });
    TM::InfravisionStepChangedEvent.Add(*this, [&](InfravisionTutStep) { ++infra; });
    TM::BoostStepChangedEvent.Add(*this, [&](BoostTutStep) { ++boost; });
    TM::QTEStepChangedEvent.Add(*this, [&](QTETutStep) { ++qte; });
    TM::RechargerStepChangedEvent.Add(*this, [&](PowerRechargerTutStep) { ++recharger; });

    TM::ChangeStep(TutorialStep::ClaimReward);
    TM::ChangeStep(TutorialStep::ClaimReward);  // raised also when unchanged
    TM::ChangeInfravisionStep(InfravisionTutStep::AimAtTarget);
    TM::ChangeBoostStep(BoostTutStep::ShowInfo);
    TM::ChangeQTEStep(QTETutStep::TapPhase);
    EXPECT_FALSE(Record().tutorialState.has_value()) << "these changes save nothing";
    TM::ChangePowerRechargerStep(PowerRechargerTutStep::ShowInfoPopup);

    EXPECT_EQ((std::vector<int>{step, infra, boost, qte, recharger}), (std::vector<int>{2, 1, 1, 1, 1}));
    // The saved text carries the earlier unsaved changes as well: 80 for ClaimReward, 2 for
    // AimAtTarget, 1 for the recharger and 8 for TapPhase. The boost field is 0 although ShowInfo
    // is live, because saving normalises it.
    EXPECT_EQ(Record().tutorialState, "80;2;1;0;0;8;0") << "the recharger change writes the record";
}

// Inside a mission the log is the only sign of the infravision lesson's
// progress: a change names both steps, a repeat says nothing.
TEST_F(TutorialManagerTest, AnInfravisionStepChangeIsLoggedWithTheStepsNames) {
    // Done before the capture starts, so this change's own line is not among the captured ones; of
    // the two calls that follow, only the first may write a line.
    TM::ChangeInfravisionStep(InfravisionTutStep::TouchZoomButton);
    engine::LogCapture log;
    TM::ChangeInfravisionStep(InfravisionTutStep::WaitForZoomIn);
    TM::ChangeInfravisionStep(InfravisionTutStep::WaitForZoomIn);
    const std::vector<engine::LogEntry> lines = log.Entries();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "[TutorialManager] infravision step 4 -> 3 (TouchZoomButton -> WaitForZoomIn)");
}

TEST_F(TutorialManagerTest, TheNinthEventFinishesTheTutorialWithoutAnEvent) {
    TM::step = TutorialStep::CompletedDailyHunt;
    WatchSteps();
    // Completes the events numbered 1 to 8 and leaves out the ninth. BoostTut is among these
    // eight, so the call after the loop is a repeat.
    for (int e = 1; e <= 8; ++e) TM::TutorialEventCompleted(static_cast<TutorialEvent>(e));
    TM::TutorialEventCompleted(TutorialEvent::BoostTut);
    EXPECT_EQ(TM::completedEvents.size(), 8u) << "a repeat appends nothing";
    EXPECT_EQ(Record().tutorialEvents, "1;2;3;4;5;6;7;8") << "but still saves";
    EXPECT_FALSE(TM::IsAllDone());

    // The last missing event moves the tutorial to its end on its own. Listeners for the main step
    // hear nothing of it, and CurrentStep() answers false even for TutorialFinished.
    TM::TutorialEventCompleted(TutorialEvent::InfraTutorialComplete);
    EXPECT_TRUE(TM::IsAllDone());
    EXPECT_TRUE(raisedSteps.empty());
    EXPECT_FALSE(TM::CurrentStep(TutorialStep::TutorialFinished));
    TM::Create();
    EXPECT_EQ(TM::Instance(), nullptr) << "a finished tutorial makes no manager";
}

TEST_F(TutorialManagerTest, CreateMakesOneManagerThatLoads) {
    Store("", "150;0;0;0;0;0;0");
    // Asked for only after the texts are stored, because the manager loads when it is made and a
    // later load would change nothing.
    TutorialManager* manager = TM::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(TM::Instance(), manager);
    EXPECT_TRUE(TM::loadedPrefs);
    EXPECT_EQ(TM::step, TutorialStep::ChooseFreelance1Mode);
    EXPECT_EQ(manager->GetTag(), "[TutorialManager] ");
}

TEST_F(TutorialManagerTest, StepChecks) {
    struct Case {
        const char* name;
        int mainStep;
        int asked;
        bool done, current, mainDone;
    };
    // Steps compare by number, and a step counts as done only when the main step is past it: at
    // 100, step 100 is current and not done, while at 101 it is done and no longer current. The
    // main track is not yet done at 320 and is done at 340.
    const Case cases[] = {
        {"the current step is not done", 100, 100, false, true, false},
        {"an earlier step is done", 101, 100, true, false, false},
        {"a later step", 90, 100, false, false, false},
        {"main done from the daily hunt's end", 340, 320, true, false, true},
        {"just before it", 320, 320, false, true, false},
    };
    for (const Case& c : cases) {
        TM::step = static_cast<TutorialStep>(c.mainStep);
        const auto asked = static_cast<TutorialStep>(c.asked);
        EXPECT_EQ(TM::StepIsDone(asked), c.done) << c.name;
        EXPECT_EQ(TM::CurrentStep(asked), c.current) << c.name;
        EXPECT_EQ(TM::IsMainDone(), c.mainDone) << c.name;
    }
}

TEST_F(TutorialManagerTest, TheQteLessonIsActiveOnlyBetweenItsEndsWhileWinnable) {
    struct Case {
        const char* name;
        QTETutStep qte;
        bool hasManager, winnable, active;
    };
    // All three conditions are needed: a step between the two ends, a running manager, and a QTE
    // that can still be won. The last case has a fitting step and fails only for want of a
    // manager.
    const Case cases[] = {
        {"not started", QTETutStep::NotTrigerred, true, true, false},
        {"complete", QTETutStep::QTETutorialComplete, true, true, false},
        {"tapping, winnable", QTETutStep::TapPhase, true, true, true},
        {"tapping, lost", QTETutStep::TapPhase, true, false, false},
        {"no QTE running", QTETutStep::ShowInfoPopup, false, true, false},
    };
    for (const Case& c : cases) {
        TM::qteStep = c.qte;
        // Taken away before each case, or a manager from an earlier case would still count for one
        // that has none.
        QTEManager::instance = nullptr;
        if (c.hasManager) {
            auto& qte = engine::GameObject::Create("QTE").AddComponent<QTEManager>();
            qte.possibleToWin = c.winnable;
            QTEManager::instance = &qte;
        }
        EXPECT_EQ(TM::IsQTETutActive(), c.active) << c.name;
    }
}

TEST_F(TutorialManagerTest, ResetProgressGoesBackToTheFirstGun) {
    TM::step = TutorialStep::PlayBossMode;
    TM::boostStep = BoostTutStep::GoToItemsPage;
    TM::completedEvents = {TutorialEvent::QTETut};
    TM::ResetProgress();
    // The main step goes back to 100, BuyFirstGun, and not to the start, so the in-game basics are
    // not played again; the side tracks return to 0.
    EXPECT_EQ(TM::StateText(), "100;0;0;0;0;0;0");
    EXPECT_TRUE(TM::completedEvents.empty());
}

}  // namespace
}  // namespace uitest
