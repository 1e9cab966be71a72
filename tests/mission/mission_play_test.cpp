// The controller from the pre-game page into play and through it: the start
// of play, the control gate and its retry, the QTE launch and hand-back, the
// tutorial checks at the start of play, the back key and the loss of focus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_script.h"
#include "engine/input/input_script_player.h"
#include "game/player/input/flow_manager.h"
#include "game/player/weapon.h"
#include "game/sequences/qte_manager.h"
#include "game/ui/popup_helper.h"
#include "tests/mission/mission_scene.h"

namespace missiontest {
namespace {

// The kill camera's host, as the controller drives it: by its methods' names.
class KillCamHost final : public engine::Component {
public:
    // The controller reaches the host by method name, so these strings must match the names it
    // calls; the base class's methods are declared first to keep them available.
    void DeclareMethods(engine::MethodTable& table) const override {
        Component::DeclareMethods(table);
        table.Add("StartKillCam", &KillCamHost::StartKillCam);
        table.Add("TryDisableKillCam", &KillCamHost::TryDisableKillCam);
    }
    void StartKillCam() { calls.emplace_back("start"); }
    // Logged although no test expects it, so a stray call would show up in the comparison of
    // calls.
    void TryDisableKillCam() { calls.emplace_back("disable"); }
    std::vector<std::string> calls;
};

// Adds a QTE manager to the mission scene and hands it to the controller, so launches can be
// counted through preStartRequests.
class MissionPlayTest : public MissionScene {
protected:
    MissionPlayTest() {
        qte = &Make<QTEManager>("QTE");
        controller->qteManager = qte;
    }
    QTEManager* qte = nullptr;
};

TEST_F(MissionPlayTest, StartingPlayCountsTheGameAndSwitchesToPlay) {
    Arm(1, 1, HitBoxType::Any);
    // Status and save flag start at the opposite of what is expected, so the checks below prove
    // that StartGame changed them.
    GameStatusHolder::gameStatus = GameStatus::Pregame;
    GameStatusHolder::saveProgress = true;
    std::vector<std::string> order;
    // All three hooks write into one list, which makes their order relative to each other visible:
    // the counter, then the spawners, then the loader.
    GameController::IncreaseGameCounter.Add("count", [&order] { order.push_back("counter"); });
    GameController::onGameStart.Add("spawners", [&order] { order.push_back("spawners"); });
    recorder.opened.push_back([&order] { order.push_back("loader open"); });
    // Compared with the count before the call, so the test does not depend on the starting value.
    const int games = PlayerData::gameCount;
    controller->StartGame();
    EXPECT_EQ(PlayerData::gameCount, games + 1);
    EXPECT_EQ(order, (std::vector<std::string>{"counter", "spawners", "loader open"}));
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Ingame);
    EXPECT_FALSE(GameStatusHolder::saveProgress);
    EXPECT_TRUE(controller->backActionEnabled);
    EXPECT_EQ(Global::animationCounter(), 0);
}

TEST_F(MissionPlayTest, ControlComesOnOnceNoPopupOrBoostLessonHoldsIt) {
    Arm(1, 1, HitBoxType::Any);
    // A counter above zero means a popup is animating, which holds control off; EnableControl then
    // keeps retrying by itself.
    PopupHelper::SetPopupAnimationCounter(1);
    controller->EnableControl();
    EXPECT_FALSE(GameController::inGameControlActive);
    Run(0.25);
    EXPECT_FALSE(GameController::inGameControlActive) << "retried while the popup animates";
    PopupHelper::SetPopupAnimationCounter(0);
    // Nobody calls EnableControl again here, so control can only come from the pending retry,
    // which must fall within 0.12 s.
    Run(0.12);
    EXPECT_TRUE(GameController::inGameControlActive) << "on at the first retry after the popup";

    GameController::inGameControlActive = false;
    // The boost lesson holds control in its own way: boostTutControlEnabled is set, in-game
    // control stays off and the retry is still pending after 0.5 s.
    TutorialManager::boostStep = BoostTutStep::ShowInfo;
    controller->EnableControl();
    Run(0.5);
    EXPECT_FALSE(GameController::inGameControlActive);
    EXPECT_TRUE(TutorialManager::boostTutControlEnabled);
    EXPECT_TRUE(controller->IsInvoking("EnableControl"));
}

TEST_F(MissionPlayTest, AQTEStartsOnlyWhileTheMissionRuns) {
    Arm(2, 2, HitBoxType::Any);
    StandingEnemy& attacker = SpawnTarget();
    controller->backActionEnabled = true;
    GameController::inGameControlActive = true;
    // A mission that waits for its end refuses the QTE and must leave control as it was; the same
    // call goes through once the flag is cleared.
    progress->waitingForLevelEnd = true;
    GameController::LaunchQTE(attacker);
    EXPECT_EQ(qte->preStartRequests, 0);
    EXPECT_TRUE(GameController::inGameControlActive) << "control unchanged";
    progress->waitingForLevelEnd = false;
    GameController::LaunchQTE(attacker);
    EXPECT_EQ(qte->preStartRequests, 1);
    EXPECT_FALSE(GameController::inGameControlActive);
    EXPECT_FALSE(controller->backActionEnabled);

    // With the goal unmet, the check returns false and also gives back the control that the launch
    // took away.
    EXPECT_FALSE(controller->CheckPostQTEMissionProgress()) << "goal not met: play goes on";
    EXPECT_TRUE(GameController::inGameControlActive);
    // Two kills meet the goal, so the same call now returns true and marks the level as completed
    // and waiting for its end.
    progress->currentKillCount = 2;
    EXPECT_TRUE(controller->CheckPostQTEMissionProgress());
    EXPECT_TRUE(progress->waitingForLevelEnd);
    EXPECT_TRUE(GameStatusHolder::levelCompleted);
}

TEST_F(MissionPlayTest, TheKillCamStopsTheGameAndHandsTheShotToItsHost) {
    Arm(1, 1, HitBoxType::Any);
    KillCamHost& host = Make<KillCamHost>("KillCam");
    controller->killCamManager = &host.gameObject();
    TutorialManager::step = TutorialStep::ShootAndKill;
    GameController::inGameControlActive = controller->backActionEnabled = true;
    std::vector<std::string> order;
    // The listener looks at the host's log at the moment it runs: an empty log means the event was
    // raised before the host was told to start.
    GameController::onKillCam.Add(
        "hp bars", [&order, &host] { order.push_back(host.calls.empty() ? "raised first" : "raised late"); });
    controller->StartKillCam();
    EXPECT_EQ(order, (std::vector<std::string>{"raised first"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"start"}));
    EXPECT_EQ(TutorialManager::step, TutorialStep::GoToMainMenu);
    // The two flags are joined by "or", so both must be off for this to pass.
    EXPECT_FALSE(GameController::inGameControlActive || controller->backActionEnabled);
    EXPECT_FLOAT_EQ(TimeManager::Instance()->GetTimeScale(TimeManager::Timelines::Global), 0);
    EXPECT_TRUE(GameController::gameEnded);
    EXPECT_TRUE(GameStatusHolder::spawningDisabled);
}

TEST_F(MissionPlayTest, TheTutorialMovesOnAtTheStartOfPlay) {
    // One row of the table: the tutorial step and kill type before play, then the step and
    // infravision step expected after it.
    struct Case {
        const char* name;
        TutorialStep step;
        HitBoxType killType;
        TutorialStep stepAfter;
        InfravisionTutStep infraAfter;
    };
    const Case cases[] = {
        {"the first freelance mission", TutorialStep::PlayFreelance1Mode, HitBoxType::Any,
         TutorialStep::ReadFreelance1Info, InfravisionTutStep::NotTrigerred},
        {"the first freelance mission after a failure", TutorialStep::Freelance1Fails, HitBoxType::Any,
         TutorialStep::ShowFreelanceTimer, InfravisionTutStep::NotTrigerred},
        {"the first contract with a zone also starts the infravision lesson",
         TutorialStep::ShowMissionObjective, HitBoxType::HeadShot, TutorialStep::ShowMissionObjectiveIngame,
         InfravisionTutStep::ShowInfoPopup},
        {"the first boss", TutorialStep::PlayBossMode, HitBoxType::Any, TutorialStep::ReadBossInfo,
         InfravisionTutStep::NotTrigerred},
        {"a finished tutorial stays", TutorialStep::TutorialFinished, HitBoxType::HeadShot,
         TutorialStep::TutorialFinished, InfravisionTutStep::NotTrigerred},
    };
    // The rows share static state, so each pass sets it afresh. The contract row ends on
    // ShowInfoPopup, which would otherwise carry over into the boss row that expects NotTrigerred.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arm(1, 1, c.killType);
        TutorialManager::step = c.step;
        TutorialManager::infravisionStep = InfravisionTutStep::NotTrigerred;
        TutorialManager::completedEvents.clear();
        // This row has a HeadShot target like the contract row but expects no lesson, so the
        // infravision lesson is recorded as already done.
        if (c.step == TutorialStep::TutorialFinished)
            TutorialManager::completedEvents.push_back(TutorialEvent::InfraTutorialComplete);
        controller->SwitchToGameGUI();
        EXPECT_EQ(TutorialManager::step, c.stepAfter);
        EXPECT_EQ(TutorialManager::infravisionStep, c.infraAfter);
    }
}

// Checks the order of precedence: drag mode takes the key first, then a registered back action,
// and the pause comes last.
TEST_F(MissionPlayTest, TheBackKeyLeavesDragModeRunsTheBackActionOrPauses) {
    Arm(1, 1, HitBoxType::Any);
    controller->backActionEnabled = true;
    // Back is enabled as well, so a missing popup shows that drag mode used up the key press.
    FlowManager::dragEnabled = true;
    controller->BackButtonAction();
    EXPECT_FALSE(FlowManager::IsDragEnabled());
    EXPECT_FALSE(PopupHelper::AnyPopupIsActive()) << "only drag mode was left";

    int backs = 0;
    Global::onBackAction.Add("back", [&backs] { ++backs; });
    controller->BackButtonAction();
    EXPECT_EQ(backs, 1);
    // The handler captures a local variable, and while it is registered it would take the key in
    // place of the pause.
    Global::onBackAction.Clear();

    // With back disabled the key does nothing; enabling it again makes the same press open the
    // pause.
    controller->backActionEnabled = false;
    controller->BackButtonAction();
    EXPECT_FALSE(PopupHelper::AnyPopupIsActive());
    controller->backActionEnabled = true;
    controller->BackButtonAction();
    EXPECT_TRUE(PopupHelper::AnyPopupIsActive()) << "the pause";
}

TEST_F(MissionPlayTest, LosingFocusFreezesTheGameAndTheReturnBringsThePause) {
    Arm(1, 1, HitBoxType::Any);
    Weapon::instance = &Make<Weapon>("Weapon");
    controller->backActionEnabled = true;
    Run(0.05);
    engine.Focus(false);
    EXPECT_FALSE(TimeManager::Instance()->IsGlobalTimeActive());
    EXPECT_FALSE(PopupHelper::AnyPopupIsActive());
    // Time is released by hand while the game is away, so the next check shows that the return
    // itself freezes it again.
    TimeManager::UnFreezeTime();
    engine.Focus(true);
    EXPECT_FALSE(TimeManager::Instance()->IsGlobalTimeActive());
    // Runs past the 0.1 s delay between the return and the pause.
    Run(0.15);
    EXPECT_TRUE(PopupHelper::AnyPopupIsActive()) << "the pause, 0.1 s after the return";
}

TEST_F(MissionPlayTest, AScriptedTripAwayBringsThePauseBack) {
    Arm(1, 1, HitBoxType::Any);
    Weapon::instance = &Make<Weapon>("Weapon");
    controller->backActionEnabled = true;
    Run(0.05);
    // Focus is lost and the app paused at 0 s; both are undone at 0.2 s.
    auto script = engine::InputScript::Parse(
        "0 app focus lost\n0 app pause\n0.2 app resume 600\n0.2 app focus gained\n");
    // Must come before the script is moved out of the parse result, which is not used afterwards.
    ASSERT_TRUE(script);
    engine::InputScriptPlayer player(std::move(*script.script));
    player.Start();
    // Stops at 0.1 s, between the loss at 0 s and the return at 0.2 s, while time has to stand
    // still.
    Run(0.1);
    EXPECT_FALSE(TimeManager::Instance()->IsGlobalTimeActive());
    // Reaches 0.4 s in all, 0.2 s after the return, which leaves room for the pause's 0.1 s delay.
    Run(0.3);
    EXPECT_TRUE(player.isFinished());
    EXPECT_TRUE(PopupHelper::AnyPopupIsActive()) << "the pause, once the player is back";
}

}  // namespace
}  // namespace missiontest
